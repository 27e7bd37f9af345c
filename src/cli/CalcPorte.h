#pragma once

#include "analysis/Porte.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace quilmer {

// quilmer-calc --porte: the job and the revision asked for on the command line.
struct OrdenPorte {
    std::array<std::optional<double>, kNumEntradasPorte> valores; // as typed, by EntradaPorte
    bool revision = false;                                        // --gasoleo or --variacion given

    std::optional<double> Valor(EntradaPorte entrada) const { return valores[static_cast<std::size_t>(entrada)]; }
    DatosPorte Datos() const;
    Jornada Jornada_() const;
    // The revision of `precio` euros.
    DatosRevision Revision(double precio) const;
};

// Whether args[i] is one of the options of --porte.
bool EsOpcionPorte(std::string_view arg);

// Reads the option at args[i] and its value, moving i onto the value. The empty text when it was read,
// else the reason of the usage error.
std::string LeerOpcionPorte(std::span<const std::string> args, std::size_t& i, OrdenPorte& porte);

// The checks once every option is read: the kilometres, the year's hours and days, the revision's
// inputs. The empty text when they pass.
std::string ComprobarOrdenPorte(const OrdenPorte& porte);

// The members of a file's entry that follow "archivo", for an opened calculation. The empty text when
// written; the reason, with nothing written, when this file cannot be priced.
[[nodiscard]] std::string AnadirPorteJson(std::string& salida, const Calculo& calculo, const OrdenPorte& porte);

} // namespace quilmer
