#pragma once

#include <cstdint>

namespace quilmer {

// A date and time of day, to the second. The zero date (1899-12-30 00:00:00) is the state before any load.
struct Fecha {
    int anio = 1899;
    int mes = 12;
    int dia = 30;
    int hora = 0;
    int minuto = 0;
    int segundo = 0;

    bool EsMedianoche() const { return hora == 0 && minuto == 0 && segundo == 0; }
    bool operator==(const Fecha&) const = default;
};

// The local date and time now, to the second.
Fecha AhoraLocal();
// The local date and time of `segundos` since 1970 (UTC).
Fecha FechaLocal(std::int64_t segundos);

} // namespace quilmer
