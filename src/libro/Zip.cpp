#include "Zip.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilmer {

namespace {

// The fastest level but one (as fast, a little smaller): the members are mostly the same few tags over
// and over, which it shrinks to a sixth, at several times the speed of the usual level for a third more.
constexpr int kNivel = 2;
constexpr std::size_t kBloque = 1 << 17;
// The empty last block (fixed codes, end of block) that closes the pieces of a member.
constexpr std::string_view kBloqueFinal{"\x03\x00", 2};
// What the 32-bit field of a size or offset in the Zip64 fields holds.
constexpr std::uint32_t kEnZip64 = std::numeric_limits<std::uint32_t>::max();

bool EscribirTodo(int fd, const char* datos, std::size_t largo) {
    while (largo > 0) {
        const ssize_t escritos = ::write(fd, datos, largo);
        if (escritos < 0 && errno == EINTR) {
            continue;
        }
        if (escritos <= 0) {
            return false;
        }
        datos += escritos;
        largo -= static_cast<std::size_t>(escritos);
    }
    return true;
}

// A file without a name in `carpeta`, gone as soon as it is closed; where the file system has no such
// files, one with a name removed at once.
int ArchivoSinNombre(const std::filesystem::path& carpeta) {
    const std::filesystem::path dir = carpeta.empty() ? "." : carpeta;
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
        return fd;
    }
    std::string plantilla = (dir / ".quilmer-XXXXXX").string();
    const int temporal = ::mkostemp(plantilla.data(), O_CLOEXEC);
    if (temporal >= 0) {
        ::unlink(plantilla.c_str());
    }
    return temporal;
}

std::uint32_t Crc(std::uint32_t crc, std::string_view texto) {
    return crc32_gzip_refl(crc, reinterpret_cast<const unsigned char*>(texto.data()), texto.size());
}

} // namespace

// A raw deflate stream that ends each call on a byte boundary when told to, without closing the stream.
class Deflador {
public:
    Deflador() : m_nivel(ISAL_DEF_LVL2_DEFAULT) {
        isal_deflate_init(&m_z);
        m_z.level = kNivel;
        m_z.level_buf = m_nivel.data();
        m_z.level_buf_size = static_cast<std::uint32_t>(m_nivel.size());
        m_z.gzip_flag = IGZIP_DEFLATE;
    }

    // Passes the compressed bytes of `datos` to `salida`, a block of at most kBloque at a time; false
    // when the compressor or `salida` failed.
    template <typename Salida> bool Comprimir(std::string_view datos, bool vaciar, Salida&& salida) {
        m_z.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(datos.data()));
        m_z.avail_in = static_cast<std::uint32_t>(datos.size());
        m_z.flush = vaciar ? SYNC_FLUSH : NO_FLUSH;
        do {
            m_z.next_out = m_salida.data();
            m_z.avail_out = static_cast<std::uint32_t>(m_salida.size());
            if (isal_deflate(&m_z) != COMP_OK) {
                return false;
            }
            if (!salida(std::string_view(reinterpret_cast<const char*>(m_salida.data()),
                                         m_salida.size() - m_z.avail_out))) {
                return false;
            }
        } while (m_z.avail_out == 0 || m_z.avail_in > 0);
        return true;
    }

private:
    isal_zstream m_z{};
    std::vector<std::uint8_t> m_nivel;
    std::array<std::uint8_t, kBloque> m_salida{};
};

namespace {

// A text compressed as a piece of a member: ended on a byte boundary, the stream left open.
std::string Comprimida(std::string_view texto) {
    std::string comprimida;
    const auto deflador = std::make_unique<Deflador>(); // its state is too large for a thread's stack
    const bool hecho = deflador->Comprimir(texto, true, [&](std::string_view bloque) {
        comprimida += bloque;
        return true;
    });
    return hecho ? comprimida : std::string();
}

// Little-endian fields of the zip headers.
void Campo(std::string& destino, std::uint64_t valor, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        destino += static_cast<char>((valor >> (8 * i)) & 0xFF);
    }
}

} // namespace

FlujoDeflate::FlujoDeflate(const std::filesystem::path& carpeta)
    : m_deflador(std::make_unique<Deflador>()), m_fd(ArchivoSinNombre(carpeta)), m_valido(m_fd >= 0) {}

FlujoDeflate::~FlujoDeflate() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool FlujoDeflate::Escribir(std::string_view datos) {
    if (!m_valido || !m_deflador) {
        return m_valido = false;
    }
    m_crc = Crc(m_crc, datos);
    m_longitud += datos.size();
    return Comprimir(datos, false);
}

bool FlujoDeflate::Terminar() {
    if (!m_valido || !m_deflador) {
        return m_valido = false;
    }
    Comprimir({}, true);
    m_deflador.reset();
    return m_valido;
}

bool FlujoDeflate::Comprimir(std::string_view datos, bool terminar) {
    m_valido = m_deflador->Comprimir(datos, terminar, [this](std::string_view bloque) {
        m_comprimido += bloque.size();
        return EscribirTodo(m_fd, bloque.data(), bloque.size());
    });
    return m_valido;
}

void EscritorZip::Escribir(std::string_view bytes) {
    if (m_valido && !EscribirTodo(m_fd, bytes.data(), bytes.size())) {
        m_valido = false;
    }
    m_posicion += bytes.size();
}

// The compressed bytes of a piece, from its file into the archive: inside the kernel where it can.
void EscritorZip::Copiar(const FlujoDeflate& flujo) {
    off_t desde = 0;
    const auto total = static_cast<off_t>(flujo.comprimido());
    while (m_valido && desde < total) {
        const ssize_t copiados =
            ::copy_file_range(flujo.fd(), &desde, m_fd, nullptr, static_cast<std::size_t>(total - desde), 0);
        if (copiados > 0) {
            continue;
        }
        if (copiados < 0 && errno == EINTR) {
            continue;
        }
        if (copiados == 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)) {
            m_valido = false;
            break;
        }
        std::string bloque(kBloque, '\0');
        while (m_valido && desde < total) {
            const ssize_t leidos = ::pread(flujo.fd(), bloque.data(), bloque.size(), desde);
            if (leidos < 0 && errno == EINTR) {
                continue;
            }
            if (leidos <= 0 || !EscribirTodo(m_fd, bloque.data(), static_cast<std::size_t>(leidos))) {
                m_valido = false;
            }
            desde += leidos;
        }
    }
    m_posicion += flujo.comprimido();
}

void EscritorZip::Anadir(std::string_view nombre, std::string_view contenido) {
    const std::array<Pieza, 1> piezas{contenido};
    Anadir(nombre, piezas);
}

void EscritorZip::Anadir(std::string_view nombre, std::span<const Pieza> piezas) {
    if (!m_valido) {
        return;
    }
    // The pieces joined: lengths add up, their checksums combine, and the compressed texts are made
    // now, before the header that gives their sizes.
    std::vector<std::string> textos;
    Miembro miembro{std::string(nombre), 0, kBloqueFinal.size(), 0, m_posicion};
    for (const Pieza& pieza : piezas) {
        std::uint32_t crc = 0;
        std::uint64_t longitud = 0;
        if (const auto* texto = std::get_if<std::string_view>(&pieza)) {
            if (texto->empty()) {
                textos.emplace_back();
                continue;
            }
            textos.push_back(Comprimida(*texto));
            if (textos.back().empty()) {
                m_valido = false;
                return;
            }
            crc = Crc(0, *texto);
            longitud = texto->size();
            miembro.comprimido += textos.back().size();
        } else {
            const FlujoDeflate& flujo = *std::get<const FlujoDeflate*>(pieza);
            if (!flujo.valido()) {
                m_valido = false;
                return;
            }
            crc = flujo.crc();
            longitud = flujo.longitud();
            miembro.comprimido += flujo.comprimido();
        }
        miembro.crc = static_cast<std::uint32_t>(crc32_combine64(miembro.crc, crc, static_cast<z_off64_t>(longitud)));
        miembro.longitud += longitud;
    }

    const bool zip64 = miembro.longitud >= m_umbral || miembro.comprimido >= m_umbral;
    std::string cabecera;
    Campo(cabecera, 0x04034b50, 4);
    Campo(cabecera, zip64 ? 45 : 20, 2); // version needed
    Campo(cabecera, 0, 2);               // flags
    Campo(cabecera, 8, 2);               // deflate
    Campo(cabecera, 0, 2);               // time: 00:00
    Campo(cabecera, (1 << 5) | 1, 2);    // date: 1980-01-01
    Campo(cabecera, miembro.crc, 4);
    Campo(cabecera, zip64 ? kEnZip64 : miembro.comprimido, 4);
    Campo(cabecera, zip64 ? kEnZip64 : miembro.longitud, 4);
    Campo(cabecera, nombre.size(), 2);
    Campo(cabecera, zip64 ? 20 : 0, 2);
    cabecera += nombre;
    if (zip64) {
        Campo(cabecera, 0x0001, 2);
        Campo(cabecera, 16, 2);
        Campo(cabecera, miembro.longitud, 8);
        Campo(cabecera, miembro.comprimido, 8);
    }
    Escribir(cabecera);
    auto texto = textos.begin();
    for (const Pieza& pieza : piezas) {
        if (std::holds_alternative<std::string_view>(pieza)) {
            Escribir(*texto++);
        } else {
            Copiar(*std::get<const FlujoDeflate*>(pieza));
        }
    }
    Escribir(kBloqueFinal);
    m_miembros.push_back(std::move(miembro));
}

std::uint64_t EscritorZip::Corto(std::uint64_t valor) const {
    return valor >= m_umbral ? kEnZip64 : valor;
}

bool EscritorZip::Terminar() {
    const std::uint64_t inicio = m_posicion;
    std::string directorio;
    for (const Miembro& miembro : m_miembros) {
        // Both sizes in the Zip64 field when either needs it, as in the member's own header: readers
        // compare the two.
        const bool zip64 = miembro.longitud >= m_umbral || miembro.comprimido >= m_umbral;
        std::string extra;
        if (zip64) {
            Campo(extra, miembro.longitud, 8);
            Campo(extra, miembro.comprimido, 8);
        }
        if (miembro.posicion >= m_umbral) {
            Campo(extra, miembro.posicion, 8);
        }
        Campo(directorio, 0x02014b50, 4);
        Campo(directorio, (3 << 8) | 45, 2); // made by: Unix, 4.5
        Campo(directorio, zip64 || miembro.posicion >= m_umbral ? 45 : 20, 2);
        Campo(directorio, 0, 2);
        Campo(directorio, 8, 2);
        Campo(directorio, 0, 2);
        Campo(directorio, (1 << 5) | 1, 2);
        Campo(directorio, miembro.crc, 4);
        Campo(directorio, zip64 ? kEnZip64 : miembro.comprimido, 4);
        Campo(directorio, zip64 ? kEnZip64 : miembro.longitud, 4);
        Campo(directorio, miembro.nombre.size(), 2);
        Campo(directorio, extra.empty() ? 0 : extra.size() + 4, 2);
        Campo(directorio, 0, 2);               // comment
        Campo(directorio, 0, 2);               // disk
        Campo(directorio, 0, 2);               // internal attributes
        Campo(directorio, 0100644U << 16U, 4); // external attributes: a regular file, rw-r--r--
        Campo(directorio, Corto(miembro.posicion), 4);
        directorio += miembro.nombre;
        if (!extra.empty()) {
            Campo(directorio, 0x0001, 2);
            Campo(directorio, extra.size(), 2);
            directorio += extra;
        }
    }
    Escribir(directorio);
    const std::uint64_t fin = m_posicion;
    const std::uint64_t tamano = fin - inicio;
    std::string cola;
    if (m_miembros.size() >= 0xFFFF || tamano >= m_umbral || inicio >= m_umbral) {
        Campo(cola, 0x06064b50, 4);
        Campo(cola, 44, 8);
        Campo(cola, (3 << 8) | 45, 2);
        Campo(cola, 45, 2);
        Campo(cola, 0, 4);
        Campo(cola, 0, 4);
        Campo(cola, m_miembros.size(), 8);
        Campo(cola, m_miembros.size(), 8);
        Campo(cola, tamano, 8);
        Campo(cola, inicio, 8);
        Campo(cola, 0x07064b50, 4);
        Campo(cola, 0, 4);
        Campo(cola, fin, 8);
        Campo(cola, 1, 4);
    }
    Campo(cola, 0x06054b50, 4);
    Campo(cola, 0, 2);
    Campo(cola, 0, 2);
    Campo(cola, std::min<std::uint64_t>(m_miembros.size(), 0xFFFF), 2);
    Campo(cola, std::min<std::uint64_t>(m_miembros.size(), 0xFFFF), 2);
    Campo(cola, Corto(tamano), 4);
    Campo(cola, Corto(inicio), 4);
    Campo(cola, 0, 2);
    Escribir(cola);
    return m_valido;
}

} // namespace quilmer
