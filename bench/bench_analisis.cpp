#include "analysis/Analisis.h"
#include "analysis/Apertura.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

namespace quilmer {
namespace {

// The whole analysis of one opened calculation, as the analysis window and the batch command run it:
// the comparison, the kilometre points, the sensitivity and one break-even.
void BM_AnalisisCompleto(benchmark::State& state) {
    const std::filesystem::path ruta = std::filesystem::path(QUILMER_ALMADREL) / "Articulado Carga General.alm";
    Calculo calculo;
    if (AbrirCalculo(ruta, calculo) != ErrorArchivo::Ninguno) {
        throw std::runtime_error("no se puede abrir " + ruta.string());
    }
    for (auto _ : state) {
        ResultadoAnalisis analisis = Analizar(calculo);
        Equilibrio equilibrio = KmEquilibrio(calculo, 1.10);
        benchmark::DoNotOptimize(analisis);
        benchmark::DoNotOptimize(equilibrio);
    }
}
BENCHMARK(BM_AnalisisCompleto)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quilmer
