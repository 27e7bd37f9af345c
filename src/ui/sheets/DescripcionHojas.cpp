/*
 * Holds the layout of the seven input sheets as compile-time data and hands out the description of
 * one sheet on request. For a sheet there is a table of frames, one of labels and one of boxes;
 * the row of the sheet in kHojas ties them together with its form name, title and size, and
 * DescripcionDeHoja picks that row by the value of the Hoja. Labels and boxes name their frame by
 * number and give positions measured from its corner, so a frame can move without touching its
 * contents. Labels and boxes are separate rows linked by nothing but matching coordinates, so
 * moving a box means moving its captions too.
 */
#include "ui/sheets/DescripcionHojas.h"

#include <array>

using quilmer::Hoja;
using enum EstiloEtiqueta;

namespace {

// Row captions sit beside their boxes: one line 15 below the box top, two lines 75 above it.

// clang-format off

// ---- T: Características Técnicas
constexpr MarcoHoja kMarcosT[] = {
    {1, u"Descripción del vehículo", 180, 420, 4995, 2640},
    {2, u"Número de neumáticos",     180, 3180, 4995, 2250},
};
// A row gives the frame number, the text, then left, top, width and height inside that frame, and
// optionally a style and an explanatory text. The tops follow from the boxes in kCajasT: the box
// of Potencia is at 1020, so its one-line caption is at 1035. Descripción is the exception: its
// caption lies above a wide box and ends where the box begins, 345 + 255 = 600. A width of 3540
// from 120 ends at 3660, leaving 120 before the boxes at 3780.
constexpr EtiquetaHoja kEtiquetasT[] = {
    {1, u"Descripción",                  120, 345, 2400, 255},
    {1, u"Potencia (C.V.)",              120, 1035, 3540, 255},
    {1, u"Masa Máxima Autorizada (kg)",  120, 1425, 3540, 255},
    {1, u"Carga útil (kg)",              120, 1815, 3540, 255},
    {1, u"Número de ejes",               120, 2205, 3540, 255},
    {2, u"Direccionales",                120, 315, 3540, 255},
    {2, u"Motrices",                     120, 675, 3540, 255},
    {2, u"Arrastre",                     120, 1035, 3540, 255},
    {2, u"Semirremolque o remolque",     120, 1395, 3540, 255},
    {2, u"Totales",                      120, 1815, 3540, 255, FilaNegrita},
};
// A row gives the frame, the field number, then left, top and width, the caption that names the
// box in words, the column heading and the help text. The column is nullptr when the box is alone
// in its row. Field numbers run on through the sheet and do not restart in a new frame: frame 2
// begins with 6. Its top of 300 is less than the 3180 of the frame itself, which shows that
// positions are relative: on the sheet box 6 lies at 180 + 3780 = 3960 and 3180 + 300 = 3480. Box
// 10 ends its row early, so it has no help text.
constexpr CajaHoja kCajasT[] = {
    {1, 1, 180, 600, 4635,    u"Descripción",                 nullptr, u"Descripción del tipo de vehículo (no afecta al cálculo de los costes)"},
    {1, 2, 3780, 1020, 1095,  u"Potencia (C.V.)",             nullptr, u"Potencia en C.V. del vehículo de tracción (no afecta al cálculo de los costes)"},
    {1, 3, 3780, 1410, 1095,  u"Masa Máxima Autorizada (kg)", nullptr, u"M.M.A. en kilogramos (no afecta al cálculo de los costes)"},
    {1, 4, 3780, 1800, 1095,  u"Carga útil (kg)",             nullptr, u"Carga útil en kilogramos (no afecta al cálculo de los costes)"},
    {1, 5, 3780, 2190, 1095,  u"Número de ejes",              nullptr, u"Número total de ejes (no afecta al cálculo de los costes)"},
    {2, 6, 3780, 300, 1095,   u"Direccionales",               nullptr, u"Número de neumáticos de los ejes direccionales del vehículo de tracción"},
    {2, 7, 3780, 660, 1095,   u"Motrices",                    nullptr, u"Número de neumáticos de los ejes tactores del vehículo de tracción"},
    {2, 8, 3780, 1020, 1095,  u"Arrastre",                    nullptr, u"Número de neumáticos de los ejes no direccionales y no tractores del vehículo de tracción"},
    {2, 9, 3780, 1380, 1095,  u"Semirremolque o remolque",    nullptr, u"Número de neumáticos del semirremolque o remolque"},
    {2, 10, 3780, 1800, 1095, u"Totales",                     nullptr},
};

// ---- E: Características de Explotación
constexpr MarcoHoja kMarcosE[] = {
    {1, u"Características", 180, 420, 4995, 4080},
};
// Captions of one and two lines come out centred on the same height. For a box at 1800, one line
// of 255 would start at 1815 and have its middle at 1942.5; the two-line caption of 435 used here
// starts at 1725 and has its middle at 1942.5 as well. A caption that grows to a second line
// therefore needs both its top and its height changed. Column headings share the left and width of
// the boxes under them and end 45 above: 1500 + 255 = 1755 for boxes at 1800, and 3060 + 435 =
// 3495 for boxes at 3540.
constexpr EtiquetaHoja kEtiquetasE[] = {
    {1, u"Descripción",                                  120, 345, 2400, 255},
    {1, u"Kilómetros recorridos anualmente",             120, 1095, 3540, 255},
    {1, u"%",                                            2580, 1500, 1095, 255, Columna},
    {1, u"kilómetros",                                   3780, 1500, 1095, 255, Columna},
    {1, u"Kilómetros recorridos anualmente en carga",    120, 1725, 2400, 435},
    {1, u"Kilómetros recorridos anualmente en vacío",    120, 2205, 2400, 435},
    {1, u"Consumo medio (litros / 100 km)",              120, 2775, 3540, 255},
    {1, u"litros / hora",                                2580, 3060, 1095, 435, Columna},
    {1, u"nº de horas anuales",                          3780, 3060, 1095, 435, Columna},
    {1, u"Consumo medio de los equipos",                 120, 3555, 2400, 255},
};
// Two boxes in one row repeat the same caption and differ by their column, as 3 and 4 do with %
// and kilómetros, so both texts are needed to tell them apart. The caption and column texts are
// written again here and not taken from kEtiquetasE: rewording a label means rewording its boxes
// as well. The left column ends at 2580 + 1095 = 3675 and the right one starts at 3780, a gap of
// 105. Boxes 4, 5 and 6 carry no help text.
constexpr CajaHoja kCajasE[] = {
    {1, 1, 180, 600, 4635,   u"Descripción",                               nullptr,                u"Descripción del tipo de explotación del vehículo (no afecta al cálculo de los costes)"},
    {1, 2, 3780, 1080, 1095, u"Kilómetros recorridos anualmente",          nullptr,                u"Kilómetros totales anuales recorridos por el vehículo"},
    {1, 3, 2580, 1800, 1095, u"Kilómetros recorridos anualmente en carga", u"%",                   u"Porcentaje de los kilómetros anuales que son recorridos con el vehículo cargado"},
    {1, 4, 3780, 1800, 1095, u"Kilómetros recorridos anualmente en carga", u"kilómetros"},
    {1, 5, 2580, 2280, 1095, u"Kilómetros recorridos anualmente en vacío", u"%"},
    {1, 6, 3780, 2280, 1095, u"Kilómetros recorridos anualmente en vacío", u"kilómetros"},
    {1, 7, 3780, 2760, 1095, u"Consumo medio (litros / 100 km)",           nullptr,                u"Consumo medio de carburante del vehículo de tracción (litros / 100 km)"},
    {1, 8, 2580, 3540, 1095, u"Consumo medio de los equipos",              u"litros / hora",       u"Consumo medio de carburante de los equipos (litros / hora)"},
    {1, 9, 3780, 3540, 1095, u"Consumo medio de los equipos",              u"nº de horas anuales", u"Horas anuales de funcionamiento de los equipos con el consumo anterior"},
};

// ---- F1: Costes Fijos (1). The four price frames share one shape.
constexpr MarcoHoja kMarcosF1[] = {
    {1, u"Precio del vehículo de tracción",               180, 420, 4995, 1920, u"Cabeza tractora, camión o furgoneta"},
    {2, u"Precio del carrozado del vehículo de tracción", 180, 2640, 4995, 1920},
    {3, u"Precio del semirremolque o remolque",           180, 4860, 4995, 1920},
    {4, u"Precio de los equipos",                         180, 7080, 4995, 1920},
    {5, u"Vida útil (años)",                              180, 9300, 4995, 1920},
};
// Expands to the five labels of a price frame, two column headings and three row captions. Only
// the frame number varies, because positions count from the corner of the frame and the four
// frames have the same size. The last row has no comma after it, so the place of use supplies it
// as if the macro were a single row. The tops serve boxes at 600, 1020 and 1440: the one-line
// captions go to 615 and 1035, the two-line one to 1440 - 75 = 1365.
#define PRECIO_F1(m)                                                                    \
    {m, u"Pesetas",                        2580, 300, 1095, 255, Columna},              \
    {m, u"Euros",                          3780, 300, 1095, 255, Columna},              \
    {m, u"Precio de Tarifa sin IVA",       120, 615, 2400, 255},                        \
    {m, u"Descuento sobre Tarifa (%)",     120, 1035, 2400, 255},                       \
    {m, u"Precio de Adquisición sin IVA",  120, 1365, 2400, 435}
// The four expansions give 20 labels and frame 5 adds four of its own. Frame 5 has a single column
// of boxes at 3780, so its captions can be 3540 wide where the price frames, with boxes from 2580,
// stop at 2400. Its rows are 360 apart: captions at 375, 735, 1095 and 1455 for boxes at 360, 720,
// 1080 and 1440. The first of them names the style Fila only because the explanatory text comes
// after it and values are given by position.
constexpr EtiquetaHoja kEtiquetasF1[] = {
    PRECIO_F1(1), PRECIO_F1(2), PRECIO_F1(3), PRECIO_F1(4),
    {5, u"Vehículo de tracción",     120, 375, 3540, 255, Fila, u"Cabeza tractora, camión o furgoneta"},
    {5, u"Carrozado",                120, 735, 3540, 255},
    {5, u"Semirremolque o remolque", 120, 1095, 3540, 255},
    {5, u"Equipos",                  120, 1455, 3540, 255},
};
#undef PRECIO_F1
// The price boxes are written out one by one since their numbers and help texts differ, but they
// follow a pattern: box k of frame m has the number 5 × (m - 1) + k, so the discount of frame 3,
// its third box, is 5 × 2 + 3 = 13. The discount stands in the left column, under Pesetas, yet its
// column is nullptr because it is a percentage and not an amount. The same caption and column
// recur in the four price frames, so on this sheet those two texts do not identify a box without
// its frame or number.
constexpr CajaHoja kCajasF1[] = {
    {1, 1, 2580, 600, 1095,   u"Precio de Tarifa sin IVA",      u"Pesetas", u"Precio sin IVA según tarifa del vendedor del vehículo de tracción (pesetas)"},
    {1, 2, 3780, 600, 1095,   u"Precio de Tarifa sin IVA",      u"Euros",   u"Precio sin IVA según tarifa del vendedor del vehículo de tracción (euros)"},
    {1, 3, 2580, 1020, 1095,  u"Descuento sobre Tarifa (%)",    nullptr},
    {1, 4, 2580, 1440, 1095,  u"Precio de Adquisición sin IVA", u"Pesetas"},
    {1, 5, 3780, 1440, 1095,  u"Precio de Adquisición sin IVA", u"Euros"},
    {2, 6, 2580, 600, 1095,   u"Precio de Tarifa sin IVA",      u"Pesetas", u"Precio sin IVA según tarifa del vendedor del carrozado del vehículo de tracción (pesetas)"},
    {2, 7, 3780, 600, 1095,   u"Precio de Tarifa sin IVA",      u"Euros",   u"Precio sin IVA según tarifa del vendedor del carrozado del vehículo de tracción (euros)"},
    {2, 8, 2580, 1020, 1095,  u"Descuento sobre Tarifa (%)",    nullptr},
    {2, 9, 2580, 1440, 1095,  u"Precio de Adquisición sin IVA", u"Pesetas"},
    {2, 10, 3780, 1440, 1095, u"Precio de Adquisición sin IVA", u"Euros"},
    {3, 11, 2580, 600, 1095,  u"Precio de Tarifa sin IVA",      u"Pesetas", u"Precio sin IVA según tarifa del vendedor del semirremolque o remolque (pesetas)"},
    {3, 12, 3780, 600, 1095,  u"Precio de Tarifa sin IVA",      u"Euros",   u"Precio sin IVA según tarifa del vendedor del semirremolque o remolque (euros)"},
    {3, 13, 2580, 1020, 1095, u"Descuento sobre Tarifa (%)",    nullptr},
    {3, 14, 2580, 1440, 1095, u"Precio de Adquisición sin IVA", u"Pesetas"},
    {3, 15, 3780, 1440, 1095, u"Precio de Adquisición sin IVA", u"Euros"},
    {4, 16, 2580, 600, 1095,  u"Precio de Tarifa sin IVA",      u"Pesetas", u"Precio sin IVA según tarifa del vendedor de los equipos (pesetas)"},
    {4, 17, 3780, 600, 1095,  u"Precio de Tarifa sin IVA",      u"Euros",   u"Precio sin IVA según tarifa del vendedor de los equipos (euros)"},
    {4, 18, 2580, 1020, 1095, u"Descuento sobre Tarifa (%)",    nullptr},
    {4, 19, 2580, 1440, 1095, u"Precio de Adquisición sin IVA", u"Pesetas"},
    {4, 20, 3780, 1440, 1095, u"Precio de Adquisición sin IVA", u"Euros"},
    {5, 21, 3780, 360, 1095,  u"Vehículo de tracción",          nullptr,    u"Número de años desde la compra hasta la venta o baja del vehículo de tracción"},
    {5, 22, 3780, 720, 1095,  u"Carrozado",                     nullptr,    u"Número de años desde la compra hasta la venta o baja del carrozado del vehículo de tracción"},
    {5, 23, 3780, 1080, 1095, u"Semirremolque o remolque",      nullptr,    u"Número de años desde la compra hasta la venta o baja del semirremolque o remolque"},
    {5, 24, 3780, 1440, 1095, u"Equipos",                       nullptr,    u"Número de años desde la compra hasta la venta o baja de los equipos"},
};

// ---- F2: Costes Fijos (2). The four residual-value frames share one shape.
constexpr MarcoHoja kMarcosF2[] = {
    {1, u"Valor residual del vehículo de tracción",     180, 420, 4995, 1560, u"Cabeza tractora, camión o furgoneta"},
    {2, u"Valor residual del carrozado",                180, 2160, 4995, 1560},
    {3, u"Valor residual del semirremolque o remolque", 180, 3900, 4995, 1560},
    {4, u"Valor residual de los equipos",               180, 5640, 4995, 1560},
    {5, u"Financiación",                                180, 7380, 4995, 3540},
};
// Expands to the four labels of a residual-value frame, with the comma after the last left to the
// place of use. The currency headings come second and not at the top because the first row is a
// percentage, to which they do not apply; they end at 780 + 255 = 1035, 45 above the amounts at
// 1080. The percentage box is at 360, hence 285 for its two-line caption, and the amounts take a
// one-line caption at 1095. These tops must change together with those in kCajasF2.
#define RESIDUAL_F2(m)                                                                      \
    {m, u"Valor residual sobre precio de tarifa (%)", 120, 285, 2400, 435},                 \
    {m, u"Pesetas",                                   2580, 780, 1095, 255, Columna},       \
    {m, u"Euros",                                     3780, 780, 1095, 255, Columna},       \
    {m, u"Valor residual sin IVA",                    120, 1095, 2400, 255}
// Frame 5 is laid out by hand around its boxes. The heading over the percentage spans both
// columns, 2580 + 2295 = 4875, the right edge of the euro boxes. The % sign starts at 3720, just
// past box 17, which ends at 3675, and sits 15 below the top of that box like a one-line caption.
// The + sign fills exactly the 105 between the EURIBOR box, ending at 3675, and the Diferencial
// box, starting at 3780, so widening either box would cover it. The amounts to finance have column
// headings but no row caption of their own.
constexpr EtiquetaHoja kEtiquetasF2[] = {
    RESIDUAL_F2(1), RESIDUAL_F2(2), RESIDUAL_F2(3), RESIDUAL_F2(4),
    {5, u"% sobre el precio de adquisición", 2580, 150, 2295, 435, Titulo},
    {5, u"Capital a financiar",              120, 615, 2400, 255},
    {5, u"Pesetas",                          2580, 1020, 1095, 255, Columna},
    {5, u"Euros",                            3780, 1020, 1095, 255, Columna},
    {5, u"Periodo de financiación (años)",   120, 1815, 2400, 255},
    {5, u"Interés anual de la financiación", 120, 2205, 2400, 435},
    {5, u"%",                                3720, 2295, 300, 255, Titulo},
    {5, u"EURIBOR a 1 año",                  2580, 2640, 1095, 435, Columna},
    {5, u"Diferencial",                      3780, 2640, 1095, 435, Columna},
    {5, u"+",                                3675, 3135, 105, 255, Columna},
};
#undef RESIDUAL_F2
// In the first four frames box k of frame m is number 3 × (m - 1) + k: the percentage of frame 4
// is 10, followed by its two amounts, 11 and 12. Captions here must make sense away from the
// sheet, so that of box 13 joins the row caption with the heading above the box, which also sets
// it apart from the amounts in 14 and 15. Boxes 17, 18 and 19 share one caption; 17 has no column,
// while the other two are told apart by EURIBOR a 1 año and Diferencial.
constexpr CajaHoja kCajasF2[] = {
    {1, 1, 2580, 360, 1095,   u"Valor residual sobre precio de tarifa (%)",              nullptr,            u"Precio sin IVA de venta del vehículo de tracción al final de su vida útil, expresado en % del precio de tarifa"},
    {1, 2, 2580, 1080, 1095,  u"Valor residual sin IVA",                                 u"Pesetas"},
    {1, 3, 3780, 1080, 1095,  u"Valor residual sin IVA",                                 u"Euros"},
    {2, 4, 2580, 360, 1095,   u"Valor residual sobre precio de tarifa (%)",              nullptr,            u"Precio sin IVA de venta del carrozado del vehículo de tracción al final de su vida útil, expresado en % del precio de tarifa"},
    {2, 5, 2580, 1080, 1095,  u"Valor residual sin IVA",                                 u"Pesetas"},
    {2, 6, 3780, 1080, 1095,  u"Valor residual sin IVA",                                 u"Euros"},
    {3, 7, 2580, 360, 1095,   u"Valor residual sobre precio de tarifa (%)",              nullptr,            u"Precio sin IVA de venta del semirremolque o remolque al final de su vida útil, expresado en % del precio de tarifa"},
    {3, 8, 2580, 1080, 1095,  u"Valor residual sin IVA",                                 u"Pesetas"},
    {3, 9, 3780, 1080, 1095,  u"Valor residual sin IVA",                                 u"Euros"},
    {4, 10, 2580, 360, 1095,  u"Valor residual sobre precio de tarifa (%)",              nullptr,            u"Precio sin IVA de venta de los equipos al final de su vida útil, expresado en % del precio de tarifa"},
    {4, 11, 2580, 1080, 1095, u"Valor residual sin IVA",                                 u"Pesetas"},
    {4, 12, 3780, 1080, 1095, u"Valor residual sin IVA",                                 u"Euros"},
    {5, 13, 2580, 600, 1095,  u"Capital a financiar (% sobre el precio de adquisición)", nullptr,            u"Capital invertido en los vehículos y equipos que se financiará, expresado en % del valor de adquisición"},
    {5, 14, 2580, 1320, 1095, u"Capital a financiar",                                    u"Pesetas"},
    {5, 15, 3780, 1320, 1095, u"Capital a financiar",                                    u"Euros"},
    {5, 16, 2580, 1800, 1095, u"Periodo de financiación (años)",                         nullptr,            u"Número de años de la financiación"},
    {5, 17, 2580, 2280, 1095, u"Interés anual de la financiación",                       nullptr,            u"Interés anual de la financiación"},
    {5, 18, 2580, 3120, 1095, u"Interés anual de la financiación",                       u"EURIBOR a 1 año"},
    {5, 19, 3780, 3120, 1095, u"Interés anual de la financiación",                       u"Diferencial"},
};

// ---- F3: Costes Fijos (3)
constexpr MarcoHoja kMarcosF3[] = {
    {1, u"Personal",        180, 420, 4995, 4575},
    {2, u"Seguros",         180, 5280, 4995, 4515},
    {3, u"Costes Fiscales", 180, 10080, 4995, 4095},
};
// Takes the top of the box, not of the label, so the numbers passed are the ones found in
// kCajasF3; the macro does the subtraction for a two-line caption. For a box at 600 the label runs
// from 525 to 960, and the next one, for 1080, starts at 1005, so rows 480 apart do not overlap.
// Short texts get the two-line height as well. The parentheses keep an expression given as top
// whole, and the frame is fixed at 2.
#define FILA_SEGURO(texto, top) {2, texto, 120, (top) - 75, 2400, 435, Fila, u"Coste anual"}
// The currency headings are repeated down frame 1 because the unit changes between blocks, from
// pesetas and euros to their amounts per kilometre and back. The caption of the driver's cost is
// 795 high and ends at 1275, just before the next label at 1290, so it has no room to grow. The
// yearly total of the Plus de Actividad has only its headings, which end at 3825 + 255 = 4080,
// where its boxes begin. Frame 3 has its boxes further left, from 2100, so its captions are
// limited to 1900 and end at 2020.
constexpr EtiquetaHoja kEtiquetasF3[] = {
    {1, u"Pesetas",                        2580, 480, 1095, 255, Columna},
    {1, u"Euros",                          3780, 480, 1095, 255, Columna},
    {1, u"Coste anual del conductor (incluidos costes de empresa: Seguridad Social y otros)", 120, 480, 2250, 795},
    {1, u"Dietas y plus de actividad:",    120, 1290, 3000, 255, Titulo},
    {1, u"- Dietas:",                      120, 1560, 1500, 255, Titulo},
    {1, u"Pesetas",                        2580, 1560, 1095, 255, Columna},
    {1, u"Euros",                          3780, 1560, 1095, 255, Columna},
    {1, u"Dieta diaria",                   120, 1875, 2400, 255},
    {1, u"Número de días con dieta (año)", 120, 2235, 3540, 255},
    {1, u"Pesetas",                        2580, 2565, 1095, 255, Columna},
    {1, u"Euros",                          3780, 2565, 1095, 255, Columna},
    {1, u"Dieta total anual",              120, 2835, 2400, 255},
    {1, u"Pesetas /km",                    2580, 3225, 1095, 255, Columna},
    {1, u"Euros / km",                     3780, 3225, 1095, 255, Columna},
    {1, u"- Plus de Actividad",            120, 3495, 2400, 255, Titulo},
    {1, u"Pesetas",                        2580, 3825, 1095, 255, Columna},
    {1, u"Euros",                          3780, 3825, 1095, 255, Columna},
    {2, u"Pesetas",                        2580, 300, 1095, 255, Columna},
    {2, u"Euros",                          3780, 300, 1095, 255, Columna},
    FILA_SEGURO(u"Responsabilidad Civil del vehículo de tracción", 600),
    FILA_SEGURO(u"Responsabilidad Civil del semirremolque o remolque", 1080),
    FILA_SEGURO(u"Responsabilidad Civil de la mercancía", 1560),
    FILA_SEGURO(u"Accidente del conductor", 2040),
    FILA_SEGURO(u"Retirada del carné de conducir", 2520),
    FILA_SEGURO(u"Seguro de la mercancía", 3000),
    FILA_SEGURO(u"Daños propios (todo riesgo)", 3480),
    {2, u"Coste total anual",              120, 4035, 2400, 255, FilaNegrita},
    {3, u"Pesetas",                        2100, 300, 1035, 255, Columna},
    {3, u"Euros",                          3240, 300, 1035, 255, Columna},
    {3, u"Visados",            120, 615, 1900, 255, Fila, u"Coste anual de los visados"},
    {3, u"I.T.V.",             120, 1035, 1900, 255, Fila, u"Coste anual de la Inspección Técnica de Vehículos"},
    {3, u"I.A.E.",             120, 1455, 1900, 255, Fila, u"Coste anual del Impuesto de Actividades Empresariales"},
    {3, u"I.V.T.M.",           120, 1875, 1900, 255, Fila, u"Coste anual del Impuesto de Vehículos de Tracción Mecánica"},
    {3, u"Revisión Tacógrafo", 120, 2295, 1900, 255, Fila, u"Coste anual de la Revisión del Tacógrafo"},
    {3, u"A.T.P.",             120, 2715, 1900, 255, Fila, u"Coste anual de la revisión para el transporte de mercancías de alimentación"},
    {3, u"A.D.R.",             120, 3135, 1900, 255, Fila, u"Coste anual de la revisión para el transporte de mercancías peligrosas"},
    {3, u"Coste total anual",  120, 3615, 1900, 255, FilaNegrita},
};
#undef FILA_SEGURO
// Amounts come in pairs, pesetas on the left and then euros, but parity does not tell the
// currency: box 5, a number of days with no pair, shifts the sequence, so pesetas are odd up to 3
// and even from 6 on. Boxes 8, 9 and 5 are narrower than the rest of frame 1. The captions of 10
// and 11 appear in no label and are what names those boxes in words. Help texts are given only in
// frame 1; in frames 2 and 3 the explanation goes on the row labels, except those of the totals.
constexpr CajaHoja kCajasF3[] = {
    {1, 1, 2580, 780, 1095,   u"Coste anual del conductor (incluidos costes de empresa: Seguridad Social y otros)", u"Pesetas"},
    {1, 2, 3780, 780, 1095,   u"Coste anual del conductor (incluidos costes de empresa: Seguridad Social y otros)", u"Euros"},
    {1, 3, 2580, 1860, 1095,  u"Dieta diaria",                                                                      u"Pesetas",     u"Coste para la empresa de la dieta diaria del conductor (pesetas)"},
    {1, 4, 3780, 1860, 1095,  u"Dieta diaria",                                                                      u"Euros",       u"Coste para la empresa de la dieta diaria del conductor (euros)"},
    {1, 5, 3780, 2220, 495,   u"Número de días con dieta (año)",                                                    nullptr,        u"Número de días al año en los que el conductor percibe la dieta anterior"},
    {1, 6, 2580, 2820, 1095,  u"Dieta total anual",                                                                 u"Pesetas"},
    {1, 7, 3780, 2820, 1095,  u"Dieta total anual",                                                                 u"Euros"},
    {1, 8, 2580, 3480, 855,   u"Plus de Actividad",                                                                 u"Pesetas /km", u"Coste para la empresa del plús de actividad que percibe el conductor por kilómetro recorrido anualmente (pesetas / kilómetro)"},
    {1, 9, 3780, 3480, 915,   u"Plus de Actividad",                                                                 u"Euros / km",  u"Coste para la empresa del plús de actividad que percibe el conductor por kilómetro recorrido anualmente (euros / kilómetro)"},
    {1, 10, 2580, 4080, 1095, u"Plus de Actividad total anual",                                                     u"Pesetas"},
    {1, 11, 3780, 4080, 1095, u"Plus de Actividad total anual",                                                     u"Euros"},
    {2, 12, 2580, 600, 1095,  u"Responsabilidad Civil del vehículo de tracción",                                    u"Pesetas"},
    {2, 13, 3780, 600, 1095,  u"Responsabilidad Civil del vehículo de tracción",                                    u"Euros"},
    {2, 14, 2580, 1080, 1095, u"Responsabilidad Civil del semirremolque o remolque",                                u"Pesetas"},
    {2, 15, 3780, 1080, 1095, u"Responsabilidad Civil del semirremolque o remolque",                                u"Euros"},
    {2, 16, 2580, 1560, 1095, u"Responsabilidad Civil de la mercancía",                                             u"Pesetas"},
    {2, 17, 3780, 1560, 1095, u"Responsabilidad Civil de la mercancía",                                             u"Euros"},
    {2, 18, 2580, 2040, 1095, u"Accidente del conductor",                                                           u"Pesetas"},
    {2, 19, 3780, 2040, 1095, u"Accidente del conductor",                                                           u"Euros"},
    {2, 20, 2580, 2520, 1095, u"Retirada del carné de conducir",                                                    u"Pesetas"},
    {2, 21, 3780, 2520, 1095, u"Retirada del carné de conducir",                                                    u"Euros"},
    {2, 22, 2580, 3000, 1095, u"Seguro de la mercancía",                                                            u"Pesetas"},
    {2, 23, 3780, 3000, 1095, u"Seguro de la mercancía",                                                            u"Euros"},
    {2, 24, 2580, 3480, 1095, u"Daños propios (todo riesgo)",                                                       u"Pesetas"},
    {2, 25, 3780, 3480, 1095, u"Daños propios (todo riesgo)",                                                       u"Euros"},
    {2, 26, 2580, 4020, 1095, u"Coste total anual",                                                                 u"Pesetas"},
    {2, 27, 3780, 4020, 1095, u"Coste total anual",                                                                 u"Euros"},
    {3, 28, 2100, 600, 1035,  u"Visados",                                                                           u"Pesetas"},
    {3, 29, 3240, 600, 1035,  u"Visados",                                                                           u"Euros"},
    {3, 30, 2100, 1020, 1035, u"I.T.V.",                                                                            u"Pesetas"},
    {3, 31, 3240, 1020, 1035, u"I.T.V.",                                                                            u"Euros"},
    {3, 32, 2100, 1440, 1035, u"I.A.E.",                                                                            u"Pesetas"},
    {3, 33, 3240, 1440, 1035, u"I.A.E.",                                                                            u"Euros"},
    {3, 34, 2100, 1860, 1035, u"I.V.T.M.",                                                                          u"Pesetas"},
    {3, 35, 3240, 1860, 1035, u"I.V.T.M.",                                                                          u"Euros"},
    {3, 36, 2100, 2280, 1035, u"Revisión Tacógrafo",                                                                u"Pesetas"},
    {3, 37, 3240, 2280, 1035, u"Revisión Tacógrafo",                                                                u"Euros"},
    {3, 38, 2100, 2700, 1035, u"A.T.P.",                                                                            u"Pesetas"},
    {3, 39, 3240, 2700, 1035, u"A.T.P.",                                                                            u"Euros"},
    {3, 40, 2100, 3120, 1035, u"A.D.R.",                                                                            u"Pesetas"},
    {3, 41, 3240, 3120, 1035, u"A.D.R.",                                                                            u"Euros"},
    {3, 42, 2100, 3600, 1035, u"Coste total anual",                                                                 u"Pesetas"},
    {3, 43, 3240, 3600, 1035, u"Coste total anual",                                                                 u"Euros"},
};

// ---- V: Costes Variables
constexpr MarcoHoja kMarcosV[] = {
    {1, u"Carburante",    180, 420, 4995, 4515},
    {2, u"Neumáticos",    180, 5220, 4995, 4635},
    {3, u"Mantenimiento", 180, 10140, 4995, 1695},
    {4, u"Reparaciones",  180, 12120, 4995, 1695},
};
// Expands to one block of fuel prices, with top as the start of its two-line column headings and
// not of a box. The boxes of the block lie at top + 540, + 960 and + 1380, and the captions follow
// from them: with top = 720 the first box is at 1260 and its caption at 720 + 465 = 1185, which is
// 1260 - 75. The title is 90 down so that one line is centred against headings of 435. kCajasV
// holds the box tops as plain numbers, so a new top here has to be carried over there by hand.
#define FUEL_V(titulo, top)                                                          \
    {1, titulo,                            120, (top) + 90, 2400, 255, Titulo},      \
    {1, u"Pesetas / litro",                2580, top, 1035, 435, Columna},           \
    {1, u"Euros / litro",                  3720, top, 1035, 435, Columna},           \
    {1, u"Precio con IVA del carburante",  120, (top) + 465, 2400, 435},             \
    {1, u"Descuento",                      120, (top) + 975, 2400, 255},             \
    {1, u"Precio de Adquisición sin IVA",  120, (top) + 1305, 2400, 435}
// Expands to the four captions of a group of tyre rows. Here top is the top of the first box,
// unlike in FUEL_V, and the rows are 360 apart: 1080 gives captions at 1095, 1455, 1815 and 2175
// for boxes at 1080, 1440, 1800 and 2160. Column headings are left out because the two groups that
// use it have different ones, two for the prices and one for the durations.
#define NEUMATICOS_V(top)                                                  \
    {2, u"Direccionales",            120, (top) + 15, 2400, 255},          \
    {2, u"Motrices",                 120, (top) + 375, 2400, 255},         \
    {2, u"Arrastre",                 120, (top) + 735, 2400, 255},         \
    {2, u"Semirremolque o remolque", 120, (top) + 1095, 2400, 255}
// Expands to a frame with a row per kilometre and a row per year, each under its own headings
// because the units differ. It needs no top, since frames 3 and 4 have the same height and
// positions count from their corners; the two captions are passed in because they name the kind of
// cost. Boxes are at 600 and 1260, so the two-line captions are at 525 and 1185. The upper
// headings take two lines and end at 585, only 15 above their boxes.
#define KILOMETRICO_V(m, porKm, anual)                                  \
    {m, u"Pesetas / km", 2580, 150, 1095, 435, Columna},                \
    {m, u"Euros / km",   3780, 150, 1095, 435, Columna},                \
    {m, porKm,           120, 525, 2400, 435},                          \
    {m, u"Pesetas",      2580, 975, 1095, 255, Columna},                \
    {m, u"Euros",        3780, 975, 1095, 255, Columna},                \
    {m, anual,           120, 1185, 2400, 435}
// The arguments of the macros are what ties these labels to the boxes: the fuel blocks start at
// 720 and 2520, so the boxes of the second lie 1800 below those of the first, at 3060, 3480 and
// 3900. NEUMATICOS_V receives the first box of each group, 1080 for prices and 3180 for durations,
// and the headings before each use end 45 above it, at 1035 and 3135. The four tyre captions thus
// appear twice in frame 2 with the same text, and only their position and the title above say
// which group they belong to.
constexpr EtiquetaHoja kEtiquetasV[] = {
    {1, u"IVA (%)", 120, 315, 900, 255},
    FUEL_V(u"VEHÍCULO", 720),
    FUEL_V(u"EQUIPOS", 2520),
    {2, u"Precio medio sin IVA de un neumático:", 120, 300, 4755, 255, Titulo},
    {2, u"Pesetas / unidad", 2580, 600, 1035, 435, Columna},
    {2, u"Euros / unidad",   3720, 600, 1035, 435, Columna},
    NEUMATICOS_V(1080),
    {2, u"Duración media de los neumáticos:", 120, 2580, 4755, 255, Titulo},
    {2, u"km", 2580, 2880, 1035, 255, Columna},
    NEUMATICOS_V(3180),
    KILOMETRICO_V(3, u"Coste kilométrico sin IVA de mantenimiento", u"Costes anuales sin IVA de mantenimiento"),
    KILOMETRICO_V(4, u"Coste kilométrico sin IVA de reparaciones", u"Costes anuales sin IVA de reparaciones"),
};
#undef FUEL_V
#undef NEUMATICOS_V
#undef KILOMETRICO_V
// Field numbers 4 and 11 have no box on this sheet, so a number cannot be turned into a position
// in the table: box 5 is the fourth row, and the last row, the thirty-third, is box 35. A box has
// to be found by its number. Captions say more than the labels do because those repeat:
// Direccionales becomes the average price of a tyre in boxes 16 and 17 and its average duration in
// 24, and the fuel captions add whether they concern the vehicle or the equipment. The boxes of
// frames 3 and 4 are 1095 wide, against 1035 for the amounts in frames 1 and 2.
constexpr CajaHoja kCajasV[] = {
    {1, 1, 1080, 300, 615,    u"IVA (%)",                                                            nullptr,             u"IVA aplicado al combustible (%)"},
    {1, 2, 2580, 1260, 1035,  u"Precio con IVA del carburante del vehículo",                         u"Pesetas / litro",  u"Precio con IVA, antes de restar el descuento, al que se compra el carburante del vehículo de tracción (pesetas / litro)"},
    {1, 3, 3720, 1260, 1035,  u"Precio con IVA del carburante del vehículo",                         u"Euros / litro",    u"Precio con IVA, antes de restar el descuento, al que se compra el carburante del vehículo de tracción (euros / litro)"},
    {1, 5, 2580, 1680, 1035,  u"Descuento del carburante del vehículo",                              u"Pesetas / litro",  u"Descuento conseguido en el precio anterior (pesetas / litro)"},
    {1, 6, 3720, 1680, 1035,  u"Descuento del carburante del vehículo",                              u"Euros / litro",    u"Descuento conseguido en el precio anterior (euros / litro)"},
    {1, 7, 2580, 2100, 1035,  u"Precio de Adquisición sin IVA del carburante del vehículo",          u"Pesetas / litro"},
    {1, 8, 3720, 2100, 1035,  u"Precio de Adquisición sin IVA del carburante del vehículo",          u"Euros / litro"},
    {1, 9, 2580, 3060, 1035,  u"Precio con IVA del carburante de los equipos",                       u"Pesetas / litro",  u"Precio con IVA, antes de restar el descuento, al que se compra el carburante de los equipos (pesetas / litro)"},
    {1, 10, 3720, 3060, 1035, u"Precio con IVA del carburante de los equipos",                       u"Euros / litro",    u"Precio con IVA, antes de restar el descuento, al que se compra el carburante de los equipos (euros / litro)"},
    {1, 12, 2580, 3480, 1035, u"Descuento del carburante de los equipos",                            u"Pesetas / litro",  u"Descuento conseguido en el precio anterior (pesetas / litro)"},
    {1, 13, 3720, 3480, 1035, u"Descuento del carburante de los equipos",                            u"Euros / litro",    u"Descuento conseguido en el precio anterior (euros / litro)"},
    {1, 14, 2580, 3900, 1035, u"Precio de Adquisición sin IVA del carburante de los equipos",        u"Pesetas / litro"},
    {1, 15, 3720, 3900, 1035, u"Precio de Adquisición sin IVA del carburante de los equipos",        u"Euros / litro"},
    {2, 16, 2580, 1080, 1035, u"Precio medio sin IVA de un neumático direccional",                   u"Pesetas / unidad", u"Precio sin IVA de sustitución de un neumático direccional del vehículo de tracción (pesetas)"},
    {2, 17, 3720, 1080, 1035, u"Precio medio sin IVA de un neumático direccional",                   u"Euros / unidad",   u"Precio sin IVA de sustitución de un neumático direccional del vehículo de tracción (euros)"},
    {2, 18, 2580, 1440, 1035, u"Precio medio sin IVA de un neumático motriz",                        u"Pesetas / unidad", u"Precio sin IVA de sustitución de un neumático de tracción del vehículo de tracción (pesetas)"},
    {2, 19, 3720, 1440, 1035, u"Precio medio sin IVA de un neumático motriz",                        u"Euros / unidad",   u"Precio sin IVA de sustitución de un neumático de tracción del vehículo de tracción (euros)"},
    {2, 20, 2580, 1800, 1035, u"Precio medio sin IVA de un neumático de arrastre",                   u"Pesetas / unidad", u"Precio sin IVA de sustitución de un neumático de arrastre del vehículo de tracción (pesetas)"},
    {2, 21, 3720, 1800, 1035, u"Precio medio sin IVA de un neumático de arrastre",                   u"Euros / unidad",   u"Precio sin IVA de sustitución de un neumático de arrastre del vehículo de tracción (euros)"},
    {2, 22, 2580, 2160, 1035, u"Precio medio sin IVA de un neumático del semirremolque o remolque",  u"Pesetas / unidad", u"Precio sin IVA de sustitución de un neumático del semirremolque o remolque (pesetas)"},
    {2, 23, 3720, 2160, 1035, u"Precio medio sin IVA de un neumático del semirremolque o remolque",  u"Euros / unidad",   u"Precio sin IVA de sustitución de un neumático del semirremolque o remolque (euros)"},
    {2, 24, 2580, 3180, 1035, u"Duración media de los neumáticos direccionales (km)",                nullptr,             u"Duración media de los neumáticos direccinales del vehículo de tracción (kilómetros)"},
    {2, 25, 2580, 3540, 1035, u"Duración media de los neumáticos motrices (km)",                     nullptr,             u"Duración media de los neumáticos de tracción del vehículo de tracción (kilómetros)"},
    {2, 26, 2580, 3900, 1035, u"Duración media de los neumáticos de arrastre (km)",                  nullptr,             u"Duración media de los neumáticos de arrastre del vehículo de tracción (kilómetros)"},
    {2, 27, 2580, 4260, 1035, u"Duración media de los neumáticos del semirremolque o remolque (km)", nullptr,             u"Duración media de los neumáticos del semirremolque o remolque (kilómetros)"},
    {3, 28, 2580, 600, 1095,  u"Coste kilométrico sin IVA de mantenimiento",                         u"Pesetas / km",     u"Coste sin IVA de mantenimiento por kilómetro (pesetas / kilómetro)"},
    {3, 29, 3780, 600, 1095,  u"Coste kilométrico sin IVA de mantenimiento",                         u"Euros / km",       u"Coste sin IVA de mantenimiento por kilómetro (euros / kilómetro)"},
    {3, 30, 2580, 1260, 1095, u"Costes anuales sin IVA de mantenimiento",                            u"Pesetas"},
    {3, 31, 3780, 1260, 1095, u"Costes anuales sin IVA de mantenimiento",                            u"Euros"},
    {4, 32, 2580, 600, 1095,  u"Coste kilométrico sin IVA de reparaciones",                          u"Pesetas / km",     u"Coste sin IVA de reparaciones por kilómetro (pesetas / kilómetro)"},
    {4, 33, 3780, 600, 1095,  u"Coste kilométrico sin IVA de reparaciones",                          u"Euros / km",       u"Coste sin IVA de reparaciones por kilómetro (euros / kilómetro)"},
    {4, 34, 2580, 1260, 1095, u"Costes anuales sin IVA de reparaciones",                             u"Pesetas"},
    {4, 35, 3780, 1260, 1095, u"Costes anuales sin IVA de reparaciones",                             u"Euros"},
};

// ---- I: Costes Indirectos y otros, with no inner frames.
constexpr EtiquetaHoja kEtiquetasI[] = {
    {0, u"Costes anuales de:",  360, 420, 4635, 255, Titulo},
    {0, u"- Gestión",           600, 720, 4395, 255, Titulo},
    {0, u"- Comercialización",  600, 1020, 4395, 255, Titulo},
    {0, u"- Otros",             600, 1320, 4395, 255, Titulo},
    {0, u"Pesetas",             1080, 1620, 1455, 255, Columna},
    {0, u"Euros",               2820, 1620, 1455, 255, Columna},
};
// Frame number 0 stands for the sheet itself: kHojas gives this sheet an empty table of frames,
// and the frames of the other sheets are numbered from 1, so positions here count from the corner
// of the sheet. Both boxes share one caption, which gathers into a sentence the four title lines
// of kEtiquetasI, and differ by currency. Their lefts and widths repeat those of the headings,
// 1080 and 2820 by 1455, which end at 1620 + 255 = 1875, 45 above the boxes.
constexpr CajaHoja kCajasI[] = {
    {0, 1, 1080, 1920, 1455, u"Costes anuales de gestión, comercialización y otros", u"Pesetas"},
    {0, 2, 2820, 1920, 1455, u"Costes anuales de gestión, comercialización y otros", u"Euros"},
};

// clang-format on

constexpr std::array<DescripcionHoja, quilmer::kNumHojasEntrada> kHojas{{
    {Hoja::T, u"frmTecnicas", u"Características Técnicas", 6240, 5625, false, kMarcosT, kEtiquetasT, kCajasT},
    {Hoja::E, u"frmExplotacion", u"Características de Explotación", 5385, 4785, false, kMarcosE, kEtiquetasE, kCajasE},
    {Hoja::F1, u"frmCostesFijos1", u"Costes Fijos (1)", 12915, 12320, false, kMarcosF1, kEtiquetasF1, kCajasF1},
    {Hoja::F2, u"frmCostesFijos2", u"Costes Fijos (2)", 12930, 12330, false, kMarcosF2, kEtiquetasF2, kCajasF2},
    {Hoja::F3, u"frmCostesFijos3", u"Costes Fijos (3)", 14985, 14370, false, kMarcosF3, kEtiquetasF3, kCajasF3},
    {Hoja::V, u"frmCostesVariables", u"Costes Variables", 14595, 14000, false, kMarcosV, kEtiquetasV, kCajasV},
    {Hoja::I, u"frmCostesIndirectos", u"Costes Indirectos y otros", 3585, 2985, true, {}, kEtiquetasI, kCajasI},
}};

} // namespace

// Returns a reference into a constant table that lives as long as the program, so callers may keep
// it and need not copy or free anything. The rows of kHojas must stand in the order of the Hoja
// values, starting at 0, because the value is used directly as the index. When a sheet is added,
// its row and kNumHojasEntrada have to change together: too many rows do not compile, but too few
// leave an empty description at the end.
const DescripcionHoja& DescripcionDeHoja(Hoja hoja) {
    // The Hoja stored in the row is not compared with the one asked for, so two rows swapped by
    // mistake would compile and give one sheet the layout of another. A value past the last row
    // makes at() throw std::out_of_range instead of reading beyond the table; with seven rows the
    // valid indices are 0 to 6.
    return kHojas.at(static_cast<std::size_t>(hoja));
}
