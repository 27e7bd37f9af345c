#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class BotonColor;
class DialogoNueva;
class DialogoTipoVehiculo;
class HojaEntrada;
class HojaResultados;
class QAction;
class QScrollBar;

// frmMain: the one main window. It owns the calculation, the menus, the tab bar Patillas, the scroll
// strip PicScroll and, while a calculation is open, the eight sheets.
class VentanaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The menu states: which items are enabled.
    enum class EstadoMenus { Arranque, Bloqueado, SinCalculo, Abierto };
    static constexpr int kNumHojas = 8;
    static constexpr int kHojaResultados = 7;

    // `separador`: the decimal separator found at start-up, kept for the whole run.
    explicit VentanaPrincipal(const QString& separador, QWidget* parent = nullptr);
    ~VentanaPrincipal() override;

    // The start-up of the program, in its order: the decimal separator, the main window shown
    // maximised, the splash screen, then the start dialog; or, given the calculation file `archivo`
    // (the file manager passes it), that calculation instead of the start dialog.
    static std::unique_ptr<VentanaPrincipal> Main(const QString& archivo = {});

    quilmer::Calculo& calculo() { return m_calculo; }
    const QString& archivoActual() const { return m_archivoActual; }
    void setArchivoActual(QString archivo) { m_archivoActual = std::move(archivo); }
    bool calculoAbierto() const { return m_hojas.front() != nullptr; }
    // Sheet i in tab order (0 Técnicas ... 6 Indirectos, 7 Resultados); nullptr with no calculation open.
    QWidget* hoja(int i) const;
    // The index of the sheet on display, or -1.
    int hojaActiva() const { return m_hojaActiva; }
    const quilmer::FormatoNumero& formato() const { return m_formato; }
    QString separador() const { return m_separador; }
    EstadoMenus estadoMenus() const { return m_estado; }

    // Opens all sheets over the calculation now in the record; reports its own failures.
    void CargarPatillas();
    // Closes all sheets: the state "no calculation". Safe to call with no sheet open.
    void CerrarPatillas();
    // The captions of every sheet again, after a save has stamped the personal date.
    void ActualizarCaptions();
    // Commits the box being edited, so that a command acts on what the user has typed.
    void ConfirmarEdicion();

    // frmNueva and frmTipoVeh, shown inside the window (not modal; the menus lock).
    void MostrarDialogoNueva();
    void MostrarTipoVehiculo();

    // Scrolling of the sheet on display (scroll values in twips).
    void SituarScroll(QWidget* hoja);
    void MoverScroll(QWidget* hoja);
    void CambioScroll();

    // Opens the calculation file `ruta` as the file chooser does, with its messages; on failure the
    // window stays empty, with no calculation. `ArchivoActual` becomes the file's full path; a
    // reference file (.alm) opens as a new calculation, with no file.
    void AbrirArchivo(const QString& ruta);

    // Files, saving and closing (VentanaPrincipalArchivo.cpp).
    void Abrir();
    void Grabar();
    void GrabarComo();
    void CerrarCalculo();
    void BotonCerrar();
    // Whether the window may close now (asks to save a calculation that is open).
    bool PreguntarAntesDeCerrar();
    // The open calculation as a workbook, under a name the user picks (ExportarHojaCalculo.cpp).
    void ExportarHojaCalculo();

    // Printing, editing, help and information (VentanaPrincipalMenus.cpp).
    void Imprimir(int hoja);
    void ImprimirTodo();
    // The report of the calculation in one document (VentanaPrincipalInforme.cpp).
    void ImprimirInforme();
    void Cortar();
    void Copiar();
    void Pegar();
    void AbrirAyuda();
    void AbrirAcuerdos();
    void AcercaDe();
    void MostrarSplash();

    // The analysis window at each of its tabs (VentanaPrincipalAnalisis.cpp).
    void AnalisisComparacion();
    void AnalisisKilometraje();
    void AnalisisSensibilidad();
    // The reference set against the current reference file of its vehicle type (VentanaPrincipalAlmadrel.cpp).
    void CompararAlmadrelActual();

signals:
    // A field of the calculation was edited, or a calculation was opened or closed.
    void CalculoCambiado();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    void CrearMenus();
    void CrearPatillas();
    void PonerEstadoMenus(EstadoMenus estado);
    void CerrarDialogoNueva(bool nuevo);
    void ElegirVehiculo(int indice);
    void PulsarPatilla(int indice);
    void DesmarcarPatillas();
    void PonerRangoScroll(int altoHojaTwips);
    void PonerFondo(const QColor& color);
    // The colours of a sheet: the tab bar's background, its outer frame in ColorActivo.
    void PonerColoresHoja(QWidget* hoja);
    void RefrescarCampos(const std::vector<quilmer::CampoId>& campos);
    void AbrirAnalisis(int pestana);

    quilmer::Calculo m_calculo;
    QString m_archivoActual;
    QString m_separador;
    quilmer::FormatoNumero m_formato;
    EstadoMenus m_estado = EstadoMenus::Arranque;
    QColor m_colorActivo;
    QColor m_colorFondo;
    int m_hojaActiva = -1;

    struct AccionMenu {
        QAction* accion;
        unsigned estados;
    };
    std::vector<AccionMenu> m_acciones;
    QWidget* m_area;      // the client area: sheets and the two child windows
    QWidget* m_patillas;  // the tab bar
    QWidget* m_picScroll; // the scroll strip
    QScrollBar* m_scroll; // VScroll1
    std::array<BotonColor*, kNumHojas> m_botones{};
    BotonColor* m_grabar;
    BotonColor* m_salir;
    std::array<QWidget*, kNumHojas> m_hojas{};
    QPointer<DialogoNueva> m_nueva;
    QPointer<DialogoTipoVehiculo> m_tipoVehiculo;
};
