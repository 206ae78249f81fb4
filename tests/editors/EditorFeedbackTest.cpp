// What a section editor tells its user about typed values: a refused value
// names its row and the form it takes, a mask nobody has is reported once,
// and a refused new mask comes back for correcting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "editors/RowKinds.h"
#include "editors/SectionEditor.h"
#include "editors/sections/SchemaRows.h"

namespace didevu {
namespace {

using ::testing::ElementsAre;
using test::I;
using test::Z;

constexpr RowSpec kRows[] = {
    schema::Row("Name", 1, Whole(), RowKind::Text),
    schema::Row("Count", 2, Whole(), RowKind::Int32),
    schema::Row("Clear Weather Lifetime", 3, Whole(), RowKind::Float32),
};
const SectionSchema kSchema{"Mini", "mini", 1, MaskRule::Unique, kRows, {}};

std::string Mini(const std::string& mask) { return test::Record({Z(mask), I(0), test::F(1)}); }

class EditorFeedback : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.PutRecord("mini", 1, 1, Mini("Alpha"));
    tree.PutRecord("mini", 1, 2, Mini("\xC1\xE5\xF2\xE0"));  // "Бета" in the records' code page
    test::WriteAll(tree.Templates("mini", 1) / "base.zap", Mini("base"));
    ASSERT_TRUE(editor.FormShow());
    editor.FilesBoxClick(0);
  }

  test::TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  SectionEditor editor{kSchema, nullptr, tree.settings, prompts, dialogs};
};

TEST_F(EditorFeedback, ARefusedValueNamesItsRowAndTheFormItTakes) {
  struct Case {
    int row;
    const char* typed;
    std::string message;
    std::string detail;
  };
  const Case cases[] = {
      {3, "1.5", std::string(kGenericMessage),
       "«Clear Weather Lifetime»: число с десятичной запятой, например 1,5"},
      {2, "x", std::string(kGenericMessage), "«Count»: целое число от -2147483648 до 2147483647"},
      {1, "Бета", std::string(kMaskTakenMessage),
       "«Name»: маска, которой нет ни у одной другой записи раздела"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompts.Reset();
    editor.FilesBoxClick(0);
    editor.SetCell(c.row, c.typed);
    EXPECT_FALSE(editor.SaveButClick());
    EXPECT_THAT(prompts.shown,
                ElementsAre(ScriptedPrompts::Shown{Icon::Error, c.message, "", Buttons::Ok, c.detail}));
    EXPECT_EQ(editor.CurrentRow(), c.row);
  }
  // Of several refusals the last one speaks, for its own row.
  prompts.Reset();
  editor.SetCell(2, "x");
  editor.SetCell(3, "y");
  EXPECT_FALSE(editor.SaveButClick());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].detail, "«Clear Weather Lifetime»: число с десятичной запятой, например 1,5");
  EXPECT_EQ(tree.RecordBytes("mini", 1, 1), Mini("Alpha"));
}

// Prompts that know no detail line show it as the text's second line.
TEST_F(EditorFeedback, PromptsWithoutADetailLineShowItUnderTheText) {
  struct Plain : ScriptedPrompts {
    Answer ShowDetailed(Icon icon, const std::string& text, const std::string& detail,
                        const std::string& caption, Buttons buttons) override {
      return Prompts::ShowDetailed(icon, text, detail, caption, buttons);
    }
  } plain;
  Prompts& shown = plain;
  shown.ShowDetailed(Icon::Error, "main", "detail");
  shown.ShowDetailed(Icon::Error, "alone", "");
  EXPECT_THAT(plain.Texts(), ElementsAre("main\rdetail", "alone"));
}

TEST_F(EditorFeedback, AMaskNoRecordHoldsIsReportedOnceAndClearedWhenOneDoes) {
  std::vector<std::string> status;
  editor.onStatus = [&](const std::string& text) { status.push_back(text); };
  EXPECT_TRUE(editor.MaskTyped("ph"));     // part of "Alpha"
  EXPECT_TRUE(editor.MaskTyped("БЕТ"));    // case does not matter, Cyrillic included
  EXPECT_FALSE(editor.MaskTyped("Gam"));
  EXPECT_FALSE(editor.MaskTyped("Gamm"));  // still missing: said once
  EXPECT_TRUE(editor.MaskTyped(""));
  EXPECT_THAT(status, ElementsAre("Нет записи с маской, содержащей «Gam»", ""));
}

TEST_F(EditorFeedback, ARefusedNewMaskComesBackForCorrecting) {
  dialogs.texts = {std::string("Alpha"), std::string("日本"), std::string("Gamma")};
  dialogs.templateChoices = {std::string("base")};
  ASSERT_TRUE(editor.CreateButClick());
  EXPECT_THAT(dialogs.askedTexts, ElementsAre("", "Alpha", "日本"));
  EXPECT_THAT(prompts.Texts(),
              ElementsAre(std::string(kNewMaskTakenMessage), std::string(kCodePageMessage)));
  EXPECT_EQ(editor.CurMask(), "Gamma");
}

}  // namespace
}  // namespace didevu
