#pragma once

#include "analysis/Presentacion.h"

#include <QMap>
#include <QWidget>

class GraficoApartado;
class QAbstractItemDelegate;
class QLabel;
class QLayout;
class QTableWidget;
class QVBoxLayout;

// One Apartado of a presentation on screen: its heading, its sentences, its table and its chart (Qt
// Charts), its notes. Every text and figure comes prepared; the page only lays them out. The tabs of the
// analysis window are such pages, and so are those of any window built on the same presentation types.
class PaginaApartado : public QWidget {
    Q_OBJECT
public:
    // `nombreTabla`, `nombreGrafico`: the object names of the table and the chart, for tests and
    // accessibility tools.
    PaginaApartado(const QString& nombre, const QString& nombreTabla, const QString& nombreGrafico,
                   QWidget* padre = nullptr);

    // A row of the page's own controls under the heading (the freight-rate box of the analysis).
    void AnadirControles(QLayout* fila);
    // The sentence named `nombre` goes into `etiqueta` (beside the control it answers) instead of the
    // column of sentences; the label is emptied when the Apartado has no such sentence.
    void Ubicar(std::string_view nombre, QLabel* etiqueta);

    // Shows `apartado` under the heading `titulo`.
    void Mostrar(const quilmer::Apartado& apartado, const QString& titulo);

    QTableWidget* tabla() const { return m_tabla; }

private:
    void MostrarFrases(const std::vector<quilmer::Frase>& frases, QVBoxLayout* columna, QList<QLabel*>& etiquetas);
    void MostrarTabla(const quilmer::Tabla& tabla);

    QLabel* m_titulo;
    QVBoxLayout* m_columna;
    QVBoxLayout* m_frases;
    QVBoxLayout* m_notas;
    QList<QLabel*> m_etiquetasFrases;
    QList<QLabel*> m_etiquetasNotas;
    QMap<QString, QLabel*> m_ubicadas;
    QTableWidget* m_tabla;
    QAbstractItemDelegate* m_barra; // draws the bar column, whichever column it is
    int m_columnaBarra = -1;
    GraficoApartado* m_grafico;
};

// The style of a sentence on a label: bold when it is the key figure, in its colour, and in red when it
// is a message about an input the program cannot use.
void EstiloFrase(QLabel& etiqueta, const quilmer::Frase& frase);
// A label of `padre` that shows `frase` so, named as the sentence is, its text wrapped and selectable.
QLabel* EtiquetaFrase(const quilmer::Frase& frase, QWidget* padre);
