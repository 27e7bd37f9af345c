// Hostile bytes through the calculation file reader and everything that follows it. What reads must write
// bytes that read again to the same bytes (a fixed point); the opening rules and the cost engine must run on
// it without a fault; the analysis and the break-even (at a rate taken from the bytes) must give figures
// that mean something or refuse the calculation; and every output of the batch command must be one that
// its reader takes.
#include "Calc.h"
#include "LectorJson.h"

#include "analysis/Analisis.h"
#include "model/Archivo.h"
#include "model/Catalogo.h"
#include "model/Mensajes.h"
#include "results/Motor.h"
#include "sheets/Hojas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quilmer;

[[noreturn]] void Fallar(std::string_view que, std::string_view detalle = {}) {
    std::fprintf(stderr, "fuzz_archivo: %.*s %.*s\n", static_cast<int>(que.size()), que.data(),
                 static_cast<int>(detalle.size()), detalle.data());
    std::abort();
}

void Comprobar(bool condicion, std::string_view que) {
    if (!condicion) {
        Fallar(que);
    }
}

constexpr CampoId kKilometros{Hoja::E, 2};

bool DentroDeLimites(double km) {
    const DescripcionCampo& descripcion = Descripcion(kKilometros);
    return km >= *descripcion.minimo && km <= *descripcion.maximo;
}

bool Finita(const std::optional<double>& x) {
    return !x || std::isfinite(*x);
}

// A freight rate from the bytes (FNV-1a of all of them): mostly cents from 0 to 20 €/km, now and then
// any double at all, infinities, NaNs and negatives included.
double TarifaDe(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    if (hash % 8 == 0) {
        return std::bit_cast<double>(hash);
    }
    return static_cast<double>((hash >> 8) % 2001) / 100;
}

void ComprobarAnalisis(const Calculo& calculo, const ResultadoAnalisis& resultado) {
    Comprobar(resultado.analisis.has_value() == (resultado.fallo == FalloAnalisis::Ninguno),
              "un análisis y un fallo a la vez, o ninguno");
    if (!resultado.analisis) {
        Comprobar(!MensajeAnalisis(resultado.fallo, FormatoEspanol()).empty(), "un fallo sin mensaje");
        return;
    }
    const Analisis& analisis = *resultado.analisis;
    Comprobar(analisis.kmActual == calculo.ValoresS.Num(Hoja::E, 2) && DentroDeLimites(analisis.kmActual),
              "los kilómetros actuales fuera de sus límites");
    Comprobar(std::isfinite(analisis.costeKmActual), "el coste por km actual no es finito");
    for (const FilaComparacion& fila : analisis.comparacion) {
        Comprobar(std::isfinite(fila.personal) && std::isfinite(fila.referencia) && std::isfinite(fila.diferencia) &&
                      Finita(fila.personalKm) && Finita(fila.referenciaKm) && Finita(fila.efectoKm),
                  "una fila de la comparación no es finita");
    }
    Comprobar(!analisis.kilometraje.empty(), "sin puntos de kilometraje");
    for (std::size_t i = 0; i < analisis.kilometraje.size(); ++i) {
        const PuntoKilometraje& punto = analisis.kilometraje[i];
        Comprobar(i == 0 || analisis.kilometraje[i - 1].km < punto.km, "los puntos no ascienden");
        Comprobar(DentroDeLimites(punto.km) || punto.km == analisis.kmActual, "un punto fuera de los límites");
        Comprobar(std::isfinite(punto.personalAnual) && std::isfinite(punto.referenciaAnual) &&
                      std::isfinite(punto.personalKm) && std::isfinite(punto.referenciaKm),
                  "un punto no es finito");
    }
    for (const EntradaSensibilidad& entrada : analisis.sensibilidad) {
        Comprobar(std::isfinite(entrada.menos) && std::isfinite(entrada.mas), "una sensibilidad no es finita");
    }
}

void ComprobarEquilibrio(const Equilibrio& equilibrio, const ResultadoAnalisis& analisis) {
    // The kilometres that refuse the analysis refuse the break-even.
    if (analisis.fallo == FalloAnalisis::KmVacios || analisis.fallo == FalloAnalisis::KmFueraDeLimites) {
        Comprobar(equilibrio.fallo == analisis.fallo, "un equilibrio con kilómetros que el análisis rechaza");
    }
    if (equilibrio.fallo != FalloAnalisis::Ninguno) {
        Comprobar(!equilibrio.km, "un equilibrio rechazado con kilómetros");
        return;
    }
    if (equilibrio.km) {
        Comprobar(*equilibrio.km == std::floor(*equilibrio.km) && DentroDeLimites(*equilibrio.km),
                  "un equilibrio que no es un número entero de km dentro de los límites");
        Comprobar(std::isfinite(equilibrio.costeKm), "el coste del equilibrio no es finito");
    }
}

// The fields of a CSV text that are not between quotes (numbers and empty fields; texts are always quoted),
// from the fourth of each line on (after the file, the set and the date).
std::vector<std::string> CamposSinComillas(std::string_view csv, char separador) {
    std::vector<std::string> campos;
    std::string campo;
    bool entreComillas = false;
    bool conComillas = false;
    int columna = 0;
    for (const char c : csv) {
        if (c == '"') {
            entreComillas = !entreComillas;
            conComillas = true;
        } else if (!entreComillas && (c == separador || c == '\n')) {
            if (!conComillas && columna >= 3) {
                campos.push_back(campo);
            }
            campo.clear();
            conComillas = false;
            columna = c == '\n' ? 0 : columna + 1;
        } else {
            campo += c;
        }
    }
    return campos;
}

// Every output of the batch command for the file, written into memory as the command writes it: JSON that
// a JSON reader takes, CSV whose numbers read back as finite numbers.
void ComprobarSalidas(const Calculo& costeado, bool costeable, double tarifa) {
    const std::string nombre = "hostil.qlm";
    OrdenCalc orden;
    // --tarifa takes a finite rate above 0 only.
    if (std::isfinite(tarifa) && tarifa > 0) {
        orden.tarifa = tarifa;
    }
    // A job of a day, revised for a diesel rise of 5 %.
    orden.porte.valores[static_cast<std::size_t>(EntradaPorte::KmCarga)] = 450;
    orden.porte.valores[static_cast<std::size_t>(EntradaPorte::KmVacio)] = 120;
    orden.porte.valores[static_cast<std::size_t>(EntradaPorte::Horas)] = 9;
    orden.porte.valores[static_cast<std::size_t>(EntradaPorte::Variacion)] = 5;
    orden.porte.revision = true;
    for (const Salida salida :
         {Salida::Json, Salida::Analisis, Salida::Porte, Salida::Csv, Salida::CsvEs, Salida::Resumen}) {
        orden.salida = salida;
        ArchivoCalculado archivo{nombre, costeado, {}};
        if (!costeable) {
            archivo.error = MensajeArchivo(ErrorArchivo::MalEstado);
        }
        const std::string entrada = EntradaArchivo(archivo, orden);
        Comprobar(!entrada.empty(), "una entrada vacía");
        if (salida == Salida::Json || salida == Salida::Analisis || salida == Salida::Porte) {
            if (const std::string error = prueba::LectorJson::Error(entrada); !error.empty()) {
                Fallar("una salida JSON que no se lee:", error);
            }
        } else if (salida == Salida::Csv || salida == Salida::CsvEs) {
            const bool espanol = salida == Salida::CsvEs;
            for (std::string campo : CamposSinComillas(entrada, espanol ? ';' : ',')) {
                if (espanol) {
                    std::replace(campo.begin(), campo.end(), ',', '.');
                }
                // A spreadsheet takes an exponent for a text.
                const bool exponente = campo.find_first_of("eE") != std::string::npos;
                if (!campo.empty() && (LongitudNumero(campo) != campo.size() || (espanol && exponente) ||
                                       !std::isfinite(ConvertirNumero(campo)))) {
                    Fallar("un número del CSV que no se lee:", campo);
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
    Calculo calculo;
    if (LeerCalculo(bytes, calculo) != ErrorArchivo::Ninguno) {
        return 0;
    }
    const std::string escrito = EscribirCalculo(calculo);
    Calculo releido;
    if (LeerCalculo(escrito, releido) != ErrorArchivo::Ninguno || EscribirCalculo(releido) != escrito) {
        Fallar("lo escrito no se relee igual");
    }
    if (!DerivarCampos(releido)) {
        return 0;
    }
    Calculo costeado = releido;
    const bool costeable = Actualizar(costeado);
    const ResultadoAnalisis analisis = Analizar(releido);
    ComprobarAnalisis(releido, analisis);
    const double tarifa = TarifaDe(bytes);
    ComprobarEquilibrio(KmEquilibrio(releido, tarifa), analisis);
    ComprobarSalidas(costeado, costeable, tarifa);
    return 0;
}
