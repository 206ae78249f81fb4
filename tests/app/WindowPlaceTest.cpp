// Fitting the main window's stored place to the screen.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/StatusText.h"
#include "app/WindowPlace.h"
#include "support/TempFolder.h"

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

TEST(WindowPlace, AGridWindowShowsEveryRowUpToTheWorkspace) {
  GridWindowMetrics m;
  m.rowCount = 92;
  m.rowHeight = 20;
  m.chromeHeight = 150;
  m.nameColumnWidth = 210;
  m.valueColumnWidth = 250;
  m.chromeWidth = 40;
  m.minWidth = 480;
  // A tall workspace shows all 92 rows; a short one gives its whole height.
  EXPECT_EQ(GridWindowSize(m, {1920, 2000}), (WindowSize{500, 150 + 92 * 20}));
  EXPECT_EQ(GridWindowSize(m, {1280, 900}), (WindowSize{500, 900}));
  // The buttons' width wins over narrow columns; a narrow screen bounds both.
  m.nameColumnWidth = 50;
  EXPECT_EQ(GridWindowSize(m, {1920, 2000}).width, 480);
  EXPECT_EQ(GridWindowSize(m, {300, 2000}).width, 300);
  // No workspace known: the wanted size as it is.
  m.rowCount = 3;
  EXPECT_EQ(GridWindowSize(m, {}), (WindowSize{480, 210}));
  EXPECT_LT(CompactRowHeight(16), 30);
}

TEST(WindowPlace, TheLayoutFileKeepsAPlacePerWindowClass) {
  testing::TempFolder dir;
  WindowLayout layout(WindowLayout::PathIn(dir.Folder()));
  EXPECT_EQ(layout.Place("TLeversF"), std::nullopt);  // no file yet
  layout.Remember("TLeversF", {-10, 20, 640, 480});
  layout.Remember("TIshF", {5, 6, 300, 200});
  layout.Remember("TLeversF", {11, 22, 333, 444});  // replaces, keeps the other
  layout.Remember("TIshF", {0, 0, 0, 10});          // no size: not kept
  EXPECT_EQ(WindowLayout(layout.Path()).Place("TLeversF"), (WindowRect{11, 22, 333, 444}));
  EXPECT_EQ(WindowLayout(layout.Path()).Place("TIshF"), (WindowRect{5, 6, 300, 200}));
  EXPECT_EQ(layout.Place("TOtherF"), std::nullopt);
}

TEST(StatusText, NumbersCountsAndDurationsReadTheRussianWay) {
  struct Case {
    std::int64_t n;
    const char* grouped;
    const char* records;
  };
  const Case cases[] = {
      {0, "0", "0 записей"},          {1, "1", "1 запись"},         {3, "3", "3 записи"},
      {11, "11", "11 записей"},       {12, "12", "12 записей"},     {21, "21", "21 запись"},
      {104, "104", "104 записи"},     {111, "111", "111 записей"},  {1000, "1 000", "1 000 записей"},
      {20400, "20 400", "20 400 записей"}, {1234567, "1 234 567", "1 234 567 записей"},
      {-1234, "-1 234", "-1 234 записи"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroupedNumber(c.n), c.grouped);
    EXPECT_EQ(RecordsText(c.n), c.records);
  }
  EXPECT_EQ(GroupedNumber(INT64_MIN), "-9 223 372 036 854 775 808");
  EXPECT_EQ(DatabasesText(8), "8 баз");
  EXPECT_EQ(DatabasesText(2), "2 базы");

  using std::chrono::milliseconds;
  EXPECT_EQ(DurationText(milliseconds(0)), "0,0 с");
  EXPECT_EQ(DurationText(milliseconds(1949)), "1,9 с");
  EXPECT_EQ(DurationText(milliseconds(1950)), "2,0 с");
  EXPECT_EQ(DurationText(milliseconds(59949)), "59,9 с");
  EXPECT_EQ(DurationText(milliseconds(59960)), "1 мин 00 с");
  EXPECT_EQ(DurationText(milliseconds(125400)), "2 мин 05 с");
  EXPECT_EQ(DurationText(milliseconds(-5)), "0,0 с");

  EXPECT_EQ(OperationStatus("Полная распаковка", true, 8, 20400, milliseconds(1900)),
            "Полная распаковка: 8 баз, 20 400 записей, 1,9 с");
  EXPECT_EQ(OperationStatus("Полная распаковка", false, 8, 20400, milliseconds(300)),
            "Полная распаковка не завершена, 0,3 с");
  EXPECT_EQ(NamedOperationStatus("Запаковка архива", true, "texts.res", milliseconds(2400)),
            "Запаковка архива: texts.res, 2,4 с");
  EXPECT_EQ(SavedStatus("0000003.zap"), "Сохранено: 0000003.zap");
  EXPECT_EQ(CreatedStatus("0000012.zap"), "Создана запись 0000012.zap");
}

}  // namespace
}  // namespace didevu
