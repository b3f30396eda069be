// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xlsx_library.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "files/xlsx_export.h"

namespace orario {

namespace {

[[noreturn]] void unusable(const std::string& what) {
  throw WorkbookFailure("Workbook error: " + what, "XlsxLibrary",
                        "orario: la libreria dei fogli di calcolo " ORARIO_XLSXWRITER_SONAME
                        " non si è potuta caricare (" + what + ")");
}

}  // namespace

XlsxLibrary::XlsxLibrary() {
  // Never unloaded: the libraries it brings may leave handlers for the exit.
  handle_ = dlopen(ORARIO_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) {
    const char* said = dlerror();
    unusable(said != nullptr ? said : ORARIO_XLSXWRITER_SONAME);
  }
  // The names the header declares are the library's own: their types come from it.
  const auto find = [this](auto& pointer, const char* name) {
    void* found = dlsym(handle_, name);
    if (found == nullptr) {
      dlclose(handle_);
      unusable(std::string(name) + " missing");
    }
    pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(found);
  };
#define ORARIO_XLSX_FIND(name) find(name, #name);
  ORARIO_XLSX_FUNCTIONS(ORARIO_XLSX_FIND)
#undef ORARIO_XLSX_FIND
}

XlsxLibrary::~XlsxLibrary() { dlclose(handle_); }

}  // namespace orario
