#include "Archivo.h"

#include "Catalogo.h"
#include "Numeros.h"
#include "Texto1252.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace quilmer {

namespace {

// A calculation file is a few kilobytes; anything far larger is not one.
constexpr off_t kTamanoMaximo = 16 * 1024 * 1024;

// ---- Reading ----

struct Item {
    bool entreComillas = false;
    std::string_view contenido; // without the quotes; an unquoted item without its blanks
};

bool EsBlanco(char c) {
    return c == ' ' || c == '\t';
}

class Lector {
public:
    explicit Lector(std::string_view bytes) : m_bytes(bytes) {}

    // The next item; nullopt when the file has ended or the item is malformed.
    std::optional<Item> Siguiente() {
        if (m_pos >= m_bytes.size()) {
            return std::nullopt;
        }
        SaltarBlancos();
        Item item;
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"') {
            const std::size_t inicio = m_pos + 1;
            const std::size_t cierre = m_bytes.find_first_of("\"\r\n", inicio);
            if (cierre == std::string_view::npos || m_bytes[cierre] != '"') {
                return std::nullopt;
            }
            item.entreComillas = true;
            item.contenido = m_bytes.substr(inicio, cierre - inicio);
            m_pos = cierre + 1;
            SaltarBlancos();
            if (m_pos < m_bytes.size() && !EsFinDeItem(m_bytes[m_pos])) {
                return std::nullopt;
            }
        } else {
            const std::size_t inicio = m_pos;
            m_pos = std::min(m_bytes.find_first_of(",\r\n", inicio), m_bytes.size());
            std::string_view contenido = m_bytes.substr(inicio, m_pos - inicio);
            while (!contenido.empty() && EsBlanco(contenido.back())) {
                contenido.remove_suffix(1);
            }
            item.contenido = contenido;
        }
        ConsumirFin();
        return item;
    }

private:
    static bool EsFinDeItem(char c) { return c == ',' || c == '\r' || c == '\n'; }

    void SaltarBlancos() {
        while (m_pos < m_bytes.size() && EsBlanco(m_bytes[m_pos])) {
            ++m_pos;
        }
    }

    // A comma, CR LF, a bare CR or a bare LF ends an item.
    void ConsumirFin() {
        if (m_pos >= m_bytes.size()) {
            return;
        }
        const char c = m_bytes[m_pos++];
        if (c == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') {
            ++m_pos;
        }
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// Stores the item's value in `destino`; false when the item cannot be the field's value.
bool LeerValor(const Item& item, const DescripcionCampo& descripcion, Valor& destino) {
    if (item.entreComillas) {
        // Only the two descriptions hold a text; anywhere else a quoted item is a spoilt file.
        if (!descripcion.EsTexto()) {
            return false;
        }
        destino = Valor::Texto(Cp1252AUtf8(item.contenido));
        return true;
    }
    if (item.contenido.empty()) {
        destino = Valor();
        return true;
    }
    if (LongitudNumero(item.contenido) != item.contenido.size()) {
        return false;
    }
    const double numero = ConvertirNumero(item.contenido);
    if (!std::isfinite(numero)) {
        return false;
    }
    destino = numero;
    return true;
}

// Digits at text[desde, desde + n) as a number; nullopt unless they are all digits.
std::optional<int> Cifras(std::string_view texto, std::size_t desde, std::size_t n) {
    int valor = 0;
    for (std::size_t i = desde; i < desde + n; ++i) {
        if (texto[i] < '0' || texto[i] > '9') {
            return std::nullopt;
        }
        valor = valor * 10 + (texto[i] - '0');
    }
    return valor;
}

bool EsBisiesto(int anio) {
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

bool LeerDia(std::string_view texto, Fecha& fecha) {
    const auto anio = Cifras(texto, 0, 4);
    const auto mes = Cifras(texto, 5, 2);
    const auto dia = Cifras(texto, 8, 2);
    if (!anio || !mes || !dia || texto[4] != '-' || texto[7] != '-' || *anio < 1 || *mes < 1 || *mes > 12) {
        return false;
    }
    static constexpr int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int diasDelMes = kDias[*mes - 1] + (*mes == 2 && EsBisiesto(*anio) ? 1 : 0);
    if (*dia < 1 || *dia > diasDelMes) {
        return false;
    }
    fecha.anio = *anio;
    fecha.mes = *mes;
    fecha.dia = *dia;
    return true;
}

bool LeerHora(std::string_view texto, Fecha& fecha) {
    const auto hora = Cifras(texto, 0, 2);
    const auto minuto = Cifras(texto, 3, 2);
    const auto segundo = Cifras(texto, 6, 2);
    if (!hora || !minuto || !segundo || texto[2] != ':' || texto[5] != ':' || *hora > 23 || *minuto > 59 ||
        *segundo > 59) {
        return false;
    }
    fecha.hora = *hora;
    fecha.minuto = *minuto;
    fecha.segundo = *segundo;
    return true;
}

// "#YYYY-MM-DD HH:MM:SS#", "#YYYY-MM-DD#" or "#HH:MM:SS#" (a time alone falls on the zero date).
std::optional<Fecha> LeerFecha(const Item& item) {
    const std::string_view texto = item.contenido;
    if (item.entreComillas || texto.size() < 2 || texto.front() != '#' || texto.back() != '#') {
        return std::nullopt;
    }
    const std::string_view dentro = texto.substr(1, texto.size() - 2);
    Fecha fecha;
    bool valida = false;
    if (dentro.size() == 19) {
        valida = LeerDia(dentro.substr(0, 10), fecha) && dentro[10] == ' ' && LeerHora(dentro.substr(11), fecha);
    } else if (dentro.size() == 10) {
        valida = LeerDia(dentro, fecha);
    } else if (dentro.size() == 8) {
        valida = LeerHora(dentro, fecha);
    }
    return valida ? std::optional<Fecha>(fecha) : std::nullopt;
}

bool LeerJuego(Lector& lector, JuegoValores& juego) {
    for (std::size_t h = 0; h < kNumHojasEntrada; ++h) {
        const Hoja hoja = kHojas[h];
        for (int numero : ListaGuardados(hoja)) {
            const std::optional<Item> item = lector.Siguiente();
            if (!item || !LeerValor(*item, Descripcion(hoja, numero), juego(hoja, numero))) {
                return false;
            }
        }
    }
    const std::optional<Item> item = lector.Siguiente();
    const std::optional<Fecha> fecha = item ? LeerFecha(*item) : std::nullopt;
    if (!fecha) {
        return false;
    }
    juego.fecha = *fecha;
    return true;
}

// ---- Writing ----

// The shortest fixed form that reads back as the same double: "1000000", "12.5", "0.3005".
std::string TextoNumeroArchivo(double numero) {
    if (numero == 0.0) {
        return "0"; // also for -0
    }
    char buffer[400];
    const std::to_chars_result escrito =
        std::to_chars(buffer, buffer + sizeof buffer, numero, std::chars_format::fixed);
    return std::string(buffer, escrito.ptr);
}

std::string TextoItem(const Valor& valor) {
    if (valor.EsTexto()) {
        std::string item(1, '"');
        item += Utf8ACp1252(LimpiarDescripcion(valor.Txt()));
        item += '"';
        return item;
    }
    if (valor.EsNumero()) {
        return TextoNumeroArchivo(valor.Num());
    }
    return {};
}

template <typename Funcion> void RecorrerGuardados(Funcion&& funcion) {
    for (std::size_t h = 0; h < kNumHojasEntrada; ++h) {
        for (int numero : ListaGuardados(kHojas[h])) {
            funcion(CampoId{kHojas[h], numero});
        }
    }
}

// Whether every stored field can be written so that it reads back: no infinite or undefined number,
// no text outside the two descriptions.
bool SeLeeraIgual(const Calculo& calculo) {
    bool bien = true;
    for (const JuegoValores* juego : {&calculo.ValoresS, &calculo.ValoresO}) {
        RecorrerGuardados([&](CampoId campo) {
            const Valor& valor = (*juego)(campo);
            if ((valor.EsNumero() && !std::isfinite(valor.Num())) ||
                (valor.EsTexto() && !Descripcion(campo).EsTexto())) {
                bien = false;
            }
        });
    }
    return bien;
}

// ---- Files ----

ErrorArchivo ErrorDeErrno(int numero) {
    switch (numero) {
    case ENOENT:
        return ErrorArchivo::NoEncontrado;
    case ENOTDIR:
        return ErrorArchivo::DirectorioNoEncontrado;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EINVAL:
    case ELOOP:
        return ErrorArchivo::NombreNoValido;
    case ENAMETOOLONG:
        return ErrorArchivo::NombreLargo;
    case ENOMEDIUM:
    case EIO:
    case ENXIO:
    case ENODEV:
        return ErrorArchivo::DispositivoNoPreparado;
    default:
        return ErrorArchivo::MalEstado;
    }
}

bool EsDirectorio(const std::filesystem::path& ruta) {
    struct stat estado {};
    return ::stat(ruta.c_str(), &estado) == 0 && S_ISDIR(estado.st_mode);
}

// A missing file is "not found" only when its directory exists.
ErrorArchivo ErrorAlAbrir(int numero, const std::filesystem::path& ruta) {
    if (numero == ENOENT && ruta.has_parent_path() && !EsDirectorio(ruta.parent_path())) {
        return ErrorArchivo::DirectorioNoEncontrado;
    }
    return ErrorDeErrno(numero);
}

// Why a file cannot be made or replaced: the folder's or the volume's refusal said as such.
ErrorArchivo ErrorAlEscribir(int numero, const std::filesystem::path& ruta) {
    if (numero == EACCES || numero == EPERM || numero == EROFS) {
        return ErrorArchivo::CarpetaSinEscritura;
    }
    return ErrorAlAbrir(numero, ruta);
}

// The longest name a file may have in `carpeta`, in bytes.
std::size_t NombreMaximo(const std::filesystem::path& carpeta) {
    const long maximo = ::pathconf(carpeta.empty() ? "." : carpeta.c_str(), _PC_NAME_MAX);
    return maximo > 0 ? static_cast<std::size_t>(maximo) : 255;
}

bool NombreUtilizable(const std::filesystem::path& ruta) {
    return !ruta.empty() && ruta.native().find('\0') == std::string::npos;
}

// Volumes of the other family of systems (FAT, exFAT, NTFS, a shared folder) refuse \ : * ? " < > | and
// control characters in a name.
bool CaracteresWindows(const std::filesystem::path& carpeta) {
    struct statfs volumen {};
    if (::statfs(carpeta.c_str(), &volumen) != 0) {
        return false;
    }
    switch (static_cast<std::uint32_t>(volumen.f_type)) {
    case 0x4d44u:     // FAT
    case 0x2011BAB0u: // exFAT
    case 0x5346544eu: // NTFS
    case 0x517Bu:     // SMB
    case 0xFF534D42u: // CIFS
    case 0xFE534D42u: // SMB2
        return true;
    default:
        return false;
    }
}

// The file a link points to; `ruta` itself otherwise.
std::filesystem::path Apuntado(const std::filesystem::path& ruta) {
    std::error_code error;
    if (std::filesystem::is_symlink(ruta, error)) {
        std::filesystem::path apuntado = std::filesystem::canonical(ruta, error);
        if (!error) {
            return apuntado;
        }
    }
    return ruta;
}

// Whether the user may not reach `ruta` in the way `modo` asks (a refusal, not a missing file).
bool Prohibido(const std::filesystem::path& ruta, int modo) {
    return ::faccessat(AT_FDCWD, ruta.c_str(), modo, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM || errno == EROFS);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Cerrar(); }
    int fd() const { return m_fd; }
    // Closing can report a deferred write error.
    bool Cerrar() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

ErrorArchivo EscribirTodo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t escritos = ::write(fd, bytes.data(), bytes.size());
        if (escritos < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrorArchivo::MalEstado;
        }
        bytes.remove_prefix(static_cast<std::size_t>(escritos));
    }
    return ErrorArchivo::Ninguno;
}

// A new file beside the destination, with a name no other file has, within the longest name the folder
// takes: a long destination name is cut (at a character's start) to leave room for the suffix.
std::pair<int, std::filesystem::path> CrearTemporal(const std::filesystem::path& destino, std::size_t maximo) {
    static std::atomic<unsigned> contador{0};
    const auto semilla = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         static_cast<unsigned>(::getpid());
    for (int intento = 0; intento < 100; ++intento) {
        char sufijo[16];
        const int largoSufijo =
            std::snprintf(sufijo, sizeof sufijo, ".tmp-%06x", (semilla + contador++ * 2654435761u) & 0xFFFFFFu);
        std::string nombre = destino.filename().native();
        const std::size_t cabe = maximo - std::min(maximo, static_cast<std::size_t>(largoSufijo));
        if (nombre.size() > cabe) {
            std::size_t corte = cabe;
            while (corte > 0 && (static_cast<unsigned char>(nombre[corte]) & 0xC0u) == 0x80u) {
                --corte;
            }
            nombre.resize(corte);
        }
        std::filesystem::path temporal = destino.parent_path() / (nombre + sufijo);
        const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return {fd, temporal};
        }
    }
    errno = EEXIST;
    return {-1, {}};
}

} // namespace

ErrorArchivo LeerCalculo(std::string_view bytes, Calculo& calculo) {
    Calculo nuevo = calculo;
    Lector lector(bytes);
    if (!LeerJuego(lector, nuevo.ValoresS) || !LeerJuego(lector, nuevo.ValoresO)) {
        return ErrorArchivo::MalEstado;
    }
    calculo = std::move(nuevo);
    return ErrorArchivo::Ninguno;
}

namespace {

// FNV-1a, 64 bits: enough to tell two versions of a small file apart.
std::uint64_t Resumen(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : bytes) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return h;
}

// The bytes of the regular file at `ruta`, with its details as they were when it was read.
ErrorArchivo LeerBytes(const std::filesystem::path& ruta, std::string& bytes, HuellaArchivo& huella) {
    if (!NombreUtilizable(ruta)) {
        return ErrorArchivo::NombreNoValido;
    }
    // A directory, a device or a named pipe cannot be read as a calculation. Such a name is not even
    // opened, since opening some devices acts on them.
    struct stat estado {};
    if (::stat(ruta.c_str(), &estado) == 0 && !S_ISREG(estado.st_mode)) {
        return ErrorArchivo::NombreNoValido;
    }
    // Opened without waiting (a named pipe with no writer would block the open for ever) and without
    // taking a terminal as the program's own; the name may have changed since the look above, so the
    // check that counts is on what was opened.
    Descriptor archivo(::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (archivo.fd() < 0) {
        return ErrorAlAbrir(errno, ruta);
    }
    if (::fstat(archivo.fd(), &estado) != 0) {
        return ErrorArchivo::MalEstado;
    }
    if (!S_ISREG(estado.st_mode)) {
        return ErrorArchivo::NombreNoValido;
    }
    if (estado.st_size > kTamanoMaximo) {
        return ErrorArchivo::MalEstado;
    }
    bytes.assign(static_cast<std::size_t>(estado.st_size), '\0');
    std::size_t leidos = 0;
    while (leidos < bytes.size()) {
        const ssize_t n = ::read(archivo.fd(), bytes.data() + leidos, bytes.size() - leidos);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno == EISDIR ? ErrorArchivo::NombreNoValido : ErrorArchivo::MalEstado;
        }
        if (n == 0) {
            break; // the file shrank while being read
        }
        leidos += static_cast<std::size_t>(n);
    }
    bytes.resize(leidos);
    huella = {true, bytes.size(),
              static_cast<std::int64_t>(estado.st_mtim.tv_sec) * 1000000000 + estado.st_mtim.tv_nsec, Resumen(bytes)};
    return ErrorArchivo::Ninguno;
}

} // namespace

ErrorArchivo CargarCalculo(const std::filesystem::path& ruta, Calculo& calculo, HuellaArchivo* huella) {
    std::string bytes;
    HuellaArchivo leida;
    if (const ErrorArchivo error = LeerBytes(ruta, bytes, leida); error != ErrorArchivo::Ninguno) {
        return error;
    }
    const ErrorArchivo error = LeerCalculo(bytes, calculo);
    if (error == ErrorArchivo::Ninguno && huella != nullptr) {
        *huella = leida;
    }
    return error;
}

HuellaArchivo TomarHuella(const std::filesystem::path& ruta) {
    std::string bytes;
    HuellaArchivo huella;
    if (LeerBytes(ruta, bytes, huella) != ErrorArchivo::Ninguno) {
        return {};
    }
    return huella;
}

std::string TextoFechaArchivo(const Fecha& fecha) {
    char texto[64];
    if (fecha.EsMedianoche()) {
        std::snprintf(texto, sizeof texto, "#%04d-%02d-%02d#", fecha.anio, fecha.mes, fecha.dia);
    } else {
        std::snprintf(texto, sizeof texto, "#%04d-%02d-%02d %02d:%02d:%02d#", fecha.anio, fecha.mes, fecha.dia,
                      fecha.hora, fecha.minuto, fecha.segundo);
    }
    return texto;
}

std::string EscribirCalculo(const Calculo& calculo) {
    std::string bytes;
    for (const JuegoValores* juego : {&calculo.ValoresS, &calculo.ValoresO}) {
        RecorrerGuardados([&](CampoId campo) { bytes += TextoItem((*juego)(campo)) + "\r\n"; });
        bytes += TextoFechaArchivo(juego->fecha) + "\r\n";
    }
    return bytes;
}

ErrorArchivo GrabarCalculo(const std::filesystem::path& ruta, Calculo& calculo, const Fecha& ahora) {
    return detalle::GrabarCalculoCon(ruta, calculo, ahora, EscribirTodo);
}

ErrorArchivo ComprobarNombre(std::string_view nombre, std::size_t maximo, bool caracteresWindows) {
    if (nombre.empty()) {
        return ErrorArchivo::SinNombre;
    }
    if (nombre == "." || nombre == "..") {
        return ErrorArchivo::NombreNoValido;
    }
    const auto rehusado = [caracteresWindows](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0 || (caracteresWindows &&
                             (byte < 0x20 || std::string_view(R"(\:*?"<>|)").find(c) != std::string_view::npos));
    };
    if (std::any_of(nombre.begin(), nombre.end(), rehusado)) {
        return ErrorArchivo::CaracterNoAdmitido;
    }
    return nombre.size() > maximo ? ErrorArchivo::NombreLargo : ErrorArchivo::Ninguno;
}

ErrorArchivo ComprobarDestino(const std::filesystem::path& ruta) {
    const std::filesystem::path destino = Apuntado(ruta);
    const std::filesystem::path carpeta = destino.has_parent_path() ? destino.parent_path() : ".";
    if (const ErrorArchivo nombre =
            ComprobarNombre(destino.filename().native(), NombreMaximo(carpeta), CaracteresWindows(carpeta));
        nombre != ErrorArchivo::Ninguno) {
        return nombre;
    }
    if (!EsDirectorio(carpeta)) {
        return ErrorArchivo::DirectorioNoEncontrado;
    }
    // A file marked read-only is not replaced: renaming over it would succeed in a writable folder, and
    // for the superuser whatever its permissions, so its write bits are looked at as well. On a volume
    // mounted read-only it is the folder that refuses.
    struct stat estado {};
    if (::stat(destino.c_str(), &estado) == 0) {
        if (!S_ISREG(estado.st_mode)) {
            return ErrorArchivo::NombreNoValido;
        }
        if ((estado.st_mode & 0222) == 0 || (Prohibido(destino, W_OK) && errno != EROFS)) {
            return ErrorArchivo::SoloLectura;
        }
    }
    return Prohibido(carpeta, W_OK | X_OK) ? ErrorArchivo::CarpetaSinEscritura : ErrorArchivo::Ninguno;
}

ArchivoNuevo::ArchivoNuevo(const std::filesystem::path& ruta) {
    if (!NombreUtilizable(ruta) || !ruta.has_filename()) {
        m_error = ErrorArchivo::NombreNoValido;
        return;
    }
    // Saving through a link replaces the file it points to, not the link.
    m_destino = Apuntado(ruta);
    m_error = ComprobarDestino(m_destino);
    if (m_error != ErrorArchivo::Ninguno) {
        return;
    }
    struct stat anterior {};
    const bool existia = ::stat(m_destino.c_str(), &anterior) == 0;
    std::tie(m_fd, m_temporal) = CrearTemporal(m_destino, NombreMaximo(m_destino.parent_path()));
    if (m_fd < 0) {
        m_error = ErrorAlEscribir(errno, m_destino);
    } else if (existia && ::fchmod(m_fd, anterior.st_mode & 07777) != 0) {
        m_error = ErrorArchivo::MalEstado;
    }
}

ArchivoNuevo::~ArchivoNuevo() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    if (!m_temporal.empty()) {
        ::unlink(m_temporal.c_str());
    }
}

ErrorArchivo ArchivoNuevo::Confirmar() {
    if (m_error != ErrorArchivo::Ninguno) {
        return m_error;
    }
    const int fd = std::exchange(m_fd, -1);
    // Closing can report a deferred write error.
    const bool escrito = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !escrito) {
        return m_error = ErrorArchivo::MalEstado;
    }
    if (::rename(m_temporal.c_str(), m_destino.c_str()) != 0) {
        return m_error = ErrorAlEscribir(errno, m_destino);
    }
    m_temporal.clear();
    // Make the rename itself durable; the file is complete either way.
    const std::filesystem::path directorio = m_destino.has_parent_path() ? m_destino.parent_path() : ".";
    Descriptor carpeta(::open(directorio.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (carpeta.fd() >= 0) {
        ::fsync(carpeta.fd());
    }
    return ErrorArchivo::Ninguno;
}

ErrorArchivo GrabarBytes(const std::filesystem::path& ruta, std::string_view bytes) {
    return detalle::GrabarBytesCon(ruta, bytes, EscribirTodo);
}

ErrorArchivo detalle::GrabarBytesCon(const std::filesystem::path& ruta, std::string_view bytes,
                                     const EscritorArchivo& escribir) {
    ArchivoNuevo archivo(ruta);
    ErrorArchivo resultado = archivo.error();
    if (resultado == ErrorArchivo::Ninguno) {
        resultado = escribir(archivo.fd(), bytes);
    }
    if (resultado == ErrorArchivo::Ninguno) {
        resultado = archivo.Confirmar();
    }
    return resultado;
}

ErrorArchivo detalle::GrabarCalculoCon(const std::filesystem::path& ruta, Calculo& calculo, const Fecha& ahora,
                                       const EscritorArchivo& escribir) {
    // A file that would not read back is refused before anything is touched.
    if (!SeLeeraIgual(calculo)) {
        return ErrorArchivo::MalEstado;
    }
    Calculo grabado = calculo;
    grabado.FechaS() = ahora;
    if (const ErrorArchivo error = GrabarBytesCon(ruta, EscribirCalculo(grabado), escribir);
        error != ErrorArchivo::Ninguno) {
        return error;
    }
    calculo.FechaS() = ahora;
    return ErrorArchivo::Ninguno;
}

} // namespace quilmer
