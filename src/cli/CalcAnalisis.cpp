#include "CalcAnalisis.h"

#include "Json.h"
#include "analysis/Analisis.h"

namespace quilmer {

namespace {

// One member: `, "nombre": ` before the value, or without the comma for the first of an object.
void Miembro(std::string& salida, std::string_view nombre, bool primero = false) {
    salida += primero ? "\"" : ", \"";
    salida += nombre;
    salida += "\": ";
}

// A number member; null for an empty figure.
void Numero(std::string& salida, std::string_view nombre, const std::optional<double>& x, bool primero = false) {
    Miembro(salida, nombre, primero);
    if (x) {
        AnadirNumero(salida, *x);
    } else {
        salida += "null";
    }
}

void Cadena(std::string& salida, std::string_view nombre, std::string_view texto, bool primero = false) {
    Miembro(salida, nombre, primero);
    AnadirCadenaJson(salida, texto);
}

void AnadirComparacion(std::string& salida, const Analisis& analisis) {
    Miembro(salida, "comparacion");
    salida += '[';
    for (const FilaComparacion& fila : analisis.comparacion) {
        salida += &fila == &analisis.comparacion.front() ? "{" : ", {";
        Cadena(salida, "concepto", fila.concepto, true);
        Numero(salida, "personal", fila.personal);
        Numero(salida, "referencia", fila.referencia);
        Numero(salida, "diferencia", fila.diferencia);
        Numero(salida, "personal_km", fila.personalKm);
        Numero(salida, "referencia_km", fila.referenciaKm);
        Numero(salida, "efecto_km", fila.efectoKm);
        salida += '}';
    }
    salida += ']';
}

void AnadirKilometraje(std::string& salida, const Analisis& analisis) {
    Miembro(salida, "kilometraje");
    salida += '{';
    Numero(salida, "actual", analisis.kmActual, true);
    Miembro(salida, "puntos");
    salida += '[';
    for (const PuntoKilometraje& punto : analisis.kilometraje) {
        salida += &punto == &analisis.kilometraje.front() ? "{" : ", {";
        Numero(salida, "km", punto.km, true);
        Numero(salida, "personal_anual", punto.personalAnual);
        Numero(salida, "referencia_anual", punto.referenciaAnual);
        Numero(salida, "personal_km", punto.personalKm);
        Numero(salida, "referencia_km", punto.referenciaKm);
        salida += '}';
    }
    salida += "]}";
}

void AnadirSensibilidad(std::string& salida, const Analisis& analisis) {
    Miembro(salida, "sensibilidad");
    salida += '[';
    for (const EntradaSensibilidad& entrada : analisis.sensibilidad) {
        salida += &entrada == &analisis.sensibilidad.front() ? "{" : ", {";
        Cadena(salida, "campo", NombreCampo(entrada.campo), true);
        Cadena(salida, "concepto", entrada.concepto);
        Numero(salida, "menos", entrada.menos);
        Numero(salida, "mas", entrada.mas);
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
        Miembro(salida, "equilibrio");
        salida += '{';
        Numero(salida, "tarifa", *tarifa, true);
        Numero(salida, "km", equilibrio->km);
        salida += '}';
    }
    AnadirSensibilidad(salida, *analisis);
    return true;
}

} // namespace quilmer
