#pragma once

#include "ui/window/Documento.h"

#include "model/JuegoValores.h"
#include "model/Numeros.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

namespace quilmer {
struct EdicionesEncontradas;
}
class DialogoNueva;
class DialogoTipoVehiculo;
class PilaHojas;
class QAction;
class VentanaAnalisis;
class VentanaAyuda;
class VentanaFlota;
class VentanaPorte;

// frmMain: the one main window. It holds the document (the open calculation and its file), the menus
// and the sheet stack, and runs the menu commands: each one asks the document or the stack to act.
class VentanaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The menu states: which items are enabled.
    enum class EstadoMenus { Arranque, Bloqueado, SinCalculo, Abierto };
    static constexpr int kNumHojas = quilmer::kNumHojas;
    static constexpr int kHojaResultados = static_cast<int>(quilmer::Hoja::R);

    // `separador`: the decimal separator found at start-up, kept for the whole run.
    explicit VentanaPrincipal(const QString& separador, QWidget* parent = nullptr);
    ~VentanaPrincipal() override;

    // The start-up of the program, in its order: the decimal separator, the main window shown
    // maximised, the splash screen, then the start dialog; or, given the calculation file `archivo`
    // (the file manager passes it), that calculation instead of the start dialog.
    static std::unique_ptr<VentanaPrincipal> Main(const QString& archivo = {});

    Documento& documento() { return m_documento; }
    const quilmer::Calculo& calculo() const { return m_documento.calculo(); }
    const QString& archivoActual() const { return m_documento.archivo(); }
    bool calculoAbierto() const { return m_documento.abierto(); }
    // Sheet i in tab order (0 Técnicas ... 6 Indirectos, 7 Resultados); nullptr with no calculation open.
    QWidget* hoja(int i) const;
    // The index of the sheet on display, or -1.
    int hojaActiva() const;
    const quilmer::FormatoNumero& formato() const;
    QString separador() const { return m_separador; }
    EstadoMenus estadoMenus() const { return m_estado; }
    // The tab bar of the sheets, hidden with no calculation open.
    const QWidget* patillas() const;

    // Closes the calculation without asking: the state "no calculation". Safe with none open.
    void CerrarPatillas();
    // Commits the box being edited, so that a command acts on what the user has typed.
    void ConfirmarEdicion();

    // frmNueva and frmTipoVeh, shown inside the window (not modal; the menus lock).
    void MostrarDialogoNueva();
    void MostrarTipoVehiculo();

    // Opens the calculation file `ruta` as the file chooser does, with its messages; on failure the
    // window stays empty, with no calculation.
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

    // The analysis window at its tab `pestana` (VentanaAnalisis::Pestana; VentanaPrincipalAnalisis.cpp).
    void AbrirAnalisis(int pestana);
    // The job pricing window (VentanaPrincipalAnalisis.cpp).
    void PrecioPorte();
    // The fleet window over a folder of calculations (VentanaPrincipalFlota.cpp).
    void Flota();
    // Opens `ruta` from the fleet window: the save-changes question first when the open calculation
    // holds what its file does not.
    void AbrirDesdeFlota(const QString& ruta);
    // Whether the open calculation differs from its file (or has none yet).
    bool CambiosSinGrabar() const;
    // The reference set against the current reference file of its vehicle type (VentanaPrincipalAlmadrel.cpp).
    void CompararAlmadrelActual();
    // New editions of the reference figures: the open calculation's own figures, or every type's
    // current edition moved by published variations (VentanaPrincipalEdiciones.cpp).
    void GuardarEdicion();
    void ActualizarEdiciones();
    // The editions found now; a folder that cannot be read is said once in a run.
    quilmer::EdicionesEncontradas EdicionesConAvisos();

signals:
    // A field of the calculation was edited, or a calculation was opened or closed.
    void CalculoCambiado();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void CrearMenus();
    void PonerEstadoMenus(EstadoMenus estado);
    void CerrarDialogoNueva(bool nuevo);
    void ElegirVehiculo(int indice);
    // The document's calculation on the sheets, once it has opened; a failure closes it again.
    void MostrarCalculo();
    bool GrabarCalculoActual(bool pedirNombre);
    void InformarGrabado();

    Documento m_documento;
    QString m_separador;
    EstadoMenus m_estado = EstadoMenus::Arranque;

    struct AccionMenu {
        QAction* accion;
        unsigned estados;
    };
    std::vector<AccionMenu> m_acciones;
    PilaHojas* m_pila;
    QPointer<DialogoNueva> m_nueva;
    QPointer<DialogoTipoVehiculo> m_tipoVehiculo;
    QPointer<VentanaAnalisis> m_analisis;
    QPointer<VentanaAyuda> m_ayuda;
    QPointer<VentanaFlota> m_flota;
    QPointer<VentanaPorte> m_porte;
    QStringList m_avisosDichos;
};
