#pragma once

#include "analysis/Analisis.h"

#include <QWidget>

#include <optional>

class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class VentanaPrincipal;

// frmAnalisis, "Análisis": the comparison with the reference, the cost against the annual kilometres
// with the break-even of a freight rate, and the sensitivity of the cost per kilometre, one tab each.
// Not modal; one per main window. It follows the calculation as it is edited and closes with it.
class VentanaAnalisis : public QWidget {
    Q_OBJECT
public:
    enum class Pestana { Comparacion, Kilometraje, Sensibilidad };

    explicit VentanaAnalisis(VentanaPrincipal& ventana);

    // Brings the window up at `pestana`, with the figures of the calculation as it is now.
    void Mostrar(Pestana pestana);
    // Recomputes every figure; the main window calls it after each edit and when the calculation changes.
    void Actualizar();

    // The pages in tab order, as they print.
    QList<QWidget*> paginas() const;
    const std::optional<quilmer::Analisis>& analisis() const { return m_analisis; }

private:
    QWidget* NuevaPagina(const QString& nombre);
    QWidget* CrearComparacion();
    QWidget* CrearKilometraje();
    QWidget* CrearSensibilidad();
    void MostrarComparacion();
    void MostrarKilometraje();
    void MostrarSensibilidad();
    // The break-even of the rate in the box, its sentence and its marks on the chart.
    void MostrarEquilibrio();
    void Imprimir();
    void Exportar();
    QString Numero(double x, int decimales) const;
    QString Titulo(const QString& texto) const;

    VentanaPrincipal& m_ventana;
    std::optional<quilmer::Analisis> m_analisis;
    QString m_fallo; // why there is no analysis, shown on every tab
    QTabWidget* m_pestanas;
    QList<QLabel*> m_titulos;
    QLabel* m_frase;
    QTableWidget* m_tabla;
    QChartView* m_vistaKm;
    QLineEdit* m_tarifa;
    QLabel* m_equilibrio;
    QChartView* m_vistaSensibilidad;
    QLabel* m_sinEfecto;
};
