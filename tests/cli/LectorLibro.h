#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quilmer {

// A workbook read as a spreadsheet reads it: each part out of the zip by unzip, each part parsed by
// libxml2. Nothing of the writer's own code is used to read back what it wrote.

// The bytes of a member of the archive, as unzip gives them.
std::string MiembroZip(const std::filesystem::path& archivo, const std::string& miembro);

struct Celda {
    char tipo = 0;       // 'n' number, 's' text
    std::string valor;   // the text as XML gives it (the "_x0001_" escapes undone), or the number as written
    std::string formato; // the number format's code, empty for the general one
    double Numero() const;
};

struct HojaLeida {
    std::map<std::string, Celda> celdas;      // by reference, "A1"
    std::map<int, double> anchos;             // column (from 0) → width
    std::map<std::string, std::string> panel; // the attributes of the frozen pane, if any
    const Celda* En(const std::string& referencia) const;
};

// The sheets' names, in order.
std::vector<std::string> NombresHojas(const std::filesystem::path& libro);

// Worksheet `numero` (from 1) with the number format of each cell.
HojaLeida LeerHoja(const std::filesystem::path& libro, int numero);

} // namespace quilmer
