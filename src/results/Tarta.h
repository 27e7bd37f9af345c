#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"
#include "results/FilasResultados.h"

#include <array>
#include <string>
#include <vector>

namespace quilmer {

// The constants of the chart, as the drawing has always used them (not std::numbers).
inline constexpr double kCirculo = 6.2831853072;
inline constexpr double kPi = 3.1415926536;
// The first slice starts just after 0: a sector given the start 0 loses its first radius.
inline constexpr double kInicioTarta = 1e-11;

// Circle of a chart W by H (any unit; the sheet uses twips): the smaller side less 38 for the border
// and 1300 for the labels around it.
struct GeometriaTarta {
    double diametro;
    double radio;
    double centroX;
    double centroY;
    double desplazamiento; // of the labels from the circle
};
GeometriaTarta CalcularGeometria(double ancho, double alto);

// One slice: angles in radians, counterclockwise from three o'clock.
struct Porcion {
    int color;     // k, the legend row
    int resultado; // j, the share result whose label names the slice
    double inicio;
    double fin;
    bool dibujada; // false for a slice of zero width
};

// The slices of a set: 11 for the personal set (indirect costs close the circle), 10 for the
// reference set, which has no indirect costs (repairs close it).
int NumPorciones(Juego juego);

// The slices of a set in drawing order, k = 0 to NumPorciones - 1. A running end past the full circle
// is clamped.
std::vector<Porcion> CalcularPorciones(const JuegoValores& valores, Juego juego);

// Top-left corner of a slice label w by h, so that its corner nearest the centre lies on the circle at
// the middle of the slice. Single precision, as the label positions always were.
struct Esquina {
    float izquierda;
    float arriba;
};
Esquina EsquinaEtiqueta(const GeometriaTarta& geometria, const Porcion& porcion, double ancho, double alto);

// Size of a slice label, in the chart's units; an empty label is 0 by 0 and is never in the way.
struct TamanoEtiqueta {
    double ancho;
    double alto;
};

// Where a slice label is drawn. A label the corner rule would put over a label already placed is moved
// outward along its slice's middle direction until it is clear; a leader line then joins it to the
// middle of its slice's arc (from the circle to the label's nearest point).
struct ColocacionEtiqueta {
    double izquierda;
    double arriba;
    bool desplazada;
    double lineaDesdeX;
    double lineaDesdeY;
    double lineaHastaX;
    double lineaHastaY;
};

// The labels of `porciones` (sizes by the same index), placed in drawing order on a chart `ancho` by
// `alto`: each starts at EsquinaEtiqueta; none covers another, the circle or the chart's edge. Only
// when no room is left along the slice's direction does a label take the nearest free place instead.
std::vector<ColocacionEtiqueta> ColocarEtiquetas(const GeometriaTarta& geometria, double ancho, double alto,
                                                 const std::vector<Porcion>& porciones,
                                                 const std::vector<TamanoEtiqueta>& tamanos);

// The text of a slice label for its share result `parte`: the share as the results sheet shows it, at
// `decimales`, and "%"; empty when there is no share or it shows as 0.
std::string TextoPorcion(const Valor& parte, int decimales, const FormatoNumero& formato);

} // namespace quilmer
