/*
 * Turns an opened calculation into the JSON members that the analysis adds to a file's entry.
 * AnadirAnalisisJson runs Analizar, returns its message if it refuses, and otherwise passes one
 * scratch string through a helper per section. Each helper writes its numbers through its own
 * NumerosJson and returns Escribibles at the end, so a refused number surfaces as false after the
 * section is written, not in the middle of it. The caller's string changes only when all the
 * sections have succeeded.
 */
#include "CalcAnalisis.h"

#include "CifrasSalida.h"
#include "Json.h"
#include "analysis/Analisis.h"

namespace quilmer {

namespace {

[[nodiscard]] bool AnadirComparacion(std::string& salida, const Analisis& analisis) {
    NumerosJson numero(salida);
    AnadirMiembro(salida, "comparacion");
    salida += '[';
    for (const FilaComparacion& fila : analisis.comparacion) {
        // The separator is chosen by address: only the first row is the same object as front(), so
        // two rows give [{…}, {…}]. The loop must therefore go by reference, since a copy would
        // never match. With no rows, front() is never reached and the result is [].
        salida += &fila == &analisis.comparacion.front() ? "{" : ", {";
        AnadirMiembroCadena(salida, "concepto", fila.concepto, true);
        numero("personal", fila.personal);
        numero("referencia", fila.referencia);
        numero("diferencia", fila.diferencia);
        numero("personal_km", fila.personalKm);
        numero("referencia_km", fila.referenciaKm);
        numero("efecto_km", fila.efectoKm);
        salida += '}';
    }
    salida += ']';
    return numero.Escribibles();
}

[[nodiscard]] bool AnadirKilometraje(std::string& salida, const Analisis& analisis) {
    NumerosJson numero(salida);
    AnadirMiembro(salida, "kilometraje");
    salida += '{';
    numero("actual", analisis.kmActual, true);
    AnadirMiembro(salida, "puntos");
    salida += '[';
    for (const PuntoKilometraje& punto : analisis.kilometraje) {
        salida += &punto == &analisis.kilometraje.front() ? "{" : ", {";
        numero("km", punto.km, true);
        numero("personal_anual", punto.personalAnual);
        numero("referencia_anual", punto.referenciaAnual);
        numero("personal_km", punto.personalKm);
        numero("referencia_km", punto.referenciaKm);
        salida += '}';
    }
    salida += "]}";
    return numero.Escribibles();
}

[[nodiscard]] bool AnadirSensibilidad(std::string& salida, const Analisis& analisis) {
    NumerosJson numero(salida);
    AnadirMiembro(salida, "sensibilidad");
    salida += '[';
    for (const EntradaSensibilidad& entrada : analisis.sensibilidad) {
        salida += &entrada == &analisis.sensibilidad.front() ? "{" : ", {";
        AnadirMiembroCadena(salida, "campo", NombreCampo(entrada.campo), true);
        AnadirMiembroCadena(salida, "concepto", entrada.concepto);
        numero("menos", entrada.menos);
        numero("mas", entrada.mas);
        salida += '}';
    }
    salida += ']';
    return numero.Escribibles();
}

[[nodiscard]] bool AnadirEquilibrio(std::string& salida, double tarifa, const Equilibrio& equilibrio) {
    NumerosJson numero(salida);
    AnadirMiembro(salida, "equilibrio");
    salida += '{';
    numero("tarifa", tarifa, true);
    numero("km", equilibrio.km);
    salida += '}';
    return numero.Escribibles();
}

} // namespace

std::string AnadirAnalisisJson(std::string& salida, const Calculo& calculo, std::optional<double> tarifa) {
    const ResultadoAnalisis resultado = Analizar(calculo, tarifa);
    if (!resultado.analisis) {
        return MensajeAnalisis(resultado.fallo, FormatoEspanol());
    }
    const Analisis& analisis = *resultado.analisis;
    // The break-even can fail although the rest of the analysis succeeded. That refuses the whole
    // entry, instead of leaving out one member.
    if (analisis.tarifa && analisis.tarifa->equilibrio.fallo != FalloAnalisis::Ninguno) {
        return MensajeAnalisis(analisis.tarifa->equilibrio.fallo, FormatoEspanol());
    }
    // A helper may already have appended part of its section when it reports a refused number, so
    // the text is gathered here and dropped on failure. The && chain also fixes the order of the
    // members and stops at the first refusal.
    std::string miembros;
    if (!(AnadirComparacion(miembros, analisis) && AnadirKilometraje(miembros, analisis) &&
          (!analisis.tarifa || AnadirEquilibrio(miembros, analisis.tarifa->tarifa, analisis.tarifa->equilibrio)) &&
          AnadirSensibilidad(miembros, analisis))) {
        return std::string(kMensajeCifraNoFinita);
    }
    salida += miembros;
    return {};
}

} // namespace quilmer
