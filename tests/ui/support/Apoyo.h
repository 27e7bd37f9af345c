#pragma once

#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

class DialogosGuionados;
class VentanaPrincipal;
class CajaCampo;

// The set-up every ui test shares: settings in a test directory, Spanish regional settings (a test
// that needs others sets them itself), and the data beside the built programs.
void PrepararPruebasUi();

// A widget by object name under `raiz`; fails the test (and returns nullptr) when there is none.
template <class T = QWidget> T* Buscar(const QObject* raiz, const QString& nombre) {
    T* widget = raiz->findChild<T*>(nombre);
    if (widget == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no widget named ") + nombre), __FILE__, __LINE__);
    }
    return widget;
}

// The program's start-up (VentanaPrincipal::Main) with the splash screen answered as a click closes it.
std::unique_ptr<VentanaPrincipal> Arrancar(DialogosGuionados& dialogos);
// A shown, active main window with no calculation open (the state after the start dialog is cancelled).
std::unique_ptr<VentanaPrincipal> VentanaVacia();
// A shown, active main window with the calculation of vehicle type `vehiculo` open, chosen in the
// vehicle chooser as a user would.
std::unique_ptr<VentanaPrincipal> VentanaConCalculo(int vehiculo = 0);

// The file in use of the window's calculation becomes `ruta`, as if the calculation had been opened
// from there and the file had gone since; `ruta` and any directory made for it are left absent.
void UsarArchivo(VentanaPrincipal& ventana, const QString& ruta);

// The widget of the window by object name when it is visible; nullptr when hidden or absent.
QWidget* Visible(const VentanaPrincipal& ventana, const QString& nombre);

// Shows the sheet that holds `widget` by clicking its tab, unless it is on display already.
void MostrarHojaDe(const VentanaPrincipal& ventana, const QWidget* widget);
// The box of a field, by its object name ("TextSF1(1)"), with the focus in it (as a click puts it).
CajaCampo* Entrar(const VentanaPrincipal& ventana, const QString& nombre);
// Types `texto` key by key into the focused box (each key through the filter).
void Teclear(QWidget* caja, const QString& texto);
// Types `texto` into the box and presses Enter; or leaves it by Tab.
void EscribirYEnter(const VentanaPrincipal& ventana, const QString& nombre, const QString& texto);
void EscribirYSalir(const VentanaPrincipal& ventana, const QString& nombre, const QString& texto);

// What a program writes to its standard output; empty when it failed or did not end within a minute.
QString SalidaDe(const QString& programa, const QStringList& argumentos);
// The text of a PDF as a PDF-to-text tool reads it, white space collapsed.
QString TextoPdf(const QString& pdf);

// Messages are CR LF lines; labels show them with "\n".
QString Lineas(QString mensaje);
