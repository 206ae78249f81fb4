// The generic section editor on small source trees: listing, create,
// delete, sort, mask rules, checks, templates, flags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "Fixture.h"
#include "core/FieldCodecs.h"
#include "editors/RowKinds.h"
#include "editors/SectionEditor.h"
#include "editors/Templates.h"
#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"
#include "core/Cp1251.h"
#include "platform/Collation.h"

namespace didevu {
namespace {

using test::F;
using test::I;
using test::Z;
using ::testing::ElementsAre;

// One phase field is element 1 a float, then elements 2 and 3 as ints. In the grid, rows 3 and 4
// of the first phase (and 6 and 7 of the second) show the stored ints divided by 15. For example,
// typing 20 stores 300.
std::string Phase(double opacity, std::int32_t life, std::int32_t fade) {
  return test::Element(1, F(opacity)) + test::Element(2, I(life)) + test::Element(3, I(fade));
}
// A print record is the mask as field 1 plus two phases as fields 2 and 3. That gives grid rows 1,
// 2–4 and 5–7.
std::string Print(const std::string& mask) {
  return test::Record({Z(mask), Phase(0.5, 150, 30), Phase(1, 15, 15)});
}

// A small section of our own to try the mask rules and a load correction.
constexpr RowSpec kMiniRows[] = {
    schema::Row("Name", 1, Whole(), RowKind::Text),
    schema::Row("Count", 2, Whole(), RowKind::Int32),
};
// A one-section schema in folder "mini", with a mask row and one Int32 row. The rule and
// correction vary per test.
SectionSchema MiniSchema(MaskRule rule, LoadCorrection correction = {}) {
  return SectionSchema{"Mini", "mini", 1, rule, kMiniRows, correction};
}
// A mini record: the mask, then n as field 2.
std::string Mini(const std::string& mask, std::int32_t n = 0) {
  return test::Record({Z(mask), I(n)});
}

class SectionEditorTest : public ::testing::Test {
 protected:
  // Opening again replaces editor_, destroying the previous editor. A null window class opens with
  // no window table entry.
  SectionEditor& Open(const SectionSchema& schema, const char* windowClass = nullptr) {
    editor_ = std::make_unique<SectionEditor>(
        schema, windowClass ? FindEditorWindow(windowClass) : nullptr, tree.settings, prompts,
        dialogs);
    // Each close report is kept so tests can check which window class was reported.
    editor_->onClosed = [this](std::string_view c) { closedReports.emplace_back(c); };
    return *editor_;
  }
  // The editor keeps a reference to its schema.
  SectionEditor& Open(SectionSchema&&, const char* = nullptr) = delete;
  // Opens the single-set prints window on the Blood Prints schema.
  SectionEditor& OpenPrints() { return Open(sections::kBloodPrints, "TSinglPrintsDbR1F"); }
  void Put(int k, const std::string& bytes) { tree.PutRecord("prints", 1, k, bytes); }
  void PutMini(int k, const std::string& bytes) { tree.PutRecord("mini", 1, k, bytes); }
  std::vector<std::string> Masks() const { return editor_->MaskiBoxItems(); }
  // Writes a template file into the templates folder of the given db, section 1.
  void Template(const std::string& name, const std::string& bytes, const std::string& db = "prints") {
    test::WriteAll(tree.Templates(db, 1) / (name + ".zap"), bytes);
  }

  test::TempTree tree;
  ScriptedPrompts prompts;
  // dialogs is built from settings and prompts, so those members must be declared before it.
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  // Declared after the tools it uses, so the editor is destroyed before them.
  std::unique_ptr<SectionEditor> editor_;
  std::vector<std::string> closedReports;
};

// Records 1, 2 and 4 exist. Listing stops at the missing 3, so 4 is not shown at first.
TEST_F(SectionEditorTest, ListingStopsAtTheFirstGapAndCreateFillsIt) {
  Put(1, Print("one"));
  Put(2, Print("two"));
  Put(4, Print("four"));
  Template("base", Print("base"));
  SectionEditor& e = OpenPrints();
  ASSERT_TRUE(e.FormShow());
  EXPECT_THAT(e.FilesBoxItems(), ElementsAre("0000001.zap", "0000002.zap"));
  EXPECT_THAT(Masks(), ElementsAre("one", "two"));
  // No record is chosen yet: no mask index, Save disabled, grid inactive.
  EXPECT_EQ(e.MaskiBoxIndex(), -1);
  EXPECT_FALSE(e.SaveEnabled());
  EXPECT_FALSE(e.TableActive());

  dialogs.texts = {"three"};
  dialogs.templateChoices = {"base"};
  // Create asks once for the mask, then takes the template. It fills number 3, after which record
  // 4 is listed too.
  ASSERT_TRUE(e.CreateButClick());
  EXPECT_THAT(dialogs.askedPrompts, ElementsAre(std::string(kNewMaskPrompt)));
  EXPECT_THAT(Masks(), ElementsAre("one", "two", "three", "four"));
  // The new record is the one loaded, even with record 4 listed after it.
  EXPECT_EQ(e.CurFile(), "0000003.zap");
  EXPECT_EQ(e.Row(1).value, "three");
  EXPECT_EQ(tree.RecordBytes("prints", 1, 3), Print("three"));
}

// A create that fails leaves the shown record, its file name and the list as
// they were, so the next Save writes where it wrote before.
TEST_F(SectionEditorTest, FailedCreateRestoresTheRecordShown) {
  // Each case prepares one way for create to fail and gives the last message expected.
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string message;
  };
  const std::string folder3 = (tree.Section("prints", 1) / "0000003.zap").string();
  const Case cases[] = {
      {"empty template", [this] { Template("base", ""); },
       std::string(kBadTemplateMessage) + (tree.Templates("prints", 1) / "base.zap").string()},
      {"template without fields", [this] { Template("base", test::Record(std::vector<std::string>{})); },
       std::string(kBadTemplateMessage) + (tree.Templates("prints", 1) / "base.zap").string()},
      {"record file cannot be written",
       [this] {
         Template("base", Print("base"));
         test::WriteAll(tree.Section("prints", 1) / "0000003.zap" / "keep", "x");
       },
       "Error, Saving" + folder3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both folders are cleared so each case starts from the same two records.
    std::filesystem::remove_all(tree.Section("prints", 1));
    std::filesystem::remove_all(tree.Templates("prints", 1));
    Put(1, Print("one"));
    Put(2, Print("two"));
    c.prepare();
    SectionEditor& e = OpenPrints();
    ASSERT_TRUE(e.FormShow());
    // Loads record 2 and leaves an unsaved edit. The later save shows the edit still lands in
    // record 2.
    e.FilesBoxClick(1);
    e.SetCell(2, "0,75");
    prompts.Reset();
    dialogs.texts = {"three"};
    dialogs.templateChoices = {"base"};
    EXPECT_FALSE(e.CreateButClick());
    EXPECT_EQ(prompts.Texts().back(), c.message);
    EXPECT_EQ(e.CurFile(), "0000002.zap");
    EXPECT_THAT(Masks(), ElementsAre("one", "two"));
    ASSERT_TRUE(e.SaveButClick());
    // Field 2's opacity is now 0.75, and the other values are unchanged.
    EXPECT_EQ(test::FieldOf(tree.RecordBytes("prints", 1, 2), 2), Phase(0.75, 150, 30));
    EXPECT_EQ(tree.RecordBytes("prints", 1, 1), Print("one"));
    // No record file 3 was left behind.
    EXPECT_FALSE(std::filesystem::is_regular_file(folder3));
  }
}

// A template whose extension differs in case is created from, overwritten
// and deleted under its own name.
TEST_F(SectionEditorTest, TemplatesWithAnUpperCaseExtension) {
  Put(1, Print("one"));
  // The template file is named "Base.ZAP", with the extension in upper case.
  test::WriteAll(tree.Templates("prints", 1) / "Base.ZAP", Print("Base"));
  SectionEditor& e = OpenPrints();
  ASSERT_TRUE(e.FormShow());
  dialogs.texts = {"two"};
  dialogs.templateChoices = {"Base"};
  ASSERT_TRUE(e.CreateButClick());
  EXPECT_EQ(tree.RecordBytes("prints", 1, 2), Print("two"));

  prompts.answers = {Answer::Yes};  // overwrite
  dialogs.templateNames = {"Base"};
  // Saving a template writes the grid's record with the mask replaced by the template name. That
  // is why it equals Print("Base").
  ASSERT_TRUE(e.ZashablonitButClick());
  EXPECT_EQ(test::ReadAll(tree.Templates("prints", 1) / "Base.ZAP"), Print("Base"));
  // The overwrite reused "Base.ZAP" rather than adding a second file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Templates("prints", 1)),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(prompts.shown.back().text, kOverwriteQuestion);

  // The template dialog state holds the folder path ending in kDelim.
  TemplateDialogState state{(tree.Templates("prints", 1)).string() + kDelim, {}};
  TemplateNamer namer(state, prompts);
  namer.Show();
  namer.SetName("Base");
  prompts.answers = {Answer::Yes};
  namer.DelClick();
  EXPECT_FALSE(std::filesystem::exists(tree.Templates("prints", 1) / "Base.ZAP"));
  EXPECT_TRUE(namer.Items().empty());
}

TEST_F(SectionEditorTest, EmptyAndMissingSectionFolders) {
  // The section folder exists but holds no record.
  std::filesystem::create_directories(tree.Section("prints", 1));
  Template("base", Print("base"));
  SectionEditor& e = OpenPrints();
  ASSERT_TRUE(e.FormShow());
  EXPECT_TRUE(e.RecordList().empty());
  EXPECT_FALSE(tree.settings.IsClosed("TSinglPrintsDbR1F"));
  e.SortButClick();  // nothing to sort
  dialogs.texts = {"first"};
  dialogs.templateChoices = {"base"};
  ASSERT_TRUE(e.CreateButClick());
  EXPECT_THAT(Masks(), ElementsAre("first"));
  // Closing marks the window closed in settings and reports its class once.
  e.FormClose();
  EXPECT_TRUE(tree.settings.IsClosed("TSinglPrintsDbR1F"));
  EXPECT_THAT(closedReports, ElementsAre("TSinglPrintsDbR1F"));

  // The multi window reads the other root, where the section is missing.
  SectionEditor& multi = Open(sections::kBloodPrints, "TPrintsDbR1F");
  prompts.Reset();
  EXPECT_FALSE(multi.FormShow());
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kNoSectionFolderMessage)));
  EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
  EXPECT_TRUE(multi.ShouldClose());
  EXPECT_TRUE(tree.settings.IsClosed("TPrintsDbR1F"));
  EXPECT_EQ(multi.Caption(), "Prints.db : Blood Prints (LMP)");
}

TEST_F(SectionEditorTest, DeleteRenumbersAndLoadsTheNeighbour) {
  for (int k = 1; k <= 5; ++k) Put(k, Print("m" + std::to_string(k)));
  SectionEditor& e = OpenPrints();
  ASSERT_TRUE(e.FormShow());
  // Selects the second record, number 2.
  e.FilesBoxClick(1);
  // Answering No leaves all five files in place.
  prompts.answers = {Answer::No};
  EXPECT_FALSE(e.DeleteButClick());
  EXPECT_EQ(tree.Files("prints", 1).size(), 5u);

  prompts.answers = {Answer::Yes};
  ASSERT_TRUE(e.DeleteButClick());
  EXPECT_EQ(prompts.shown.back().text, kDeleteRecordQuestion);
  EXPECT_EQ(prompts.shown.back().icon, Icon::Question);
  EXPECT_THAT(tree.Files("prints", 1),
              ElementsAre("0000001.zap", "0000002.zap", "0000003.zap", "0000004.zap"));
  // After deleting 2, later files shift down, so old record 3 is now file 2 and gets loaded.
  EXPECT_EQ(tree.RecordBytes("prints", 1, 2), Print("m3"));
  EXPECT_EQ(e.CurFile(), "0000002.zap");
  EXPECT_EQ(e.Row(1).value, "m3");

  // Deleting the last record loads the one before it.
  e.FilesBoxClick(3);
  ASSERT_TRUE(e.DeleteButClick());
  EXPECT_EQ(e.CurFile(), "0000003.zap");
  EXPECT_THAT(Masks(), ElementsAre("m1", "m3", "m4"));

  // Deleting at index 0 three times empties the list and unloads the grid.
  for (int i = 0; i < 3; ++i) {
    e.FilesBoxClick(0);
    ASSERT_TRUE(e.DeleteButClick());
  }
  EXPECT_TRUE(e.RecordList().empty());
  EXPECT_FALSE(e.RecordLoaded());
  EXPECT_TRUE(tree.Files("prints", 1).empty());
}

// The sort ignores case and is stable: "A" in file 2 stays before "a" in file 3. Files that are
// not records are dropped.
TEST_F(SectionEditorTest, SortIgnoresCaseKeepsFileOrderAndDropsStrayFiles) {
  Put(1, Print("b"));
  Put(2, Print("A"));
  Put(3, Print("a"));
  test::WriteAll(tree.Section("prints", 1) / "notes.txt", "x");
  SectionEditor& e = OpenPrints();
  ASSERT_TRUE(e.FormShow());
  e.SortButClick();
  EXPECT_THAT(Masks(), ElementsAre("A", "a", "b"));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), Print("A"));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 2), Print("a"));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 3), Print("b"));
  EXPECT_THAT(tree.Files("prints", 1), ElementsAre("0000001.zap", "0000002.zap", "0000003.zap"));
  // No leftover "1_old" folder remains after the sort.
  EXPECT_FALSE(std::filesystem::exists(tree.Root() / "single" / "prints" / "1_old"));

  // Sorting right after a delete sorts what is listed and leaves no gap.
  e.FilesBoxClick(0);
  ASSERT_TRUE(e.DeleteButClick());
  e.SortButClick();
  EXPECT_THAT(Masks(), ElementsAre("a", "b"));
  EXPECT_THAT(tree.Files("prints", 1), ElementsAre("0000001.zap", "0000002.zap"));
}

TEST(SortEntriesByMask, EqualsTheStableInsertionOrder) {
  // The fixed seed makes the 300 masks the same on every run.
  std::mt19937 random(7);
  const std::vector<std::string> words{"a", "A", "b", "B", "ab", "Ab", "\xE0", "\xC0", "", "z1", "Z1"};
  std::vector<RecordEntry> entries;
  for (int i = 0; i < 300; ++i)
    entries.push_back({ZapNumber(i + 1) + ".zap", words[random() % words.size()]});
  // The insertion the sort must match: before the first placed greater mask.
  std::vector<RecordEntry> expected;
  // Each entry goes before the first placed mask that compares strictly greater. Equal masks thus
  // keep file order, which is the stable order the sort must match.
  for (const auto& e : entries) {
    auto it = std::find_if(expected.begin(), expected.end(), [&](const RecordEntry& p) {
      return CompareNoCase(Cp1251ToUtf8(p.Mask), Cp1251ToUtf8(e.Mask)) > 0;
    });
    expected.insert(it, e);
  }
  const auto sorted = SectionEditor::SortEntriesByMask(entries);
  ASSERT_EQ(sorted.size(), expected.size());
  // Comparing file names checks the order of equal masks too, not just the masks.
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i].FileName, expected[i].FileName);
}

TEST_F(SectionEditorTest, UniqueMasksWarnRefuseAndLoadTheLaterRecord) {
  Put(1, Print("x"));
  Put(2, Print("y"));
  Put(3, Print("x"));
  Put(4, Print("x"));
  SectionEditor& e = OpenPrints();
  ASSERT_TRUE(e.FormShow());
  // One warning per equal earlier record: 0 + 1 + 2.
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kRepeatedMaskWarning),
                                           std::string(kRepeatedMaskWarning),
                                           std::string(kRepeatedMaskWarning)));
  // With "x" repeated, choosing it in the mask box loads the latest such record, 0000004. Choosing
  // file 1 sets the mask box to index 3.
  e.MaskiBoxClick(0);
  EXPECT_EQ(e.CurFile(), "0000004.zap");
  e.FilesBoxClick(0);
  EXPECT_EQ(e.CurFile(), "0000001.zap");
  EXPECT_EQ(e.MaskiBoxIndex(), 3);

  // Saving "y" over record 1 is refused; nothing is written.
  prompts.Reset();
  // Row 1 is the mask. "y" already belongs to record 2.
  e.SetCell(1, "y");
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kMaskTakenMessage)));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), Print("x"));

  // Create asks again after a taken mask, then stops on Cancel.
  prompts.Reset();
  // The second answer is a cancel, so create stops after asking twice.
  dialogs.texts = {"y", std::nullopt};
  EXPECT_FALSE(e.CreateButClick());
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kNewMaskTakenMessage)));
  EXPECT_EQ(dialogs.askedPrompts.size(), 2u);
  EXPECT_EQ(tree.Files("prints", 1).size(), 4u);
}

TEST_F(SectionEditorTest, DummyExemptAndRepeatableRules) {
  // Under DummyExempt, "dummy" may repeat without a warning.
  const SectionSchema quests = MiniSchema(MaskRule::DummyExempt);
  PutMini(1, Mini("dummy"));
  PutMini(2, Mini("dummy"));
  PutMini(3, Mini("intro"));
  Template("t", Mini("t"), "mini");
  SectionEditor& e = Open(quests);
  ASSERT_TRUE(e.FormShow());
  EXPECT_TRUE(prompts.shown.empty());  // no warning
  e.MaskiBoxClick(0);
  EXPECT_EQ(e.CurFile(), "0000001.zap");  // kept in step by position
  EXPECT_TRUE(e.SaveButClick());
  e.MaskiBoxClick(1);
  EXPECT_EQ(e.CurFile(), "0000002.zap");
  EXPECT_TRUE(e.SaveButClick());
  // "intro" is refused as taken, then "dummy" is accepted. That makes four records.
  dialogs.texts = {"intro", "dummy"};
  dialogs.templateChoices = {"t"};
  EXPECT_TRUE(e.CreateButClick());
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kNewMaskTakenMessage)));
  EXPECT_EQ(e.RecordList().size(), 4u);

  // The same mini folder, now with four records, reopened under the Repeatable rule.
  const SectionSchema spells = MiniSchema(MaskRule::Repeatable);
  prompts.Reset();
  SectionEditor& r = Open(spells);
  ASSERT_TRUE(r.FormShow());
  r.FilesBoxClick(1);
  r.SetCell(1, "intro");  // repeats freely
  EXPECT_TRUE(r.SaveButClick());
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SectionEditorTest, OnlyTheLastFailingMessageAndNothingWritten) {
  Put(1, Print("p"));
  SectionEditor& e = OpenPrints();
  ASSERT_TRUE(e.FormShow());
  e.FilesBoxClick(0);
  const Bytes before = e.Record().Bytes();
  // Two bad cells: row 2 is a float with a dot, and row 6 is an int given "x".
  e.SetCell(2, "1.5");    // float with a dot
  e.SetCell(6, "x");      // int
  e.SetCurrentRow(1);
  // Each failing row beeps, so there are two beeps. Only the last refusal's message is shown, and
  // the cursor moves to that row, 6.
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_EQ(prompts.beeps, 2);
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kGenericMessage)));
  EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
  EXPECT_EQ(e.CurrentRow(), 6);
  EXPECT_EQ(e.Record().Bytes(), before);
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), Print("p"));

  // A text the code page cannot hold is refused, not written as "?".
  prompts.Reset();
  // The numbers are made valid, so only the mask's code page check fails.
  e.SetCell(2, "0,5");
  e.SetCell(6, "2");
  e.SetCell(1, "名");
  EXPECT_FALSE(e.SaveButClick());
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kCodePageMessage)));
  EXPECT_EQ(e.CurrentRow(), 1);

  // The mask is stored in CP1251. Row 6's "2" becomes 2 × 15 = 30 in the second phase.
  e.SetCell(1, "Кровь");
  EXPECT_TRUE(e.SaveButClick());
  EXPECT_THAT(Masks(), ElementsAre("Кровь"));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1),
            test::Record({Z("\xCA\xF0\xEE\xE2\xFC"), Phase(0.5, 150, 30), Phase(1, 30, 15)}));
}

TEST_F(SectionEditorTest, ButtonRowsShowWhileARecordIsLoaded) {
  tree.PutRecord("levers", 1, 1,
                 test::Record({Z("l"), std::string(16, '\0'), I(3), F(1), I(16), Z("m"), Z("s"),
                               std::string(24, ' ') + Z("")}));
  // Row 6 of the levers grid is a button row.
  SectionEditor& e = Open(sections::kLevers, "TLeversF");
  ASSERT_TRUE(e.FormShow());
  EXPECT_FALSE(e.Row(6).hasButton);
  e.FilesBoxClick(0);
  EXPECT_TRUE(e.TableActive());
  // The button shows only on row 6, and only while a record is loaded.
  for (int r = 1; r <= e.RowCount(); ++r) EXPECT_EQ(e.Row(r).hasButton, r == 6) << r;
  EXPECT_EQ(e.Row(6).name, "Unknown1 (UnsLong - предп)");
  // Showing the form again unloads the record and hides the button.
  e.FormShow();
  EXPECT_FALSE(e.Row(6).hasButton);
}

TEST_F(SectionEditorTest, TemplatesAreSavedFromTheGridAndSharedByTwins) {
  Put(1, Print("p"));
  SectionEditor& e = OpenPrints();
  ASSERT_TRUE(e.FormShow());
  e.FilesBoxClick(0);
  // Row 3 is shown as life divided by 15, so "20" becomes 300 in the template.
  e.SetCell(3, "20");  // unsaved change
  dialogs.templateNames = {"sword_base"};
  // The template takes the grid's unsaved values, with its mask set to the template name.
  ASSERT_TRUE(e.ZashablonitButClick());
  EXPECT_EQ(test::ReadAll(tree.Templates("prints", 1) / "sword_base.zap"),
            test::Record({Z("sword_base"), Phase(0.5, 300, 30), Phase(1, 15, 15)}));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), Print("p"));  // the source keeps the old values
  EXPECT_EQ(e.Row(1).value, "p");

  // The multi window offers the same template.
  std::filesystem::create_directories(tree.Section("prints", 1, true));
  SectionEditor& multi = Open(sections::kBloodPrints, "TPrintsDbR1F");
  ASSERT_TRUE(multi.FormShow());
  dialogs.texts = {"sword2"};
  dialogs.templateChoices = {"sword_base"};
  ASSERT_TRUE(multi.CreateButClick());
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1, true),
            test::Record({Z("sword2"), Phase(0.5, 300, 30), Phase(1, 15, 15)}));
}

TEST_F(SectionEditorTest, TheRecordListGrowsPastAThousand) {
  // Names have seven digits, so record 1003 is 0001003.zap.
  const std::string bytes = Mini("m", 0);
  for (int k = 1; k <= 1003; ++k) PutMini(k, Mini("m" + std::to_string(k)));
  const SectionSchema mini = MiniSchema(MaskRule::Unique);
  SectionEditor& e = Open(mini);
  ASSERT_TRUE(e.FormShow());
  ASSERT_EQ(e.RecordList().size(), 1003u);
  // Index 1002 is the 1003rd record.
  e.MaskiBoxClick(1002);
  EXPECT_EQ(e.CurFile(), "0001003.zap");
  EXPECT_EQ(e.Row(1).value, "m1003");
}

TEST_F(SectionEditorTest, LoadCorrectionRewritesRenumberedRecords) {
  // The correction {2, -1} makes field 2 hold the record number minus one. Record 3's 77 is
  // rewritten to 2 as the list loads.
  const SectionSchema materials = MiniSchema(MaskRule::Unique, {2, -1});
  for (int k = 1; k <= 5; ++k) PutMini(k, Mini("m" + std::to_string(k), k - 1));
  PutMini(3, Mini("m3", 77));
  SectionEditor& e = Open(materials);
  ASSERT_TRUE(e.FormShow());
  EXPECT_EQ(tree.RecordBytes("mini", 1, 3), Mini("m3", 2));  // corrected at once
  e.FilesBoxClick(1);
  // Deleting record 2 renumbers the later records and rewrites their field 2 to match.
  ASSERT_TRUE(e.DeleteButClick());
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(BytesToInt(test::FieldOf(tree.RecordBytes("mini", 1, k), 2)), k - 1);
}

// With field 3 missing, rows 5 to 7 show empty and no error box appears.
TEST_F(SectionEditorTest, ARecordWithFewerFieldsShowsEmptyRowsAndGetsThemOnSave) {
  Put(1, test::Record({Z("short"), Phase(0.5, 150, 30)}));  // no field 3
  SectionEditor& e = OpenPrints();
  ASSERT_TRUE(e.FormShow());
  e.FilesBoxClick(0);
  EXPECT_TRUE(prompts.shown.empty());  // no "wrong field number" box
  EXPECT_EQ(e.Row(2).value, "0,5");
  EXPECT_EQ(e.Row(5).value, "");
  EXPECT_EQ(e.Row(7).value, "");
  // Empty number cells fail their checks, so nothing is saved.
  EXPECT_FALSE(e.SaveButClick());  // empty numbers do not pass
  e.SetCell(5, "1");
  e.SetCell(6, "2");
  e.SetCell(7, "3");
  // The second phase is written as 1, 2 × 15 = 30 and 3 × 15 = 45.
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1),
            test::Record({Z("short"), Phase(0.5, 150, 30), Phase(1, 30, 45)}));
}

}  // namespace
}  // namespace didevu
