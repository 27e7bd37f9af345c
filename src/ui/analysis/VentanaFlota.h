#pragma once

#include "analysis/Flota.h"
#include "analysis/PresentacionFlota.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GraficoApartado;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QThread;
class QTimer;
class QFileSystemWatcher;

// What the fleet window needs to know of the calculation open in the main window, without knowing
// the main window: its file, whether it holds what its file does not, and how to read it again.
struct CalculoEnUso {
    std::function<QString()> archivo; // empty with none open or not saved yet
    std::function<bool()> conCambios;
    std::function<void()> recargar;
};

// frmFlota, "Flota": every calculation of a folder side by side, their totals and a chart of the cost
// per km beside the reference. Not modal; one per main window. Reading runs on a worker thread.
class VentanaFlota : public QWidget {
    Q_OBJECT
public:
    VentanaFlota(CalculoEnUso enUso, const QString& separador, QWidget* parent);
    ~VentanaFlota() override;

    // Brings the window up over its folder (the one used last, or the calculations folder).
    void Mostrar();
    void CambiarCarpeta(const QString& carpeta);
    const QString& carpeta() const { return m_carpeta; }
    const std::vector<quilmer::FilaFlota>& filas() const { return m_filas; }
    const quilmer::PresentacionFlota& presentacion() const { return m_presentacion; }
    bool leyendo() const { return m_hilo != nullptr; }
    // The fleet rate as typed; empty when the box holds none.
    std::optional<double> tarifa() const;

    // The page of the fleet, A4 landscape, on `dispositivo`; false when it cannot be painted on.
    bool ImprimirEn(class QPagedPaintDevice& dispositivo);

signals:
    // Double-click or Enter on a row: that calculation is to open in the main window.
    void AbrirCalculo(const QString& ruta);
    // The rows are up to date with the folder.
    void Leida();

private:
    void Leer();
    void Recibir(std::vector<quilmer::FilaFlota> filas);
    void Mostrar(const quilmer::PresentacionFlota& presentacion);
    void ElegirCarpeta();
    void Imprimir();
    void Exportar();
    void CambiarGasoleo();
    void Vigilar();

    CalculoEnUso m_enUso;
    QString m_separador;
    QString m_carpeta;
    std::vector<quilmer::FilaFlota> m_filas;
    quilmer::PresentacionFlota m_presentacion;

    QLabel* m_rotuloCarpeta;
    QLineEdit* m_tarifa;
    QTableWidget* m_tabla;
    QTableWidget* m_total;
    QLabel* m_nota;
    GraficoApartado* m_grafico;
    QProgressBar* m_progreso;
    QTimer* m_reloj;  // shows the progress once reading takes half a second
    QTimer* m_espera; // gathers the file system's notices and the rate's keys into one reading
    QFileSystemWatcher* m_vigilante;

    QThread* m_hilo = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancelar;
    std::shared_ptr<std::atomic<int>> m_leidos;
    std::shared_ptr<std::atomic<int>> m_cuantos; // files to read
    bool m_releer = false;                       // a change came while reading: read again afterwards
};
