#include "Apoyo.h"

#include "CifrasSalida.h"
#include "analysis/Flota.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quilmer {
namespace {

const std::string kDatos = QUILMER_TEST_DATA;
const std::string kEjemplo = kDatos + "/ejemplo.qlm";
const std::string kFurgoneta = kDatos + "/furgoneta.qlm";
const std::string kCorto = kDatos + "/corto.qlm";

std::string Numero(std::optional<double> x) {
    std::string texto = x ? "" : "null";
    if (x) {
        EXPECT_TRUE(AnadirNumero(texto, *x));
    }
    return texto;
}

// What both files' reference rests on: a date no edition found bears.
const std::string kReferencia =
    ", \"referencia\": {\"fecha\": \"2001-01-01T00:00:00\", \"fuente\": \"fuente no indicada\"}";

// The three terms' members of a row.
std::string Terminos(const FilaFlota& fila) {
    return ", \"por_km\": " + Numero(fila.Numero(ColumnaFlota::PorKm)) +
           ", \"por_hora\": " + Numero(fila.Numero(ColumnaFlota::PorHora)) +
           ", \"por_dia\": " + Numero(fila.Numero(ColumnaFlota::PorDia));
}

// The built program over a fleet with a van and a bad file: one element per file in order, the figures
// of the fleet table in shortest exact form, null and the reason where the van has no cost per km, the
// edition each reference rests on, the error entry, the totals, and the exit status of a failed file.
TEST(CalcFlota, ElProgramaConstruidoEscribeLaTablaYLosTotales) {
    std::string orden = QUILMER_CALC_BIN;
    for (const std::string& arg :
         {std::string("--flota"), std::string("--tarifa"), std::string("1.10"), kEjemplo, kCorto, kFurgoneta}) {
        orden += " " + EntreComillasDeShell(arg);
    }
    const SalidaOrden programa = EjecutarOrden(orden + " 2>/dev/null");
    EXPECT_EQ(programa.estado, 1);

    const FilaFlota ejemplo = LeerFilaFlota(kEjemplo, 1.10);
    const FilaFlota furgoneta = LeerFilaFlota(kFurgoneta, 1.10);
    std::vector<FilaFlota> filas{ejemplo, LeerFilaFlota(kCorto, 1.10), furgoneta};
    const TotalFlota total = TotalizarFlota(filas);
    const std::string esperado =
        "{\"vehiculos\": [\n"
        "{\"archivo\": \"" +
        kEjemplo +
        "\", \"vehiculo\": \"Articulado Carga General\", \"tipo\": \"Articulado Carga "
        "General\", \"km\": 120000, \"carga\": 80, \"coste_anual\": 92496.56, \"coste_km\": 0.771, "
        "\"coste_km_referencia\": 0.721, \"diferencia\": " +
        Numero(ejemplo.diferencia) + Terminos(ejemplo) + ", \"km_equilibrio\": " + Numero(ejemplo.kmEquilibrio) +
        kReferencia +
        "},\n"
        "{\"archivo\": \"" +
        kCorto +
        "\", \"error\": \"Archivo en mal estado.\"},\n"
        "{\"archivo\": \"" +
        kFurgoneta +
        "\", \"vehiculo\": \"Furgoneta de reparto, ciudad\", \"tipo\": \"Furgoneta\", "
        "\"km\": " +
        Numero(furgoneta.km) + ", \"carga\": " + Numero(furgoneta.carga) +
        ", \"coste_anual\": " + Numero(furgoneta.costeAnual) +
        ", \"coste_km\": null, \"coste_km_referencia\": null, \"diferencia\": null" + Terminos(furgoneta) +
        ", \"km_equilibrio\": null, \"motivo\": \"No se calcula el coste por kilómetro por no ser la unidad en la "
        "que se abona este tipo de transporte.\"" +
        kReferencia +
        "}\n"
        "], \"total\": {\"coste_anual\": " +
        Numero(total.costeAnual) + ", \"km\": " + Numero(total.km) +
        ", \"coste_km\": 0.7708046666666667, \"vehiculos\": 2, \"vehiculos_coste_km\": 1, "
        "\"coste_anual_coste_km\": 92496.56, \"km_coste_km\": 120000}}\n";
    EXPECT_EQ(programa.salida, esperado);
}

TEST(CalcFlota, TodosLosArchivosBienEsEstado0YSinTarifaNoHayEquilibrio) {
    const Ejecucion ejecucion = Ejecutar({"--flota", kEjemplo});
    EXPECT_EQ(ejecucion.estado, 0);
    EXPECT_NE(ejecucion.out.find("\"km_equilibrio\": null"), std::string::npos);
    EXPECT_EQ(ejecucion.err, "");
}

TEST(CalcFlota, ErroresDeUso) {
    EXPECT_EQ(Ejecutar({"--flota", "--json", "a.qlm"}).estado, 2);
    EXPECT_EQ(Ejecutar({"--flota", "--tarifa", "1,10", "a.qlm"}).estado, 2);
    EXPECT_EQ(Ejecutar({"--flota"}).estado, 2);
}

} // namespace
} // namespace quilmer
