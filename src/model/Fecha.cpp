#include "Fecha.h"

#include <ctime>

namespace quilmer {

Fecha AhoraLocal() {
    const std::time_t ahora = std::time(nullptr);
    std::tm partes{};
    localtime_r(&ahora, &partes);
    return Fecha{partes.tm_year + 1900, partes.tm_mon + 1, partes.tm_mday,
                 partes.tm_hour,        partes.tm_min,     partes.tm_sec};
}

} // namespace quilmer
