// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminfo_lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "terminal/output_capabilities.h"
#include "terminfo_tables.h"

// Last: it defines a macro for every capability name.
#include <term.h>

namespace orario {
namespace {

// The terminfo library's entries read through the lookup match what
// infocmp shows for the same terminals.
TEST(SystemTerminfo, ReadsTheEntryTheLibraryLoaded) {
  for (const testing::TerminfoTable* table : {&testing::xterm256Colour(), &testing::vt220()}) {
    int error = 0;
    ASSERT_EQ(setupterm(table->name.c_str(), STDOUT_FILENO, &error), 0) << table->name;
    const OutputCapabilities system = outputCapabilities(systemTerminfo());
    const OutputCapabilities literal = testing::capabilitiesOf(*table);
    EXPECT_EQ(system.cup, literal.cup) << table->name;
    EXPECT_EQ(system.setaf, literal.setaf) << table->name;
    EXPECT_EQ(system.smacs, literal.smacs) << table->name;
    EXPECT_EQ(system.acsc, literal.acsc) << table->name;
    EXPECT_EQ(system.hpa, literal.hpa) << table->name;
    EXPECT_EQ(system.colors, literal.colors) << table->name;
    EXPECT_EQ(system.eraseInBackground, literal.eraseInBackground) << table->name;
    EXPECT_EQ(system.lateWrap, literal.lateWrap) << table->name;
    // A number asked as a string, and a name that is none.
    EXPECT_EQ(systemTerminfo().string("colors"), nullptr);
    EXPECT_EQ(systemTerminfo().number("nonesuch"), -1);
    del_curterm(cur_term);
  }
}

}  // namespace
}  // namespace orario
