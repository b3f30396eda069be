#pragma once

#include <string>

#include "app/program.h"

namespace orario {

// The line standard error adds, after the error report, when the editor
// found no CORSI.INP to start from; "" after any other end.
std::string adviceAfter(const RunResult& result);

}  // namespace orario
