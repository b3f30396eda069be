// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/locale_charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace orario {
namespace {

// The helpers read whatever character type the process has; each case
// sets one and puts the one before back.
class InLocale {
 public:
  explicit InLocale(const char* name) : before_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~InLocale() { std::setlocale(LC_CTYPE, before_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

TEST(LocaleCharset, Utf8LocaleGivesUtf8) {
  const InLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  EXPECT_TRUE(localeIsUtf8());
  EXPECT_EQ(inLocaleCharset(U'\u2502'), "\xE2\x94\x82");
  EXPECT_EQ(inLocaleCharset(U'\u00E9'), "\xC3\xA9");
}

TEST(LocaleCharset, TheCLocaleHasOnlyAscii) {
  const InLocale locale("C");
  ASSERT_TRUE(locale.ok());
  EXPECT_FALSE(localeIsUtf8());
  EXPECT_EQ(inLocaleCharset(U'A'), "A");
  EXPECT_EQ(inLocaleCharset(U'\u2502'), "");
  EXPECT_EQ(inLocaleCharset(U'\u00E9'), "");
}

}  // namespace
}  // namespace orario
