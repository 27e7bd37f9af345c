#pragma once

#include <string>
#include <vector>

namespace quilmer {

// quilmer-calc run in-process: its exit status and what it wrote.
struct Ejecucion {
    int estado;
    std::string out;
    std::string err;
};
Ejecucion Ejecutar(std::vector<std::string> args);

// A word for the shell, between single quotes.
std::string EntreComillasDeShell(const std::string& texto);

// What a shell command writes on standard output, and its exit status (-1 when it did not exit).
struct SalidaOrden {
    int estado;
    std::string salida;
};
SalidaOrden EjecutarOrden(const std::string& orden);

} // namespace quilmer
