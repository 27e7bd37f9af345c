/*
 * Turns a calculation with its path, file fingerprint and edit time into one block of bytes, and
 * back. The writer puts a title, the coded path, four numbers and the time on four lines, then
 * appends what EscribirCalculo gives. The reader cuts those lines off the front, checks them and
 * hands the rest to LeerCalculo; a failure at one step discards the whole result.
 */
#include "CopiaRecuperacion.h"

#include <array>
#include <charconv>

namespace quilmer {

namespace {

constexpr std::string_view kCabecera = "Quilmer: copia de recuperación 1";
constexpr std::string_view kFinLinea = "\r\n";

// A path may hold any byte but "/" and NUL; a line end, "%" and what is not printable ASCII are written
// as %XX, so that the header stays four lines of text.
std::string Codificar(std::string_view texto) {
    std::string codificado;
    for (const char c : texto) {
        // A plain char may be negative here, which would give a wrong index into kHex. The byte
        // 0xC3 comes out as %C3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '%') {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            codificado += '%';
            codificado += kHex[byte >> 4U];
            codificado += kHex[byte & 0xFU];
        } else {
            codificado += c;
        }
    }
    return codificado;
}

std::optional<std::string> Decodificar(std::string_view texto) {
    std::string claro;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '%') {
            claro += texto[i];
            continue;
        }
        unsigned byte = 0;
        // Needs the % and two more characters, tested first so that the pointers stay inside the
        // text. Parsing must also end past both: in "%4G" it stops after the 4 and the text is
        // refused.
        if (texto.size() - i < 3 ||
            std::from_chars(texto.data() + i + 1, texto.data() + i + 3, byte, 16).ptr != texto.data() + i + 3) {
            return std::nullopt;
        }
        claro += static_cast<char>(byte);
        i += 2;
    }
    return claro;
}

// Takes a number and one following blank off the front, so that calls in a row read a line's
// fields; what is left over is for the caller to reject.
template <typename Entero> bool LeerEntero(std::string_view& linea, Entero& valor) {
    const auto [fin, error] = std::from_chars(linea.data(), linea.data() + linea.size(), valor);
    if (error != std::errc{}) {
        return false;
    }
    linea.remove_prefix(static_cast<std::size_t>(fin - linea.data()));
    if (!linea.empty() && linea.front() == ' ') {
        linea.remove_prefix(1);
    }
    return true;
}

} // namespace

std::string EscribirCopiaRecuperacion(const CopiaRecuperacion& copia) {
    const HuellaArchivo& h = copia.huella;
    std::string bytes(kCabecera);
    bytes += kFinLinea;
    bytes += Codificar(copia.archivo);
    bytes += kFinLinea;
    bytes += std::to_string(h.existe ? 1 : 0) + ' ' + std::to_string(h.tamano) + ' ' + std::to_string(h.modificado) +
             ' ' + std::to_string(h.resumen);
    bytes += kFinLinea;
    bytes += std::to_string(copia.ultimaEdicion);
    bytes += kFinLinea;
    return bytes + EscribirCalculo(copia.calculo);
}

std::optional<CopiaRecuperacion> LeerCopiaRecuperacion(std::string_view bytes) {
    std::array<std::string_view, 4> lineas;
    for (std::string_view& linea : lineas) {
        const std::size_t fin = bytes.find(kFinLinea);
        if (fin == std::string_view::npos) {
            return std::nullopt;
        }
        linea = bytes.substr(0, fin);
        bytes.remove_prefix(fin + kFinLinea.size());
    }
    CopiaRecuperacion copia;
    std::optional<std::string> archivo = Decodificar(lineas[1]);
    int existe = 0;
    std::string_view huella = lineas[2];
    std::string_view edicion = lineas[3];
    // Order matters: each LeerEntero call consumes the next field as the writer laid them out, and
    // the calculation is read only once the header has passed.
    if (lineas[0] != kCabecera || !archivo || !LeerEntero(huella, existe) || !LeerEntero(huella, copia.huella.tamano) ||
        !LeerEntero(huella, copia.huella.modificado) || !LeerEntero(huella, copia.huella.resumen) || !huella.empty() ||
        !LeerEntero(edicion, copia.ultimaEdicion) || !edicion.empty() ||
        LeerCalculo(bytes, copia.calculo) != ErrorArchivo::Ninguno) {
        return std::nullopt;
    }
    copia.archivo = std::move(*archivo);
    copia.huella.existe = existe != 0;
    return copia;
}

} // namespace quilmer
