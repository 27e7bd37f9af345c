#include "analysis/Flota.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace quilmer {
namespace {

namespace fs = std::filesystem;

constexpr int kVehiculos = 1000;

// A folder of 1.000 calculations of every vehicle type, as a haulier's folder may hold.
class CarpetaFlota {
public:
    CarpetaFlota() {
        std::random_device azar;
        m_ruta = fs::temp_directory_path() / ("quilmer-bench-flota-" + std::to_string(azar()));
        fs::create_directories(m_ruta);
        std::vector<fs::path> tipos;
        for (const auto& entrada : fs::directory_iterator(QUILMER_ALMADREL)) {
            tipos.push_back(entrada.path());
        }
        for (int i = 0; i < kVehiculos; ++i) {
            fs::copy_file(tipos[static_cast<std::size_t>(i) % tipos.size()],
                          m_ruta / ("vehiculo-" + std::to_string(i) + ".qlm"));
        }
    }
    ~CarpetaFlota() {
        std::error_code error;
        fs::remove_all(m_ruta, error);
    }
    CarpetaFlota(const CarpetaFlota&) = delete;
    CarpetaFlota& operator=(const CarpetaFlota&) = delete;
    const fs::path& ruta() const { return m_ruta; }

private:
    fs::path m_ruta;
};

// What the fleet window does for a folder: list it, then read, open and cost each file into its row
// (the three terms, and the break-even kilometres when a rate is typed), and total the rows.
void BM_ListarFlota(benchmark::State& state) {
    const CarpetaFlota carpeta;
    const std::optional<double> tarifa = state.range(0) != 0 ? std::optional<double>(1.10) : std::nullopt;
    for (auto _ : state) {
        std::vector<FilaFlota> filas;
        for (const fs::path& ruta : ArchivosDeFlota(carpeta.ruta())) {
            filas.push_back(LeerFilaFlota(ruta, tarifa));
        }
        TotalFlota total = TotalizarFlota(filas);
        benchmark::DoNotOptimize(total);
        if (filas.size() != kVehiculos) {
            state.SkipWithError("la carpeta no tiene los 1.000 cálculos");
        }
    }
}
BENCHMARK(BM_ListarFlota)->Arg(0)->Arg(1)->ArgName("tarifa")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quilmer
