#include "CalcAnalisis.h"

#include "Json.h"
#include "analysis/Analisis.h"

namespace quilmer {

namespace {

void AnadirComparacion(std::string& salida, const Analisis& analisis) {
    AnadirMiembro(salida, "comparacion");
    salida += '[';
    for (const FilaComparacion& fila : analisis.comparacion) {
        salida += &fila == &analisis.comparacion.front() ? "{" : ", {";
        AnadirMiembroCadena(salida, "concepto", fila.concepto, true);
        AnadirMiembroNumero(salida, "personal", fila.personal);
        AnadirMiembroNumero(salida, "referencia", fila.referencia);
        AnadirMiembroNumero(salida, "diferencia", fila.diferencia);
        AnadirMiembroNumero(salida, "personal_km", fila.personalKm);
        AnadirMiembroNumero(salida, "referencia_km", fila.referenciaKm);
        AnadirMiembroNumero(salida, "efecto_km", fila.efectoKm);
        salida += '}';
    }
    salida += ']';
}

void AnadirKilometraje(std::string& salida, const Analisis& analisis) {
    AnadirMiembro(salida, "kilometraje");
    salida += '{';
    AnadirMiembroNumero(salida, "actual", analisis.kmActual, true);
    AnadirMiembro(salida, "puntos");
    salida += '[';
    for (const PuntoKilometraje& punto : analisis.kilometraje) {
        salida += &punto == &analisis.kilometraje.front() ? "{" : ", {";
        AnadirMiembroNumero(salida, "km", punto.km, true);
        AnadirMiembroNumero(salida, "personal_anual", punto.personalAnual);
        AnadirMiembroNumero(salida, "referencia_anual", punto.referenciaAnual);
        AnadirMiembroNumero(salida, "personal_km", punto.personalKm);
        AnadirMiembroNumero(salida, "referencia_km", punto.referenciaKm);
        salida += '}';
    }
    salida += "]}";
}

void AnadirSensibilidad(std::string& salida, const Analisis& analisis) {
    AnadirMiembro(salida, "sensibilidad");
    salida += '[';
    for (const EntradaSensibilidad& entrada : analisis.sensibilidad) {
        salida += &entrada == &analisis.sensibilidad.front() ? "{" : ", {";
        AnadirMiembroCadena(salida, "campo", NombreCampo(entrada.campo), true);
        AnadirMiembroCadena(salida, "concepto", entrada.concepto);
        AnadirMiembroNumero(salida, "menos", entrada.menos);
        AnadirMiembroNumero(salida, "mas", entrada.mas);
        salida += '}';
    }
    salida += ']';
}

} // namespace

bool AnadirAnalisisJson(std::string& salida, const Calculo& calculo, std::optional<double> tarifa) {
    const std::optional<Analisis> analisis = Analizar(calculo);
    if (!analisis) {
        return false;
    }
    std::optional<Equilibrio> equilibrio;
    if (tarifa) {
        equilibrio = KmEquilibrio(calculo, *tarifa);
        if (!equilibrio->calculado) {
            return false;
        }
    }
    AnadirComparacion(salida, *analisis);
    AnadirKilometraje(salida, *analisis);
    if (equilibrio) {
        AnadirMiembro(salida, "equilibrio");
        salida += '{';
        AnadirMiembroNumero(salida, "tarifa", *tarifa, true);
        AnadirMiembroNumero(salida, "km", equilibrio->km);
        salida += '}';
    }
    AnadirSensibilidad(salida, *analisis);
    return true;
}

} // namespace quilmer
