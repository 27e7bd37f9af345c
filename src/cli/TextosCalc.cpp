/*
 * Supplies the field names and the two date texts. The names are built once from the catalogue and
 * shared; each date is formatted in a local buffer before it joins a string.
 */
#include "TextosCalc.h"

#include "model/Catalogo.h"

#include <array>
#include <cstdio>

namespace quilmer {

const std::vector<std::string>& NombresCampos() {
    // Made on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const std::vector<std::string> nombres = [] {
        std::vector<std::string> lista;
        // The names keep the catalogue's order; readers that index by slot - 1 need that to be
        // slot order.
        for (const DescripcionCampo& descripcion : Catalogo()) {
            lista.push_back(NombreCampo(descripcion.campo));
        }
        return lista;
    }();
    return nombres;
}

void AnadirFecha(std::string& salida, const Fecha& fecha) {
    std::array<char, 32> texto{};
    const int largo = std::snprintf(texto.data(), texto.size(), "%04d-%02d-%02dT%02d:%02d:%02d", fecha.anio, fecha.mes,
                                    fecha.dia, fecha.hora, fecha.minuto, fecha.segundo);
    // snprintf gives a negative length on failure: nothing is appended then.
    salida.append(texto.data(), static_cast<std::size_t>(largo > 0 ? largo : 0));
}

std::string TextoFecha(const Fecha& fecha) {
    std::array<char, 32> texto{};
    const int largo =
        fecha.EsMedianoche()
            ? std::snprintf(texto.data(), texto.size(), "%02d/%02d/%04d", fecha.dia, fecha.mes, fecha.anio)
            : std::snprintf(texto.data(), texto.size(), "%02d/%02d/%04d %02d:%02d:%02d", fecha.dia, fecha.mes,
                            fecha.anio, fecha.hora, fecha.minuto, fecha.segundo);
    return std::string(texto.data(), static_cast<std::size_t>(largo > 0 ? largo : 0));
}

} // namespace quilmer
