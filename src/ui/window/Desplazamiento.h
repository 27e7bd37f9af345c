#pragma once

// The arithmetic of the sheet scroll bar, in twips. `y` is the position of a sheet's active field:
// its top in its frame plus that frame's top.

inline constexpr int kCambioPequeno = 600;
inline constexpr int kCambioGrande = 5000;

// The maximum for a sheet of height `altoHoja` shown in a strip `altoVisible` high: what the sheet
// plus a margin of 360 exceeds the strip by, to the nearest whole number (halves to even); else 0.
int MaximoScroll(int altoHoja, double altoVisible);

// SituarScroll: the page of 5000 that holds the field, never beyond the maximum.
int ValorSituarScroll(int y, int maximo);

// MoverScroll: the least movement that brings the field into view from the value `valor`.
int ValorMoverScroll(int y, int valor, int maximo);
