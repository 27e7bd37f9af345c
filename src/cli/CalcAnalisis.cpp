#include "CalcAnalisis.h"

#include "CifrasSalida.h"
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

// A number member; null for an empty figure. False for one that may not be written.
[[nodiscard]] bool Numero(std::string& salida, std::string_view nombre, const std::optional<double>& x,
                          bool primero = false) {
    Miembro(salida, nombre, primero);
    if (!x) {
        salida += "null";
        return true;
    }
    return AnadirNumero(salida, *x);
}

void Cadena(std::string& salida, std::string_view nombre, std::string_view texto, bool primero = false) {
    Miembro(salida, nombre, primero);
    AnadirCadenaJson(salida, texto);
}

[[nodiscard]] bool AnadirComparacion(std::string& salida, const Analisis& analisis) {
    Miembro(salida, "comparacion");
    salida += '[';
    for (const FilaComparacion& fila : analisis.comparacion) {
        salida += &fila == &analisis.comparacion.front() ? "{" : ", {";
        Cadena(salida, "concepto", fila.concepto, true);
        if (!(Numero(salida, "personal", fila.personal) && Numero(salida, "referencia", fila.referencia) &&
              Numero(salida, "diferencia", fila.diferencia) && Numero(salida, "personal_km", fila.personalKm) &&
              Numero(salida, "referencia_km", fila.referenciaKm) && Numero(salida, "efecto_km", fila.efectoKm))) {
            return false;
        }
        salida += '}';
    }
    salida += ']';
    return true;
}

[[nodiscard]] bool AnadirKilometraje(std::string& salida, const Analisis& analisis) {
    Miembro(salida, "kilometraje");
    salida += '{';
    if (!Numero(salida, "actual", analisis.kmActual, true)) {
        return false;
    }
    Miembro(salida, "puntos");
    salida += '[';
    for (const PuntoKilometraje& punto : analisis.kilometraje) {
        salida += &punto == &analisis.kilometraje.front() ? "{" : ", {";
        if (!(Numero(salida, "km", punto.km, true) && Numero(salida, "personal_anual", punto.personalAnual) &&
              Numero(salida, "referencia_anual", punto.referenciaAnual) &&
              Numero(salida, "personal_km", punto.personalKm) && Numero(salida, "referencia_km", punto.referenciaKm))) {
            return false;
        }
        salida += '}';
    }
    salida += "]}";
    return true;
}

[[nodiscard]] bool AnadirSensibilidad(std::string& salida, const Analisis& analisis) {
    Miembro(salida, "sensibilidad");
    salida += '[';
    for (const EntradaSensibilidad& entrada : analisis.sensibilidad) {
        salida += &entrada == &analisis.sensibilidad.front() ? "{" : ", {";
        Cadena(salida, "campo", NombreCampo(entrada.campo), true);
        Cadena(salida, "concepto", entrada.concepto);
        if (!(Numero(salida, "menos", entrada.menos) && Numero(salida, "mas", entrada.mas))) {
            return false;
        }
        salida += '}';
    }
    salida += ']';
    return true;
}

[[nodiscard]] bool AnadirEquilibrio(std::string& salida, double tarifa, const Equilibrio& equilibrio) {
    Miembro(salida, "equilibrio");
    salida += '{';
    if (!(Numero(salida, "tarifa", tarifa, true) && Numero(salida, "km", equilibrio.km))) {
        return false;
    }
    salida += '}';
    return true;
}

} // namespace

std::string AnadirAnalisisJson(std::string& salida, const Calculo& calculo, std::optional<double> tarifa) {
    const ResultadoAnalisis resultado = Analizar(calculo);
    if (!resultado.analisis) {
        return MensajeAnalisis(resultado.fallo, FormatoEspanol());
    }
    const Analisis& analisis = *resultado.analisis;
    std::optional<Equilibrio> equilibrio;
    if (tarifa) {
        equilibrio = KmEquilibrio(calculo, *tarifa);
        if (equilibrio->fallo != FalloAnalisis::Ninguno) {
            return MensajeAnalisis(equilibrio->fallo, FormatoEspanol());
        }
    }
    std::string miembros;
    if (!(AnadirComparacion(miembros, analisis) && AnadirKilometraje(miembros, analisis) &&
          (!equilibrio || AnadirEquilibrio(miembros, *tarifa, *equilibrio)) &&
          AnadirSensibilidad(miembros, analisis))) {
        return std::string(kMensajeCifraNoFinita);
    }
    salida += miembros;
    return {};
}

} // namespace quilmer
