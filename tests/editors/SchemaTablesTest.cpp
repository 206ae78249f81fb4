// One walk over every schema table and the window table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/SectionEditorMenu.h"
#include "editors/EditorWindows.h"
#include "editors/RowKinds.h"

namespace didevu {
namespace {

// The button rows each written section must have.
const std::map<std::pair<std::string_view, int>, std::set<int>> kButtonRows{
    {{"prints", 1}, {}}, {{"prints", 2}, {}},  {{"prints", 3}, {}},
    {{"levers", 1}, {6}}, {{"units", 1}, {}}, {{"units", 2}, {2}},
    {{"items", 1}, {19}}, {{"items", 2}, {5, 18, 29, 30}}, {{"items", 3}, {5, 37, 38}},
    {{"items", 4}, {3, 5, 20, 22, 23}}, {{"items", 5}, {3, 5}}, {{"items", 6}, {3, 5}},
    {{"spells", 1}, {5}}, {{"spells", 2}, {4}}, {{"spells", 3}, {}},
    {{"spells", 4}, {}}, {{"spells", 5}, {}},
    // acks.db: every row but the name is a sound list with its button.
    {{"acks", 1}, {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                   20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}},
    {{"acks", 2}, {2, 3, 4, 5, 6}}, {{"acks", 3}, {2, 3}},
    {{"units", 3}, {19, 58}},
    {{"units", 4}, {2}},
    {{"perks", 1}, {}},
    {{"perks", 2}, {7}},
    {{"quests", 1}, {3, 8}},
    {{"quests", 2}, {2}},
};

// AllSchemas must not be empty, or the loop below would check nothing.
TEST(SchemaTables, EverySchemaIsConsistent) {
  ASSERT_FALSE(AllSchemas().empty());
  for (const SectionSchema* schema : AllSchemas()) {
    SCOPED_TRACE(std::string(schema->caption));
    // The window table entry is found by folder and section. It must exist, and its caption and
    // grid size must match the schema.
    const SectionInfo* info = nullptr;
    for (const auto& s : Sections())
      if (s.dbFolder == schema->dbFolder && s.section == schema->section) info = &s;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->caption, schema->caption);
    EXPECT_EQ(static_cast<int>(schema->rows.size()), info->rows);
    EXPECT_EQ(FindSchema(schema->dbFolder, schema->section), schema);

    // Row 1 is the mask: field 1, whole, a text.
    ASSERT_FALSE(schema->rows.empty());
    EXPECT_EQ(schema->rows[0].field, 1);
    EXPECT_EQ(schema->rows[0].part.type, PartType::Whole);
    EXPECT_EQ(schema->rows[0].kind, RowKind::Text);
    // A nonzero recordFields must equal the highest field any row uses.
    if (schema->recordFields) { EXPECT_EQ(HighestField(*schema), schema->recordFields); }

    std::set<std::string_view> names;
    std::set<int> buttons;
    std::map<int, std::vector<const RowSpec*>> byField;
    for (std::size_t i = 0; i < schema->rows.size(); ++i) {
      const RowSpec& row = schema->rows[i];
      SCOPED_TRACE("row " + std::to_string(i + 1));
      EXPECT_FALSE(row.name.empty());
      // Grid names must not repeat within a schema.
      EXPECT_TRUE(names.insert(row.name).second) << "grid names repeat";
      EXPECT_GE(row.field, 1);
      // The button flag and a button kind must agree both ways.
      EXPECT_EQ(row.button, IsButtonKind(row.kind)) << "a button row needs a button kind";
      // Button rows are kept as 1-based row numbers so they can be compared with kButtonRows.
      if (row.button) buttons.insert(static_cast<int>(i) + 1);
      // other is a 1-based row number within this schema.
      if (row.other) {
        EXPECT_GE(row.other, 1);
        EXPECT_LE(row.other, static_cast<int>(schema->rows.size()));
      }
      if (row.kind == RowKind::Choice) { EXPECT_FALSE(row.list.empty()); }
      if (row.kind == RowKind::Code4) {
        EXPECT_TRUE(row.width == 1 || row.width == 4);
        EXPECT_FALSE(row.message.empty());
      }
      // Rows are grouped by field so each field's layout can be checked as a whole.
      byField[row.field].push_back(&row);
    }
    // A schema missing from kButtonRows stops here rather than passing unchecked.
    auto expected = kButtonRows.find({schema->dbFolder, schema->section});
    ASSERT_NE(expected, kButtonRows.end()) << "add the section's button rows to this test";
    EXPECT_EQ(buttons, expected->second);

    // Fields are numbered 1..N without a gap.
    int n = 0;
    // The map walks fields in ascending order. Fields {1,2,4} would fail at 4, where 3 is
    // expected.
    for (const auto& [field, rows] : byField) EXPECT_EQ(field, ++n);

    for (const auto& [field, rows] : byField) {
      SCOPED_TRACE("field " + std::to_string(field));
      // The first row sets the field's part type. The checks below require the field's other rows
      // to agree with it.
      const PartType type = rows.front()->part.type;
      if (type == PartType::Whole) {
        EXPECT_EQ(rows.size(), 1u) << "a whole field belongs to one row";
        continue;
      }
      if (type == PartType::Element) {
        std::set<int> indexes;
        for (const RowSpec* r : rows) {
          EXPECT_EQ(r->part.type, PartType::Element);
          EXPECT_TRUE(indexes.insert(r->part.index).second);
        }
        // A set of 1..N has 1 first and N last with N members. {1,2,3} passes, while {1,3} fails
        // because 3 is not the size, 2.
        EXPECT_EQ(*indexes.begin(), 1);
        EXPECT_EQ(*indexes.rbegin(), static_cast<int>(indexes.size()));
        continue;
      }
      // Bytes (and at most one tail after them): no overlapping ranges.
      std::vector<std::pair<int, int>> ranges;
      int tails = 0, fixedEnd = 0, tailAt = -1;
      for (const RowSpec* r : rows) {
        // Apart from Whole and Element, a field may only mix Bytes and Tail parts.
        ASSERT_TRUE(r->part.type == PartType::Bytes || r->part.type == PartType::Tail);
        if (r->part.type == PartType::Tail) {
          ++tails;
          tailAt = r->part.offset;
          continue;
        }
        EXPECT_GT(r->part.size, 0);
        ranges.emplace_back(r->part.offset, r->part.offset + r->part.size);
        fixedEnd = std::max(fixedEnd, r->part.offset + r->part.size);
      }
      // Ranges are half-open after sorting, so [0,4) and [4,8) may touch but not overlap.
      std::sort(ranges.begin(), ranges.end());
      for (std::size_t i = 1; i < ranges.size(); ++i)
        EXPECT_LE(ranges[i - 1].second, ranges[i].first) << "byte ranges overlap";
      EXPECT_LE(tails, 1);
      // The tail must start where the furthest fixed range ends. If the bytes end at 16, the tail
      // sits at 16.
      if (tails) { EXPECT_EQ(tailAt, fixedEnd) << "a tail follows the fixed bytes at once"; }
    }
  }
}

// The window and section counts are fixed here, so adding or removing a window must update this
// test.
TEST(SchemaTables, TheFortySevenWindows) {
  const auto windows = EditorWindows();
  ASSERT_EQ(windows.size(), 47u);
  ASSERT_EQ(Sections().size(), 26u);
  std::set<std::string_view> classes, menus;
  int multi = 0;
  for (const auto& w : windows) {
    // Window classes and menu items must each be unique across the table.
    EXPECT_TRUE(classes.insert(w.windowClass).second);
    EXPECT_TRUE(menus.insert(w.menuItem).second);
    if (w.set == DatabaseSet::Multi) ++multi;
    // Looking a window up by class, or by folder, section and set, must return this very entry.
    EXPECT_EQ(FindEditorWindow(w.windowClass), &w);
    const SectionInfo& s = SectionOf(w);
    EXPECT_EQ(FindEditorWindow(s.dbFolder, s.section, w.set), &w);
    // The main window's menu speaks of the same classes and items.
    const SectionEditorMenuItem* item = FindSectionEditorByClass(w.windowClass);
    ASSERT_NE(item, nullptr) << w.windowClass;
    EXPECT_EQ(item->menuItem, w.menuItem);
    EXPECT_EQ(item->set, w.set);
    // Quests and acks have no multi window.
    if (s.dbFolder == "quests" || s.dbFolder == "acks") { EXPECT_EQ(w.set, DatabaseSet::Single); }
  }
  EXPECT_EQ(multi, 21);
  // Captions combine the section caption with the set's tag, as these two examples show.
  EXPECT_EQ(WindowCaption(*FindEditorWindow("TSinglItemsIdbR2F")), "Items.idb : Weapons (SINGL)");
  EXPECT_EQ(WindowCaption(*FindEditorWindow("TLmpLeversF")), "Levers.ldb (LMP)");
  EXPECT_EQ(SchemaOf(*FindEditorWindow("TUnitsUdbR2F")), FindSchema("units", 2));
  EXPECT_EQ(SchemaOf(*FindEditorWindow("TSinglAcksDbR1F")), FindSchema("acks", 1));
}

// Every section has its schema, with the caption and grid size the window
// table gives, so every window of the main menu has an editor.
TEST(SchemaTables, EverySectionHasItsSchema) {
  const auto schemas = AllSchemas();
  // Schemas come in the same order as Sections, so index i pairs them.
  ASSERT_EQ(schemas.size(), Sections().size());
  for (std::size_t i = 0; i < schemas.size(); ++i) {
    const SectionInfo& s = Sections()[i];
    SCOPED_TRACE(s.caption);
    EXPECT_EQ(schemas[i], FindSchema(s.dbFolder, s.section));
    EXPECT_EQ(schemas[i]->caption, s.caption);
    EXPECT_EQ(static_cast<int>(schemas[i]->rows.size()), s.rows);
  }
  // Every window, single or multi, must resolve to a schema.
  for (const auto& w : EditorWindows()) EXPECT_NE(SchemaOf(w), nullptr) << w.windowClass;
}

}  // namespace
}  // namespace didevu
