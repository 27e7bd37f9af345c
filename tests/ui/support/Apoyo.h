#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "model/JuegoValores.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace quilmer {
struct FormatoNumero;
} // namespace quilmer

class DialogosGuionados;
class VentanaPrincipal;
class CajaCampo;
class QAbstractButton;
class HojaEntrada;

// The set-up every ui test shares: settings in a test directory, Spanish regional settings (a test
// that needs others sets them itself), and the data beside the built programs.
void PrepararPruebasUi();

// A stand-in of type T that no window holds, for a lookup that found nothing: the test goes on to
// its end on it, already failed, instead of crashing the test program and the tests after it.
template <class T> T* Suplente();

// A widget (or action, or timer) by object name under `raiz`. When there is none the test fails and
// the stand-in comes back, so that the test's next lines act on it harmlessly.
template <class T = QWidget> T* Buscar(const QObject* raiz, const QString& nombre) {
    T* widget = raiz->findChild<T*>(nombre);
    if (widget == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no widget named ") + nombre), __FILE__, __LINE__);
        return Suplente<T>();
    }
    return widget;
}

template <class T> T* Suplente() {
    // Made once and kept for the whole run, never shown.
    static T* const suplente = [] {
        if constexpr (std::is_constructible_v<T>) {
            return new T();
        } else if constexpr (std::is_constructible_v<T, QString>) {
            return new T(QString());
        } else {
            return new T(QString(), QFont());
        }
    }();
    return suplente;
}
// A button of no particular kind, and the two widgets built from a field or a sheet description.
template <> QAbstractButton* Suplente<QAbstractButton>();
template <> CajaCampo* Suplente<CajaCampo>();
template <> HojaEntrada* Suplente<HojaEntrada>();

// Removes the recovery copies that earlier windows of the run left (a window closed with unsaved
// edits keeps its copy, as a program killed would), so that a start-up offers none.
void NadaQueRecuperar();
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

// This test program's own copy of the fixture `nombre` (tests/data), made once a run: a window that opens
// a calculation takes a lock beside it, and the test programs run side by side.
QString CopiaDeDatos(const QString& nombre);

// A lock beside `archivo` as the program `programa` of process `pid` on `equipo` leaves it, `minutos` old
// (Qt takes a lock whose process runs under another program's name for a stale one).
void DejarBloqueo(const QString& archivo, qint64 pid, const QString& programa, const QString& equipo, int minutos);

// Triggers the menu item `nombre`, which must be enabled.
void Menu(const VentanaPrincipal& ventana, const QString& nombre);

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
// What the window's "Imprimir" (cmbImprimir) prints, to the PDF `pdf`, as TextoPdf reads it.
QString TextoImpreso(QWidget& ventana, const QString& pdf);
// The number of pages of a PDF; -1 when it cannot be read.
int PaginasPdf(const QString& pdf);

// The worked example's results sheet in the column of `juego`, by label name, typed as the sheet shows
// it under Spanish settings ("92.496,56"), with `formato`'s grouping and decimal characters in place of
// "." and ",": every result and the share on each slice of the chart (legend order).
QList<std::pair<QString, QString>> CifrasEjemplo(quilmer::Juego juego, const quilmer::FormatoNumero& formato);

// What the results sheet shows in the column of `juego`, by label name, for a calculation other than the
// worked example: every result it holds and the share on each slice, each written with the catalogue's
// decimals in `formato`. It checks that the sheet shows what the document holds; how a figure is written
// is pinned by CifrasEjemplo.
QList<std::pair<QString, QString>> CifrasResultados(const quilmer::Calculo& calculo, quilmer::Juego juego,
                                                    const quilmer::FormatoNumero& formato);

// Messages are CR LF lines; labels show them with "\n".
QString Lineas(QString mensaje);
