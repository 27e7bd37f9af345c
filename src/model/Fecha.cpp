/*
 * Breaks seconds since 1970 into local calendar fields.
 */
#include "Fecha.h"

#include <ctime>

namespace quilmer {

Fecha AhoraLocal() {
    return FechaLocal(std::time(nullptr));
}

Fecha FechaLocal(std::int64_t segundos) {
    const auto momento = static_cast<std::time_t>(segundos);
    std::tm partes{};
    localtime_r(&momento, &partes);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and 1.
    return Fecha{partes.tm_year + 1900, partes.tm_mon + 1, partes.tm_mday,
                 partes.tm_hour,        partes.tm_min,     partes.tm_sec};
}

} // namespace quilmer
