// Hostile bytes through the calculation file reader. What reads must write bytes that read again to the same
// bytes (a fixed point), and the opening rules and the cost engine must run on it without a fault.
#include "model/Archivo.h"
#include "results/Motor.h"
#include "sheets/Hojas.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    using namespace quilmer;
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
    Calculo calculo;
    if (LeerCalculo(bytes, calculo) != ErrorArchivo::Ninguno) {
        return 0;
    }
    const std::string escrito = EscribirCalculo(calculo);
    Calculo releido;
    if (LeerCalculo(escrito, releido) != ErrorArchivo::Ninguno || EscribirCalculo(releido) != escrito) {
        std::abort();
    }
    if (AbrirCalculo(releido)) {
        const Valor descripcion = releido.ValoresO.T(1);
        (void)CalcularResultados(releido.ValoresS, Juego::Personal, descripcion);
        (void)CalcularResultados(releido.ValoresO, Juego::Referencia, descripcion);
    }
    return 0;
}
