#pragma once

#include <ostream>
#include <span>
#include <string>

namespace quilmer {

// quilmer-calc [--json | --csv | --csv-es | --xlsx LIBRO] FILE...: `args` are the arguments after the program name.
// Returns the exit status: 0 every file computed, 1 at least one failed, 2 a usage error.
int EjecutarCalc(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace quilmer
