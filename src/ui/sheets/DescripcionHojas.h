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

struct CajaHoja {
    int marco;
    int campo;
    int left, top, ancho;
    const char16_t* ayuda = nullptr; // tooltip of the personal box
    // What the box is called off its sheet where the caption beside it does not say it alone: a row
    // with no caption of its own, or one whose block heading tells it from a row of the same words.
    // The sheets never show it.
    const char16_t* rotulo = nullptr;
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
