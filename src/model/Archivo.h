#pragma once

#include "JuegoValores.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quilmer {

// How a file operation failed. The messages for each kind are in Mensajes.h.
enum class ErrorArchivo {
    Ninguno,
    NoEncontrado,           // the file does not exist (reading)
    NombreNoValido,         // the name is not valid, or the file cannot be opened in the way asked
    DirectorioNoEncontrado, // a directory of the path does not exist (or is a file)
    DispositivoNoPreparado, // the volume is not ready
    MalEstado,              // anything else: a short or malformed file, a device error
    SoloLectura,            // the file exists and may not be written (writing)
    CarpetaSinEscritura,    // no file can be made in its folder, or on its volume (writing)
    NombreLargo,            // the name is longer than the file system takes
    SinNombre,              // no name was given (writing)
    CaracterNoAdmitido,     // the name holds a character its folder's file system refuses (writing)
};

// What a file held when it was read: its size, time of last change and a hash of its bytes. A file
// that no longer has the same is not the one read any more (someone has written it since).
struct HuellaArchivo {
    bool existe = false;
    std::uint64_t tamano = 0;
    std::int64_t modificado = 0; // nanoseconds since 1970
    std::uint64_t resumen = 0;

    bool operator==(const HuellaArchivo&) const = default;
};

// Reads a calculation file (.qlm or .alm) into `calculo`: the 69 stored fields of each set and the
// two dates; and, when asked, what the file held as it was read. On failure both are left as they were.
ErrorArchivo CargarCalculo(const std::filesystem::path& ruta, Calculo& calculo, HuellaArchivo* huella = nullptr);

// The file at `ruta` as it is now; `existe` false when it cannot be read.
HuellaArchivo TomarHuella(const std::filesystem::path& ruta);

// Parses the bytes of a calculation file; on failure `calculo` is left as it was.
ErrorArchivo LeerCalculo(std::string_view bytes, Calculo& calculo);

// Writes the calculation to `ruta`, its personal date stamped with `ahora`. The new content goes to
// a file beside the old one, is flushed, then renamed over it: a failure at any step leaves the
// old file byte-identical, and `calculo` unchanged.
ErrorArchivo GrabarCalculo(const std::filesystem::path& ruta, Calculo& calculo, const Fecha& ahora);

// Writes `bytes` to `ruta` through an ArchivoNuevo: the file is the old one or the whole new one.
ErrorArchivo GrabarBytes(const std::filesystem::path& ruta, std::string_view bytes);

// Whether `nombre` can name a file: not empty, not "." or "..", no NUL, and on a volume of the other
// family of systems (`caracteresWindows`: FAT, exFAT, NTFS, a shared folder) none of \ : * ? " < > | nor
// a control character; at most `maximo` bytes. SinNombre, NombreNoValido, CaracterNoAdmitido or
// NombreLargo when not.
ErrorArchivo ComprobarNombre(std::string_view nombre, std::size_t maximo, bool caracteresWindows);

// Why a file cannot be written at `ruta` (through a link, the file it points to), said before anything is
// made: its name as ComprobarNombre takes it on its folder's volume, a folder that does not exist or in
// which no file can be made, something there that is not a regular file, a read-only file. Ninguno when
// none of these stops it (a full disk still may).
ErrorArchivo ComprobarDestino(const std::filesystem::path& ruta);

// A file that replaces `ruta` only once it is complete: it is written under a new name beside the
// destination (through a link, beside the file linked to) with the old file's permissions, and
// Confirmar renames it over the destination. Dropped unconfirmed, the new file is removed and the old
// one stays byte-identical.
class ArchivoNuevo {
public:
    explicit ArchivoNuevo(const std::filesystem::path& ruta);
    ~ArchivoNuevo();
    ArchivoNuevo(const ArchivoNuevo&) = delete;
    ArchivoNuevo& operator=(const ArchivoNuevo&) = delete;

    // Why the new file could not be made; Ninguno when it is open for writing.
    ErrorArchivo error() const { return m_error; }
    int fd() const { return m_fd; }
    const std::filesystem::path& temporal() const { return m_temporal; }

    // Flushes the new file to disk and puts it in the destination's place.
    [[nodiscard]] ErrorArchivo Confirmar();

private:
    std::filesystem::path m_destino;
    std::filesystem::path m_temporal;
    int m_fd = -1;
    ErrorArchivo m_error = ErrorArchivo::Ninguno;
};

// The 140 lines of a calculation, Windows-1252, CR LF.
std::string EscribirCalculo(const Calculo& calculo);

// A date item: "#YYYY-MM-DD HH:MM:SS#", or "#YYYY-MM-DD#" at midnight.
std::string TextoFechaArchivo(const Fecha& fecha);

namespace detalle {

// Writes all of `bytes` to the open file `fd`; Ninguno on success.
using EscritorArchivo = std::function<ErrorArchivo(int fd, std::string_view bytes)>;

// GrabarBytes and GrabarCalculo with their writing step given, so that a test can make a save fail part-way.
ErrorArchivo GrabarBytesCon(const std::filesystem::path& ruta, std::string_view bytes, const EscritorArchivo& escribir);
ErrorArchivo GrabarCalculoCon(const std::filesystem::path& ruta, Calculo& calculo, const Fecha& ahora,
                              const EscritorArchivo& escribir);

} // namespace detalle

} // namespace quilmer
