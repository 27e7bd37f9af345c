#pragma once

#include "analysis/Presentacion.h"

#include <QString>

#include <vector>

class Maquetacion;
class QPagedPaintDevice;

// One Apartado of a presentation on paper: its heading, sentences, table, chart (with its whole legend,
// colour keys and all) and notes, laid out by Maquetacion. The screen shows the same Apartado with
// PaginaApartado.
namespace PapelApartado {

enum class Nivel {
    Seccion,  // a section of its own, from the top of a page
    Apartado, // a part of the page, under a sub-section title
};

// `apartado` under `titulo`.
void Componer(Maquetacion& maquetacion, const quilmer::Apartado& apartado, const QString& titulo,
              Nivel nivel = Nivel::Seccion);

struct Pagina {
    const quilmer::Apartado* apartado;
    QString titulo;
};

// The Apartados one after another, each starting a page, with `pie` at the foot of every page. False
// when the device cannot be painted on.
bool Escribir(const std::vector<Pagina>& paginas, const QString& pie, QPagedPaintDevice& dispositivo);

} // namespace PapelApartado
