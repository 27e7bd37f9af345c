#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quilmer {

class Deflador;

// The raw deflate data of one piece of a zip member, compressed as it comes into an unnamed file of
// its own, so that a member of any length takes the same memory. Pieces compressed apart join into
// one member (see EscritorZip): each ends on a byte boundary without closing the stream.
class FlujoDeflate {
public:
    // The unnamed file goes in `carpeta`, where the archive goes: a temporary folder in memory would
    // hold it all in memory again, and the archive's own folder has room for it.
    explicit FlujoDeflate(const std::filesystem::path& carpeta);
    ~FlujoDeflate();
    FlujoDeflate(const FlujoDeflate&) = delete;
    FlujoDeflate& operator=(const FlujoDeflate&) = delete;

    // False once anything failed (the file could not be made or written).
    bool Escribir(std::string_view datos);
    // Ends the piece; no writing after it.
    bool Terminar();

    bool valido() const { return m_valido; }
    std::uint32_t crc() const { return m_crc; }
    std::uint64_t longitud() const { return m_longitud; }
    std::uint64_t comprimido() const { return m_comprimido; }
    int fd() const { return m_fd; }

private:
    bool Comprimir(std::string_view datos, bool terminar);

    std::unique_ptr<Deflador> m_deflador;
    int m_fd = -1;
    bool m_valido = false;
    std::uint32_t m_crc = 0;
    std::uint64_t m_longitud = 0;
    std::uint64_t m_comprimido = 0;
};

// A zip archive written to an open file from its start, member after member, with the Zip64
// extensions where a size or an offset needs them. Every write is checked; the first failure makes
// every later call do nothing and Terminar report false.
class EscritorZip {
public:
    // A size or offset from this on goes in the Zip64 fields: the most a 32-bit field holds. A test
    // gives a smaller one, to see the Zip64 fields read right without writing gigabytes.
    static constexpr std::uint64_t kUmbralZip64 = 0xFFFFFFFF;

    explicit EscritorZip(int fd, std::uint64_t umbralZip64 = kUmbralZip64) : m_fd(fd), m_umbral(umbralZip64) {}

    // A member given whole.
    void Anadir(std::string_view nombre, std::string_view contenido);
    // A member of pieces in order: texts, and pieces already compressed (ended with Terminar).
    using Pieza = std::variant<std::string_view, const FlujoDeflate*>;
    void Anadir(std::string_view nombre, std::span<const Pieza> piezas);
    // The central directory; true when the whole archive was written.
    [[nodiscard]] bool Terminar();

private:
    struct Miembro {
        std::string nombre;
        std::uint32_t crc;
        std::uint64_t comprimido;
        std::uint64_t longitud;
        std::uint64_t posicion;
    };
    void Escribir(std::string_view bytes);
    void Copiar(const FlujoDeflate& flujo);
    // A size or offset in its 32-bit field.
    std::uint64_t Corto(std::uint64_t valor) const;

    int m_fd;
    std::uint64_t m_umbral;
    bool m_valido = true;
    std::uint64_t m_posicion = 0;
    std::vector<Miembro> m_miembros;
};

} // namespace quilmer
