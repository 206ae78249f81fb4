// Fitting the main window's stored place to the screen.
#include <gtest/gtest.h>

#include "app/WindowPlace.h"

namespace didevu {
namespace {

TEST(WindowPlace, AStoredPlaceIsFittedIntoTheAvailableArea) {
  const WindowRect screen{0, 0, 1280, 900};
  struct Case {
    WindowRect stored;
    WindowRect fitted;
  };
  const Case cases[] = {
      {{38, 21, 800, 600}, {38, 21, 800, 600}},        // fits: kept
      {{38, 21, 1770, 930}, {0, 0, 1280, 900}},        // a larger screen's place
      {{900, 700, 800, 600}, {480, 300, 800, 600}},    // moved back onto the screen
      {{-50, -20, 400, 300}, {0, 0, 400, 300}},
      {{10, 10, 0, -5}, {10, 10, 1, 1}},               // a broken size
  };
  for (const Case& c : cases) EXPECT_EQ(FitToScreen(c.stored, screen), c.fitted) << c.stored.width;
  // A screen that does not start at the origin, and no screen at all.
  EXPECT_EQ(FitToScreen({0, 0, 2000, 500}, {1280, 24, 1024, 744}), (WindowRect{1280, 24, 1024, 500}));
  EXPECT_EQ(FitToScreen({5, 6, 7000, 8}, {}), (WindowRect{5, 6, 7000, 8}));
}

}  // namespace
}  // namespace didevu
