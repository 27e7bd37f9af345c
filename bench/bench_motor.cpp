#include "Calc.h"

#include "analysis/Apertura.h"
#include "model/Archivo.h"
#include "sheets/Edicion.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace quilmer {
namespace {

const std::filesystem::path kReferencia = std::filesystem::path(QUILMER_ALMADREL) / "Articulado Carga General.alm";

Calculo CalculoCargado() {
    Calculo calculo;
    if (CargarCalculo(kReferencia, calculo) != ErrorArchivo::Ninguno) {
        throw std::runtime_error("no se puede leer " + kReferencia.string());
    }
    return calculo;
}

// One calculation opened from its file as every part of the program opens it: read, both sets
// rebuilt as the sheets leave them, both engines.
void BM_AbrirCalculo(benchmark::State& state) {
    for (auto _ : state) {
        Calculo calculo;
        const ErrorArchivo error = AbrirCalculo(kReferencia, calculo);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(calculo);
    }
}
BENCHMARK(BM_AbrirCalculo);

// One digit typed into a box with a selection and a separator, the commonest path of the filter.
void BM_FiltrarTecla(benchmark::State& state) {
    const EntradaTecla entrada{U"1234,5", 3, 1, 2, U'7', 2, 10, U','};
    for (auto _ : state) {
        SalidaTecla salida = FiltrarTecla(entrada);
        benchmark::DoNotOptimize(salida);
    }
}
BENCHMARK(BM_FiltrarTecla);

// Counts what is written, so that formatting the output is measured but no terminal or disk is.
class Contador : public std::streambuf {
public:
    std::size_t escritos = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        escritos += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++escritos;
        return c;
    }
};

// quilmer-calc --json over a fleet of 10000 calculation files in a temporary directory.
void BM_CalcJson10000Archivos(benchmark::State& state) {
    const std::filesystem::path directorio =
        std::filesystem::temp_directory_path() / ("quilmer-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(directorio);
    const std::string contenido = EscribirCalculo(CalculoCargado());
    std::vector<std::string> args{"--json"};
    for (int n = 0; n < 10000; ++n) {
        const std::filesystem::path ruta = directorio / (std::to_string(n) + ".qlm");
        std::ofstream(ruta, std::ios::binary) << contenido;
        args.push_back(ruta.string());
    }
    Contador contador;
    std::ostream salida(&contador);
    std::ostream errores(&contador);
    for (auto _ : state) {
        const int estado = EjecutarCalc(args, salida, errores);
        benchmark::DoNotOptimize(estado);
    }
    state.counters["bytes"] = static_cast<double>(contador.escritos) / static_cast<double>(state.iterations());
    std::filesystem::remove_all(directorio);
}
BENCHMARK(BM_CalcJson10000Archivos)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace quilmer
