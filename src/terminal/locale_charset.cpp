// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/locale_charset.h"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cuchar>
#include <cwchar>

namespace orario {

// Both functions ask the C library about the current LC_CTYPE locale, so their answers follow the
// last setlocale.
bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::string inLocaleCharset(char32_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::c32rtomb(bytes, character, &state);
  // An unencodable character gives -1, which as a length would read far past the buffer.
  if (length == static_cast<std::size_t>(-1)) return {};
  return std::string(bytes, length);
}

}  // namespace orario
