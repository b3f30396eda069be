// SPDX-License-Identifier: GPL-3.0-or-later
// What the console remembers of what it sent: enough to send nothing when
// nothing changed, and everything after the terminal may show another thing.

#include "terminal/presented_screen.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

const CellPosition pointer{13, 41};

TEST(PresentedScreen, TheGridShowsOnlyAsSentWithItsPointer) {
  PresentedScreen shown;
  EXPECT_FALSE(shown.gridShows(0, std::nullopt)) << "nothing sent yet";
  EXPECT_FALSE(shown.gridShowsPointer(std::nullopt));
  shown.gridSent(7, pointer);
  EXPECT_TRUE(shown.gridShows(7, pointer));
  EXPECT_FALSE(shown.gridShows(8, pointer)) << "drawn since";
  EXPECT_FALSE(shown.gridShows(7, std::nullopt)) << "the pointer went";
  EXPECT_FALSE(shown.gridShows(7, CellPosition{13, 42})) << "the pointer moved";
  EXPECT_TRUE(shown.gridShowsPointer(pointer)) << "the pointer is where it shows, whatever was drawn";
  EXPECT_FALSE(shown.noticeShown());
}

TEST(PresentedScreen, TheNoticeReplacesTheGridAndAForgetBothOfThem) {
  PresentedScreen shown;
  shown.gridSent(3, std::nullopt);
  shown.noticeSent();
  EXPECT_TRUE(shown.noticeShown());
  EXPECT_FALSE(shown.gridShows(3, std::nullopt)) << "the notice is over the grid";
  shown.noticeGone();
  EXPECT_FALSE(shown.noticeShown());
  EXPECT_FALSE(shown.gridShows(3, std::nullopt)) << "the grid was not sent again";
  shown.gridSent(3, std::nullopt);
  EXPECT_TRUE(shown.gridShows(3, std::nullopt));

  shown.forget();  // a resize, a return from a stop
  EXPECT_FALSE(shown.gridShows(3, std::nullopt));
  shown.noticeSent();
  shown.forget();
  EXPECT_FALSE(shown.noticeShown());
}

}  // namespace
}  // namespace orario
