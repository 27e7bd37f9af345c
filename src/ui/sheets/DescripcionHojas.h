#pragma once

#include "model/JuegoValores.h"

#include <span>

// The layout of the seven input sheets, one description per sheet, in twips. Both columns are built
// from the same description: the frames, captions and boxes of the personal column are repeated at the
// same places in the reference column. What a box holds (decimals, MaxLength, kind) is the
// catalogue's, not the layout's.

// Inner frames of a column, numbered from 1; 0 is the column frame itself.
struct MarcoHoja {
    int id;
    const char16_t* titulo;
    int left, top, ancho, alto;
    const char16_t* ayuda = nullptr; // tooltip in the personal column
};

enum class EstiloEtiqueta {
    Fila,        // row caption: left, vertically centred, wrapped
    FilaNegrita, // bold row caption (totals, the indirect costs)
    Titulo,      // bold heading over a block of rows, left
    Columna,     // bold column heading, centred over its boxes
};

struct EtiquetaHoja {
    int marco;
    const char16_t* texto;
    int left, top, ancho, alto;
    EstiloEtiqueta estilo = EstiloEtiqueta::Fila;
    const char16_t* ayuda = nullptr; // tooltip in the personal column
};

inline constexpr int kAltoCaja = 285;

// A box names what it holds off its sheet (accessibility, the report, the comparison with the current
// reference figures) in words stated here, never found from where the captions lie: the caption of its
// row, which may say more than the sheet's where the sheet tells rows of the same words apart by the
// block they stand in, and the heading of its column where the row has more than one box.
struct CajaHoja {
    int marco;
    int campo;
    int left, top, ancho;
    const char16_t* fila;
    const char16_t* columna;         // nullptr for the only box of its row
    const char16_t* ayuda = nullptr; // tooltip of the personal box
};

struct DescripcionHoja {
    quilmer::Hoja hoja;
    const char16_t* nombre; // the sheet's object name, "frmTecnicas"
    const char16_t* titulo; // caption of Frame1
    int alto;               // height of the sheet
    int altoColumna;        // height of FrameS and FrameO
    bool columnasClaras;    // column frames in the lighter grey of the inner frames
    std::span<const MarcoHoja> marcos;
    std::span<const EtiquetaHoja> etiquetas;
    std::span<const CajaHoja> cajas;
};

// The description of an input sheet (T to I).
const DescripcionHoja& DescripcionDeHoja(quilmer::Hoja hoja);

inline constexpr int kAnchoHoja = 11235;
inline constexpr int kTopColumnas = 420;
inline constexpr int kLeftColumnaS = 180;
inline constexpr int kLeftColumnaO = 5700;
inline constexpr int kAnchoColumna = 5355;
