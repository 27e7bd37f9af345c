#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilmer {

// Pieces of the batch command's JSON output.

// A JSON string. File names are bytes on this system: a byte that is not UTF-8 becomes U+FFFD, so the
// output is always valid JSON.
void AnadirCadenaJson(std::string& salida, std::string_view texto);

// Members of an object: `, "nombre": ` before the value, without the comma for the first one.
void AnadirMiembro(std::string& salida, std::string_view nombre, bool primero = false);
// A number member; null for an empty figure. False for a number that may not be written (CifrasSalida.h):
// the caller abandons the file's entry.
[[nodiscard]] bool AnadirMiembroNumero(std::string& salida, std::string_view nombre, const std::optional<double>& x,
                                       bool primero = false);
void AnadirMiembroCadena(std::string& salida, std::string_view nombre, std::string_view texto, bool primero = false);
// The number members of an object written one after the other, as AnadirMiembroNumero writes them: one
// that may not be written spoils them all, and Escribibles() says so once they are written.
class NumerosJson {
public:
    explicit NumerosJson(std::string& salida) : m_salida(salida) {}
    void operator()(std::string_view nombre, const std::optional<double>& x, bool primero = false) {
        m_escribibles = AnadirMiembroNumero(m_salida, nombre, x, primero) && m_escribibles;
    }
    [[nodiscard]] bool Escribibles() const { return m_escribibles; }

private:
    std::string& m_salida;
    bool m_escribibles = true;
};

// A true or false member; null when empty.
void AnadirMiembroLogico(std::string& salida, std::string_view nombre, const std::optional<bool>& x);

} // namespace quilmer
