#pragma once

#include "analysis/Flota.h"
#include "model/Numeros.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The fleet as people read it, prepared once from the rows: the window's table and chart and the
// printed page draw these texts and figures, and nothing else.

struct CeldaFlota {
    QString texto;               // as shown: the user's number format, the column's decimals
    std::optional<double> valor; // what the column sorts by; empty sorts last
    QString aviso;               // the tooltip: why a cell is empty, or the file's error
};

struct BarraFlota {
    QString nombre; // the file's name without its extension
    double costeKm;
    double referencia;
};

struct PresentacionFlota {
    QStringList titulos;                        // one per column of kColumnasFlota
    std::vector<std::vector<CeldaFlota>> filas; // one per file, in the order given
    std::vector<CeldaFlota> total;              // the totals row, in the same columns
    std::vector<BarraFlota> barras;             // the vehicles with a cost per km
    std::optional<double> media;                // the fleet's cost per km weighted by km
    QString nota;                               // why the cells of some vehicles are empty; empty when none
};

// `nombreArchivo`: how a file is named in the first column (the window shows the name without its folder).
PresentacionFlota PresentarFlota(const std::vector<quilmer::FilaFlota>& filas, const quilmer::FormatoNumero& formato,
                                 QString (*nombreArchivo)(const std::string& ruta));

// "1.234,56" in the user's format, `decimales` of them.
QString NumeroFlota(double x, int decimales, const quilmer::FormatoNumero& formato);
