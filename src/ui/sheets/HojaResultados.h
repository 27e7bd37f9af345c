#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"

#include <QPicture>
#include <QWidget>

#include <array>
#include <vector>

class Documento;
class Marco;
class QLabel;

// The picture box of one pie chart. It keeps the chart as a recorded drawing, so that covering and
// uncovering it shows the last drawing, and a sheet rendered onto a printed page carries the chart at
// the printer's resolution.
class GraficoTarta : public QWidget {
public:
    explicit GraficoTarta(QWidget* parent);

    // Replaces the drawing; repaints only when it changed, so that a repaint of the sheet that
    // redraws the same chart does not ask for another one.
    void CambiarDibujo(const QPicture& dibujo);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QPicture m_dibujo;
};

// frmResultados: the results of both value sets side by side, with their two pie charts. It shows the
// results the document holds, formatted: when it opens and when its owner calls Mostrar after a change
// to the calculation. It computes nothing; a repaint shows the figures last shown.
class HojaResultados : public QWidget {
    Q_OBJECT
public:
    HojaResultados(const Documento& documento, const quilmer::FormatoNumero& formato, QWidget* parent = nullptr);

    // Both sets' results as the document holds them, in their labels and charts; a set the engine could
    // not cost shows an empty column.
    void Mostrar();
    Marco* marcoExterior() const { return m_marco; }

    // The frame captions with the reference description and the two dates (again after a save).
    void PonerTitulos();

private:
    struct Columna {
        quilmer::Juego juego;
        Marco* marco = nullptr;
        std::array<QLabel*, 52> resultados{}; // [1] to [51]
        GraficoTarta* grafico = nullptr;
        std::vector<QLabel*> porciones;
    };

    void CrearCostesAnuales(QWidget* marco);
    void CrearColumna(Columna& columna, QWidget* marco);
    void MostrarResultados(const quilmer::JuegoValores& juego, Columna& columna);
    void VaciarResultados(Columna& columna);
    void DibujarTarta(const quilmer::JuegoValores& juego, Columna& columna);

    const Documento& m_documento;
    quilmer::FormatoNumero m_formato;
    Marco* m_marco = nullptr;
    Columna m_personal{quilmer::Juego::Personal, nullptr, {}, nullptr, {}};
    Columna m_referencia{quilmer::Juego::Referencia, nullptr, {}, nullptr, {}};
    QLabel* m_tituloComentario = nullptr;
    QLabel* m_comentario = nullptr;
};
