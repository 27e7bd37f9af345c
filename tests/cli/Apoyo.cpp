/*
 * Runs the calculator inside the test process with its streams captured, or a whole command
 * through the shell, keeping its standard output and exit status.
 */
#include "Apoyo.h"

#include "Calc.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace quilmer {

Ejecucion Ejecutar(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int estado = EjecutarCalc(args, out, err);
    return {estado, out.str(), err.str()};
}

std::string EntreComillasDeShell(const std::string& texto) {
    std::string resultado = "'";
    for (const char c : texto) {
        // A single quote can't be escaped between single quotes, so the quoting is closed, an
        // escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
        resultado += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return resultado + "'";
}

SalidaOrden EjecutarOrden(const std::string& orden) {
    FILE* tuberia = popen(orden.c_str(), "r");
    if (tuberia == nullptr) {
        return {-1, {}};
    }
    std::string salida;
    std::array<char, 4096> bloque{};
    for (std::size_t leidos; (leidos = std::fread(bloque.data(), 1, bloque.size(), tuberia)) > 0;) {
        salida.append(bloque.data(), leidos);
    }
    const int estado = pclose(tuberia);
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, salida};
}

} // namespace quilmer
