#pragma once

#include "analysis/Ediciones.h"
#include "analysis/Flota.h"
#include "analysis/Tarifa.h"
#include "ui/analysis/ModeloFlota.h"
#include "ui/analysis/TareaFondo.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GraficoApartado;
namespace Papel {
class Destino;
}
class QFileSystemWatcher;
class QLabel;
class QLayout;
class QVBoxLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;
class QTimer;

// What the fleet window needs to know of the calculation open in the main window, without knowing
// the main window: its file, whether it holds what its file does not, and how to read it again.
struct CalculoEnUso {
    std::function<QString()> archivo; // empty with none open or not saved yet
    std::function<bool()> conCambios;
    std::function<void()> recargar;
};

// frmFlota, "Flota": every calculation of a folder side by side, their totals and a chart of the costliest
// and cheapest vehicles. Not modal; one per main window. Files are read, opened and costed off the
// interface thread and their rows show as they come; Cancelar (or Esc) stops, keeping what was read.
class VentanaFlota : public QWidget {
    Q_OBJECT
public:
    VentanaFlota(CalculoEnUso enUso, QWidget* parent);

    // Brings the window up over its folder (the one used last, or the calculations folder).
    void Mostrar();
    // Stops any reading under way at once and reads `carpeta`.
    void CambiarCarpeta(const QString& carpeta);
    const QString& carpeta() const { return m_carpeta; }
    // The rows read, in the order they were read.
    const std::vector<quilmer::FilaFlota>& filas() const;
    bool leyendo() const { return m_lectura->activa(); }
    // The fleet rate as typed; empty when the box holds none, or what it holds is no rate.
    std::optional<double> tarifa() const { return m_lecturaTarifa.valor; }

signals:
    // Double-click or Enter on a row: that calculation is to open in the main window.
    void AbrirCalculo(const QString& ruta);
    // The rows are up to date with the folder.
    void Leida();
    // A print has run to its end, printed or with its message (not when cancelled).
    void Impresa();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QLayout* ConstruirCabecera();
    QWidget* ConstruirTablas();
    QLayout* ConstruirPie();
    void Conectar();

    void Leer();
    void Recoger();
    void TerminarLectura();
    void Cancelar();
    void MostrarProgreso(const QString& que, const TareaFondo& tarea);
    // The progress line and its Cancelar go: the reading, the workbook or the print has ended.
    void OcultarProgreso();
    void MostrarResumen();
    void MostrarTotales();
    void MostrarNotas();
    void AjustarColumnas();
    // What column `columna` needs for its total, in the totals row's type.
    int AnchoTotal(int columna) const;
    void LeerTarifa();
    void Vigilar();
    void ElegirCarpeta();
    void Imprimir();
    void TerminarImpresion();
    void Exportar();
    void TerminarExportacion();
    void CambiarGasoleo();
    // While a workbook is written or a print runs, the folder, the rate and the files stay as they are.
    void Ocupada(bool ocupada);

    CalculoEnUso m_enUso;
    QString m_carpeta;
    quilmer::NumeroLeido m_lecturaTarifa;
    std::optional<double> m_tarifaLeida;       // the rate the rows were read with
    quilmer::EdicionesEncontradas m_ediciones; // looked up at each reading: what the references rest on

    ModeloFlota* m_modelo;
    TareaFondo* m_lectura;
    std::shared_ptr<Buzon<ModeloFlota::FilaOrdenable>> m_buzon;
    bool m_vaciar = false; // the rows shown are the folder's before this reading: they go with its first rows
    QElapsedTimer m_ultimoResumen;
    // Shows the summary in an event of its own, after the rows' batch: the window answers between the two.
    QTimer* m_resumen;
    TareaFondo* m_exportacion;
    TareaFondo* m_impresion;
    std::shared_ptr<Papel::Destino> m_destino; // of the print under way
    std::shared_ptr<bool> m_impreso;
    std::shared_ptr<std::string> m_falloExportacion;

    QLabel* m_rotuloCarpeta;
    QPushButton* m_cambiarCarpeta;
    QLineEdit* m_tarifa;
    QLabel* m_mensajeTarifa;
    QTableView* m_tabla;
    QTableWidget* m_total;
    QVBoxLayout* m_notas;
    QList<QLabel*> m_etiquetasNotas;
    QLabel* m_aviso; // the folder holds nothing, or the reading was cancelled
    GraficoApartado* m_grafico;
    QProgressBar* m_progreso;
    QPushButton* m_cancelar;
    QPushButton* m_gasoleo;
    QPushButton* m_exportar;
    QPushButton* m_imprimir;
    QTimer* m_espera; // gathers the file system's notices and the rate's keys into one reading
    QFileSystemWatcher* m_vigilante;
};
