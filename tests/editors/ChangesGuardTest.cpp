// The question before an edited record is left: every operation that
// leaves the record, under each answer, and a refused check under Yes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "Fixture.h"
#include "editors/SectionEditor.h"
#include "editors/sections/SchemaRows.h"

namespace didevu {
namespace {

using test::I;
using test::Z;

constexpr RowSpec kRows[] = {
    schema::Row("Name", 1, Whole(), RowKind::Text),
    schema::Row("Count", 2, Whole(), RowKind::Int32),
};
const SectionSchema kSchema{"Mini", "mini", 1, MaskRule::Unique, kRows, {}};

std::string Mini(const std::string& mask, std::int32_t n) { return test::Record({Z(mask), I(n)}); }

// Records c, b, a (so that Sort has work to do), with b loaded and its
// count typed over but not saved.
struct Edited {
  Edited() {
    tree.PutRecord("mini", 1, 1, Mini("c", 0));
    tree.PutRecord("mini", 1, 2, Mini("b", 0));
    tree.PutRecord("mini", 1, 3, Mini("a", 0));
    test::WriteAll(tree.Templates("mini", 1) / "base.zap", Mini("base", 0));
    editor = std::make_unique<SectionEditor>(kSchema, nullptr, tree.settings, prompts, dialogs);
    editor->GuardChanges = true;
    EXPECT_TRUE(editor->FormShow());
    editor->FilesBoxClick(1);
    EXPECT_FALSE(editor->Modified());
    editor->SetCell(2, "7");
    EXPECT_TRUE(editor->Modified());
  }
  bool OnDisk(const std::string& bytes) const {
    for (const auto& name : tree.Files("mini", 1))
      if (test::ReadAll(tree.Section("mini", 1) / name) == bytes) return true;
    return false;
  }

  test::TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  std::unique_ptr<SectionEditor> editor;
};

struct Trigger {
  const char* name;
  // Runs the operation; answers the questions that follow the guard's.
  std::function<void(SectionEditor&, ScriptedEditorDialogs&)> run;
  // Whether the operation went ahead.
  std::function<bool(const SectionEditor&, const ScriptedEditorDialogs&)> wentAhead;
  bool leavesTheSavedRecord = true;  // Delete removes it after saving
};

const Trigger kTriggers[] = {
    {"pick a file", [](SectionEditor& e, auto&) { e.FilesBoxClick(0); },
     [](const SectionEditor& e, auto&) { return e.CurFile() == "0000001.zap"; }},
    {"pick a mask", [](SectionEditor& e, auto&) { e.MaskiBoxClick(2); },
     [](const SectionEditor& e, auto&) { return e.CurFile() == "0000003.zap"; }},
    {"create",
     [](SectionEditor& e, ScriptedEditorDialogs& d) {
       d.texts = {"d"};
       d.templateChoices = {"base"};
       e.CreateButClick();
     },
     [](const SectionEditor& e, auto&) { return e.RecordList().size() == 4; }},
    {"delete", [](SectionEditor& e, auto&) { e.DeleteButClick(); },  // the delete question: Yes
     [](const SectionEditor& e, auto&) { return e.RecordList().size() == 2; }, false},
    {"sort", [](SectionEditor& e, auto&) { e.SortButClick(); },
     [](const SectionEditor& e, auto&) { return e.RecordList().front().Mask == "a"; }},
    {"close", [](SectionEditor& e, auto&) { e.MayClose(); },
     [](const SectionEditor& e, auto&) { return !e.Modified(); }},
};

TEST(ChangesGuard, EveryTriggerUnderEachAnswer) {
  for (const Trigger& t : kTriggers) {
    for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
      SCOPED_TRACE(std::string(t.name) + " / answer " + std::to_string(static_cast<int>(answer)));
      Edited round;
      SectionEditor& e = *round.editor;
      ScriptedPrompts& prompts = round.prompts;
      ScriptedEditorDialogs& dialogs = round.dialogs;
      prompts.answers = {answer};
      t.run(e, dialogs);

      ASSERT_FALSE(prompts.shown.empty());
      EXPECT_EQ(prompts.shown[0], (ScriptedPrompts::Shown{Icon::Question, std::string(kRecordChangedQuestion),
                                                           "", Buttons::YesNoCancel}));
      const bool ahead = t.wentAhead(e, dialogs);
      switch (answer) {
        case Answer::Yes:
          EXPECT_TRUE(ahead);
          if (t.leavesTheSavedRecord) {
            EXPECT_TRUE(round.OnDisk(Mini("b", 7)));
          }
          break;
        case Answer::No:
          EXPECT_TRUE(ahead);
          EXPECT_FALSE(round.OnDisk(Mini("b", 7)));
          break;
        default:
          EXPECT_FALSE(ahead);
          EXPECT_EQ(prompts.shown.size(), 1u);  // nothing else was asked
          EXPECT_TRUE(dialogs.askedPrompts.empty());
          EXPECT_EQ(e.CurFile(), "0000002.zap");
          EXPECT_EQ(e.Row(2).value, "7");
          EXPECT_TRUE(e.Modified());
          EXPECT_EQ(round.tree.RecordBytes("mini", 1, 2), Mini("b", 0));
          break;
      }
    }
  }
}

// Yes saves through Save: a refused check stays on the record, says why,
// and writes nothing.
TEST(ChangesGuard, ARefusedCheckUnderYesStays) {
  Edited round;
  SectionEditor& e = *round.editor;
  ScriptedPrompts& prompts = round.prompts;
  e.SetCell(2, "seven");
  prompts.answers = {Answer::Yes};
  e.FilesBoxClick(0);
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[1].icon, Icon::Error);
  EXPECT_EQ(prompts.beeps, 1);
  EXPECT_EQ(e.CurrentRow(), 2);
  EXPECT_EQ(e.CurFile(), "0000002.zap");
  EXPECT_EQ(e.Row(2).value, "seven");
  prompts.answers = {Answer::Yes};
  EXPECT_FALSE(e.MayClose());
  EXPECT_EQ(round.tree.RecordBytes("mini", 1, 2), Mini("b", 0));
}

TEST(ChangesGuard, SavedOrUneditedRecordsAreLeftWithoutAsking) {
  Edited round;
  SectionEditor& e = *round.editor;
  ScriptedPrompts& prompts = round.prompts;
  EXPECT_EQ(e.Title(), "*Mini");
  e.SetCell(2, "0");  // typed back to what is stored
  EXPECT_FALSE(e.Modified());
  EXPECT_EQ(e.Title(), "Mini");
  e.SetCell(2, "5");
  ASSERT_TRUE(e.SaveButClick());
  EXPECT_FALSE(e.Modified());
  e.FilesBoxClick(0);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(round.tree.RecordBytes("mini", 1, 2), Mini("b", 5));

  // Without the guard (the command line) an edit is simply dropped.
  e.GuardChanges = false;
  e.SetCell(2, "9");
  e.FilesBoxClick(1);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(e.Row(2).value, "5");
}

}  // namespace
}  // namespace didevu
