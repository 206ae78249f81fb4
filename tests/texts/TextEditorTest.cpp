// The text editor's logic on a real folder, talking through scripted prompts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Settings.h"
#include "core/ScriptedPrompts.h"
#include "support/AnIniFile.h"
#include "texts/TextEditor.h"

using namespace didevu;
namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

// Each test gets its own folder tree: prog with an ini file, and texts_res holding sub/inner.txt.
// The editor under test is built on first use.
class TextEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed and the test name, so tests do not share files.
    // remove_all clears anything left behind by an earlier aborted run.
    root_ = fs::temp_directory_path() /
            ("didevu_texts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog");
    fs::create_directories(root_ / "texts_res" / "sub");
    settings_.programFolder = Dir("prog");
    settings_.TextsEdStart = Dir("texts_res");
    settings_.TxtEdDlgFiltList = kDefaultFilterList;
    Write("texts_res/sub/inner.txt", "x");
    // The ini file already holds another key, so the tests show that saved settings are added into
    // an existing file.
    Write("prog/DiDevu.ini", "[MainSettings]\r\nVer=1.8.0\r\n");  // as start-up leaves it
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Dir(const std::string& rel) { return Path(rel) + kDelim; }
  // make_preferred gives the platform's separators, so expected paths match the strings the editor
  // builds.
  std::string Path(const std::string& rel) { return Utf8FromPath((root_ / rel).make_preferred()); }
  void Write(const std::string& rel, const std::string& bytes) {
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) {
    std::ifstream in(root_ / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Each call loads the ini file from disk again, so it checks what was written out, not what is
  // held in settings_.
  std::string IniKey(const char* key) {
    TAnIniFile ini(prompts_);
    ini.LoadFromFile(settings_.IniPath());
    return ini.ReadString("MainSettings", key);
  }

  // The editor is built lazily, so a test can change settings_ or write files first, before
  // FormShow reads them. The hooks record what they were given and return answers the test set
  // beforehand.
  TextEditor& Editor() {
    if (!editor_) {
      TextEditorHooks hooks;
      hooks.askUnpackOptions = [this](const std::string& a) {
        unpackAsked_.push_back(a);
        return unpackAnswer_;
      };
      hooks.askPackOptions = [this](const std::string& f) {
        packAsked_.push_back(f);
        return packAnswer_;
      };
      hooks.showStatus = [this](const std::string& text) { status_.push_back(text); };
      // Tries each typed filter in order through ok, the editor's own check, which may show
      // prompts. It returns the first filter accepted, or nullopt when none is, which acts as
      // Cancel.
      hooks.askNewFilter = [this](const std::string& preset, const TextEditorHooks::FilterCheck& ok)
          -> std::optional<Filter> {
        presets_.push_back(preset);
        // The user presses OK with each typed filter until the dialog accepts one.
        for (const auto& f : typedFilters_)
          if (ok(f.mask, f.description)) return f;
        return std::nullopt;
      };
      // The last argument 2 gives the caption "№ 3".
      editor_ = std::make_unique<TextEditor>(settings_, prompts_, hooks, 2);
      // FormShow fills the filter list and the file list and writes the active filter to the ini.
      // Every query below depends on it having run.
      editor_->FormShow();
    }
    return *editor_;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : Editor().Entries()) names.push_back(e.name);
    return names;
  }
  // Returns -1 when the name is not listed.
  int IndexOf(const std::string& name) {
    const auto& e = Editor().Entries();
    for (std::size_t i = 0; i < e.size(); ++i)
      if (e[i].name == name) return static_cast<int>(i);
    return -1;
  }
  // Builds content holding only plain text, as handed over in TXT mode.
  EditorContent Plain(const std::string& text) {
    EditorContent c;
    c.plain = text;
    return c;
  }

  fs::path root_;
  Settings settings_;
  ScriptedPrompts prompts_;
  // Each call to showStatus appends its text here.
  std::vector<std::string> status_;  // what the status bar was told
  std::unique_ptr<TextEditor> editor_;
  // The arguments each hook received, in call order.
  std::vector<std::string> unpackAsked_, packAsked_, presets_;
  // The values the unpack and pack hooks return.
  std::string unpackAnswer_, packAnswer_;
  // What the user "types" into the new-filter dialog, tried in order.
  std::vector<Filter> typedFilters_;
};

// ".." comes first, then folders, then files sorted without regard to case: "README" sorts after
// "note.RTF". The extension check ignores case too, and a name with no dot is "unknown".
TEST_F(TextEditorTest, DefaultFiltersListEverythingWithTypesAndIcons) {
  Write("texts_res/texts.res", "r");
  Write("texts_res/b.mq", "m");
  Write("texts_res/note.RTF", "{\\rtf1 x}");
  Write("texts_res/a.txt", "t");
  Write("texts_res/README", "no dot");
  TextEditor& ed = Editor();
  EXPECT_EQ(ed.Caption(), "Редактор текстов № 3");
  ASSERT_EQ(ed.FilterItems().size(), 28u);
  EXPECT_EQ(ed.FilterItems()[20], "tip*    |    Всплывающие подсказки");
  EXPECT_EQ(ed.SelectedFilter(), 0);
  EXPECT_EQ(ed.ActiveMask(), "*");
  EXPECT_EQ(ed.PathText(), Dir("texts_res"));
  // The ini stores the filter one-based: index 0 is written as "1".
  EXPECT_EQ(IniKey("TxtEdDlgActFilt"), "1");
  EXPECT_THAT(ed.Entries(),
              ElementsAre(ListEntry{"..", EntryIcon::Up, ""}, ListEntry{"sub", EntryIcon::Folder, ""},
                          ListEntry{"a.txt", EntryIcon::File, "unknown"},
                          ListEntry{"b.mq", EntryIcon::Archive, "resbuild_res"},
                          ListEntry{"note.RTF", EntryIcon::Rtf, "rtf"},
                          ListEntry{"README", EntryIcon::File, "unknown"},
                          ListEntry{"texts.res", EntryIcon::Archive, "resbuild_res"}));
  // Nothing is selected, so unpacking and packing both start disabled.
  EXPECT_FALSE(ed.RaspakEnabled());
  EXPECT_FALSE(ed.ZapakEnabled());
}

// "*.*" needs a dot in the name, so README is hidden. The folder "sub" still shows, so folders are
// not filtered.
TEST_F(TextEditorTest, StarDotStarHidesNamesWithoutADot) {
  Write("texts_res/README", "x");
  Write("texts_res/a.txt", "x");
  Editor().FiltersCBClick(1);
  EXPECT_EQ(Editor().ActiveMask(), "*.*");
  EXPECT_THAT(Names(), ElementsAre("..", "sub", "a.txt"));
  EXPECT_EQ(settings_.TxtEdDlgActFilt, 2);
  EXPECT_EQ(IniKey("TxtEdDlgActFilt"), "2");
}

TEST_F(TextEditorTest, NoActiveFilterListsEveryFile) {
  Write("texts_res/README", "x");
  // 29 points past the 28 filters, so none is selected, the mask is empty and every file is
  // listed.
  settings_.TxtEdDlgActFilt = 29;  // beyond the 28 filters
  EXPECT_EQ(Editor().SelectedFilter(), -1);
  EXPECT_EQ(Editor().ActiveMask(), "");
  EXPECT_THAT(Names(), ElementsAre("..", "sub", "README"));
}

TEST_F(TextEditorTest, TypedMaskSelectsItsFilterWithoutRefilling) {
  Write("texts_res/tip1.txt", "x");
  Write("texts_res/other.txt", "x");
  // The typed "TIP*" selects filter 20, "tip*", regardless of case, and is stored as 21. The list
  // stays as it was until the path is used again.
  Editor().FiltersCBKeyPress("TIP*");
  EXPECT_EQ(Editor().ActiveMask(), "TIP*");
  EXPECT_EQ(Editor().SelectedFilter(), 20);
  EXPECT_EQ(IniKey("TxtEdDlgActFilt"), "21");
  EXPECT_EQ(IndexOf("other.txt") >= 0, true);  // not refilled yet
  Editor().UsePathButClick(Editor().PathText());
  EXPECT_THAT(Names(), ElementsAre("..", "sub", "tip1.txt"));
}

// The limit refuses a file of exactly 100000 bytes and does so silently: no prompt, and the
// content version stays 0. 99999 bytes loads, and turning the limit off lets the big file load.
TEST_F(TextEditorTest, SizeLimitRefusesAFileOfExactlyTheLimit) {
  Write("texts_res/big.txt", std::string(100000, 'a'));
  Write("texts_res/fits.txt", std::string(99999, 'b'));
  TextEditor& ed = Editor();
  ed.FileListBoxDblClick(IndexOf("big.txt"));
  EXPECT_EQ(ed.ContentVersion(), 0u);
  EXPECT_TRUE(prompts_.shown.empty());
  ed.FileListBoxDblClick(IndexOf("fits.txt"));
  EXPECT_EQ(ed.Content().plain.size(), 99999u);
  EXPECT_EQ(ed.FileNameText(), "fits.txt");
  ed.UseCritSizCBClick(false);
  EXPECT_EQ(IniKey("TxtEdDlgUseCritSiz"), "0");
  ed.FileListBoxDblClick(IndexOf("big.txt"));
  EXPECT_EQ(ed.Content().plain.size(), 100000u);
}

TEST_F(TextEditorTest, NewFilterChecksAndAppends) {
  // The dialog's check turns down the typed filters one at a time, with one prompt each: an empty
  // mask, "TIP*" (a duplicate regardless of case), and a mask containing "|". Then "*.txt" is
  // accepted.
  typedFilters_ = {{"", ""}, {"TIP*", "dup"}, {"a|b", "bar"}, {"*.txt", "Тексты"}};
  Editor().AddFilterButClick("tip*    |    Всплывающие подсказки");
  // The preset passed to the dialog was already a filter, so the dialog starts empty.
  EXPECT_THAT(presets_, ElementsAre(""));  // the mask is taken: the dialog starts empty
  EXPECT_THAT(prompts_.Texts(), ElementsAre("Введите фильтр!", "МЛЯ! Такой фильтр уже есть! ;)",
                                            "Знак \"|\" в фильтре и его описании недопустим!"));
  EXPECT_EQ(prompts_.shown[1].caption, "АШЫПКА!!");
  EXPECT_EQ(prompts_.shown[1].icon, Icon::Warning);
  // The new filter is appended as "|mask|description", selected at index 28, and stored as 29.
  EXPECT_EQ(Editor().FilterCount(), 29);
  EXPECT_EQ(Editor().SelectedFilter(), 28);
  EXPECT_EQ(Editor().ActiveMask(), "*.txt");
  EXPECT_EQ(settings_.TxtEdDlgFiltList, std::string(kDefaultFilterList) + "|*.txt|Тексты");
  EXPECT_EQ(IniKey("TxtEdDlgFiltList"), settings_.TxtEdDlgFiltList);
  EXPECT_EQ(IniKey("TxtEdDlgActFilt"), "29");

  typedFilters_.clear();
  // No typed filter is accepted, so the dialog returns nullopt and nothing is added. A preset that
  // is not yet a filter is passed on as it is.
  Editor().AddFilterButClick("new*");
  EXPECT_THAT(presets_, ElementsAre("", "new*"));
  EXPECT_EQ(Editor().FilterCount(), 29);  // cancelled
}

TEST_F(TextEditorTest, AddingToAnEmptyListHasNoLeadingBar) {
  settings_.TxtEdDlgFiltList = "";
  typedFilters_ = {{"*.txt", "t"}};
  Editor().AddFilterButClick("");
  // The first filter added to an empty list has no leading "|".
  EXPECT_EQ(settings_.TxtEdDlgFiltList, "*.txt|t");
}

TEST_F(TextEditorTest, DeletingTheOnlyFilterEmptiesTheList) {
  Write("texts_res/README", "x");
  settings_.TxtEdDlgFiltList = "*.txt|Тексты";
  TextEditor& ed = Editor();
  // Only one answer is queued: No keeps the filter the first time. The second question finds no
  // answer left, and the filter is deleted.
  prompts_.answers = {Answer::No};
  ed.DelFilterButClick(ed.FilterItems()[0]);
  EXPECT_EQ(ed.FilterCount(), 1);
  ed.DelFilterButClick(ed.FilterItems()[0]);
  EXPECT_EQ(prompts_.shown.back(),
            (ScriptedPrompts::Shown{Icon::Warning, "Вы точно хотите удалить фильтр?", "ВНИМАНИЕ!",
                                    Buttons::YesNo}));
  EXPECT_EQ(ed.FilterCount(), 0);
  EXPECT_TRUE(ed.FilterItems().empty());
  EXPECT_EQ(ed.SelectedFilter(), -1);
  EXPECT_EQ(settings_.TxtEdDlgFiltList, "");
  EXPECT_EQ(IniKey("TxtEdDlgFiltList"), "");
  // With no filter at all, every file is listed.
  EXPECT_THAT(Names(), ElementsAre("..", "sub", "README"));  // nothing filters now
}

TEST_F(TextEditorTest, DeletingAFilterSelectsTheFirst) {
  // ActFilt 3 is one-based, so it selects "c*". Deleting "B*" matches "b*" regardless of case,
  // removes the pair "b*|B", and resets the selection to the first filter, stored as 1.
  settings_.TxtEdDlgFiltList = "a*|A|b*|B|c*|C";
  settings_.TxtEdDlgActFilt = 3;
  Editor().DelFilterButClick("B*");
  EXPECT_EQ(settings_.TxtEdDlgFiltList, "a*|A|c*|C");
  EXPECT_EQ(Editor().SelectedFilter(), 0);
  EXPECT_EQ(settings_.TxtEdDlgActFilt, 1);
}

TEST_F(TextEditorTest, Cp1251FileRoundTripsByteForByte) {
  // The bytes must decode and then encode again to exactly the same bytes, including the CRLF pair
  // at the end.
  const std::string bytes = "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0 \xa0\xb9\r\n\r\n";
  Write("texts_res/tip1.txt", bytes);
  Write("texts_res/unix.txt", "one\ntwo\n");
  TextEditor& ed = Editor();
  ed.FileListBoxDblClick(IndexOf("tip1.txt"));
  EXPECT_EQ(ed.Content().plain, "Привет\nмир \u00A0№\n\n");
  EXPECT_EQ(ed.EditorMode(), TextEditor::Mode::Txt);
  EXPECT_TRUE(ed.SaveButClick("tip1.txt", ed.PathText(), ed.Content()));
  EXPECT_TRUE(prompts_.shown.empty());  // the name just opened: no question
  EXPECT_EQ(Read("texts_res/tip1.txt"), bytes);

  ed.FileListBoxDblClick(IndexOf("unix.txt"));
  // A file opened with LF line ends is written back with LF, not CRLF.
  EXPECT_TRUE(ed.SaveButClick("unix.txt", ed.PathText(), Plain("one\ntwo\nthree\n")));
  EXPECT_EQ(Read("texts_res/unix.txt"), "one\ntwo\nthree\n");
}

TEST_F(TextEditorTest, SavingOverAnotherFileAsks) {
  Write("texts_res/a.txt", "a");
  Write("texts_res/b.txt", "b");
  TextEditor& ed = Editor();
  ed.FileListBoxDblClick(IndexOf("a.txt"));
  prompts_.answers = {Answer::No};
  // No refuses the overwrite: false is returned, nothing is written and no status is shown.
  EXPECT_FALSE(ed.SaveButClick("b.txt", ed.PathText(), Plain("new")));
  EXPECT_THAT(status_, ::testing::IsEmpty());  // nothing written, nothing said
  EXPECT_THAT(prompts_.Texts(),
              ElementsAre("Уже существует\r" + Path("texts_res/b.txt") + "\rПерезаписать?"));
  EXPECT_EQ(prompts_.shown[0].caption, "ВНИМАНИЕ!");
  EXPECT_EQ(Read("texts_res/b.txt"), "b");
  // With no scripted answer left, this second attempt writes b.txt, and b.txt becomes the current
  // file.
  EXPECT_TRUE(ed.SaveButClick("b.txt", ed.PathText(), Plain("new")));
  EXPECT_EQ(Read("texts_res/b.txt"), "new");
  EXPECT_EQ(ed.CurrentFilePath(), Path("texts_res/b.txt"));
  // Now b.txt is the current file: no more questions; a new name neither.
  prompts_.Reset();
  EXPECT_TRUE(ed.SaveButClick("b.txt", ed.PathText(), Plain("newer")));
  EXPECT_TRUE(ed.SaveButClick("c.txt", ed.PathText(), Plain("c")));
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_THAT(status_, ElementsAre("Сохранено: b.txt", "Сохранено: b.txt", "Сохранено: c.txt"));
  EXPECT_EQ(Read("texts_res/c.txt"), "c");
  EXPECT_GE(IndexOf("c.txt"), 0);  // the list was refreshed
}

// Edited text goes only as the user answers; a save that does not happen
// under Yes keeps it.
TEST_F(TextEditorTest, EditedTextIsSavedDroppedOrKeptAsAnswered) {
  Write("texts_res/a.txt", "a");
  Write("texts_res/b.txt", "b");
  TextEditor& ed = Editor();
  ed.FileListBoxDblClick(IndexOf("a.txt"));
  // Text that has not been edited may be left without a question.
  EXPECT_TRUE(ed.MayLeaveText(false, "a.txt", ed.PathText(), Plain("unused")));
  EXPECT_TRUE(prompts_.shown.empty());

  struct Case {
    Answer answer;
    const char* fileName;
    bool mayLeave;
    const char* written;
  };
  // A Yes that does not end in a save keeps the edit: an empty name, or an overwrite of b.txt that
  // is refused.
  const Case cases[] = {
      {Answer::Cancel, "a.txt", false, "a"},
      {Answer::No, "a.txt", true, "a"},
      {Answer::Yes, "", false, "a"},     // no file name: nothing to save to
      {Answer::Yes, "b.txt", false, "a"},  // overwriting b.txt refused
      {Answer::Yes, "a.txt", true, "new"},
  };
  for (const Case& c : cases) {
    prompts_.Reset();
    // The second answer, No, serves the overwrite question in the b.txt case.
    prompts_.answers = {c.answer, Answer::No};
    EXPECT_EQ(ed.MayLeaveText(true, c.fileName, ed.PathText(), Plain("new")), c.mayLeave) << c.fileName;
    EXPECT_EQ(prompts_.shown.at(0).text, std::string(kTextChangedQuestion));
    EXPECT_EQ(prompts_.shown.at(0).buttons, Buttons::YesNoCancel);
    EXPECT_EQ(Read("texts_res/a.txt"), c.written);
    EXPECT_EQ(Read("texts_res/b.txt"), "b");
  }
}

TEST_F(TextEditorTest, UnencodableCharacterIsAskedAboutNotReplacedSilently) {
  Write("texts_res/a.txt", "old");
  TextEditor& ed = Editor();
  ed.FileListBoxDblClick(IndexOf("a.txt"));
  prompts_.answers = {Answer::No};
  // The question names the character, its code point and its line, counted from 1. No leaves the
  // file as it was.
  EXPECT_FALSE(ed.SaveButClick("a.txt", ed.PathText(), Plain("Строка\nи ☺ тут")));
  EXPECT_THAT(prompts_.Texts(),
              ElementsAre("Символ \"☺\" (U+263A) в строке 2 нельзя записать в кодировке 1251.\r"
                          "Заменить такие символы знаком \"?\" и сохранить?"));
  EXPECT_EQ(prompts_.shown[0].buttons, Buttons::YesNo);
  EXPECT_EQ(Read("texts_res/a.txt"), "old");
  prompts_.answers = {Answer::Yes};
  // Yes writes the character as "?" and turns "\n" into CRLF.
  EXPECT_TRUE(ed.SaveButClick("a.txt", ed.PathText(), Plain("Строка\nи ☺ тут")));
  EXPECT_EQ(Read("texts_res/a.txt"), "\xd1\xf2\xf0\xee\xea\xe0\r\n\xe8 ? \xf2\xf3\xf2");
}

TEST_F(TextEditorTest, RtfOpensFormattedAndSavesAsRtf) {
  Write("texts_res/n.rtf",
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\b \\'c0\\b0 b\\par}");
  TextEditor& ed = Editor();
  // An .rtf file opens in RTF mode with formatted content. Saving it and parsing the copy must
  // give back the same document.
  ed.FileListBoxDblClick(IndexOf("n.rtf"));
  EXPECT_EQ(ed.EditorMode(), TextEditor::Mode::Rtf);
  ASSERT_TRUE(ed.Content().formatted);
  EXPECT_EQ(ed.Content().document.PlainText(), "Аb");
  EXPECT_TRUE(ed.SaveButClick("copy.rtf", ed.PathText(), ed.Content()));
  EXPECT_EQ(rtf::ParseRtf(Read("texts_res/copy.rtf")), ed.Content().document);
  // In plain-text mode the same content is written as its text.
  ed.TxtModeRBClick();
  EXPECT_TRUE(ed.SaveButClick("copy.txt", ed.PathText(), Plain("Аb")));
  EXPECT_EQ(Read("texts_res/copy.txt"), "\xc0" "b");
}

// TXT mode writes plain text even into a file opened as RTF, but only after
// the user agreed to lose its formatting; No writes nothing.
TEST_F(TextEditorTest, PlainTextOverAnRtfFileIsAskedFirst) {
  const std::string rtfText = "{\\rtf1\\ansi \\b x\\b0\\par}";
  Write("texts_res/n.rtf", rtfText);
  TextEditor& ed = Editor();
  ed.FileListBoxDblClick(IndexOf("n.rtf"));
  const std::string path = ed.CurrentFilePath();
  ed.TxtModeRBClick();
  prompts_.Reset();
  prompts_.answers = {Answer::No};
  // Saving as TXT over a file opened as RTF asks first. No writes nothing.
  EXPECT_FALSE(ed.SaveButClick("n.rtf", ed.PathText(), Plain("x")));
  EXPECT_EQ(Read("texts_res/n.rtf"), rtfText);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0].icon, Icon::Warning);
  EXPECT_EQ(prompts_.shown[0].buttons, Buttons::YesNo);
  EXPECT_EQ(prompts_.shown[0].text,
            "Файл\r" + path +
                "\rбыл открыт как RTF, а сохраняется в режиме TXT: он будет записан простым "
                "текстом, и всё его форматирование будет потеряно.\rСохранить?");

  prompts_.answers = {Answer::Yes};
  EXPECT_TRUE(ed.SaveButClick("n.rtf", ed.PathText(), Plain("x")));
  EXPECT_EQ(Read("texts_res/n.rtf"), "x");
  // Now the file holds plain text: saving it again asks nothing; RTF mode never asks.
  prompts_.Reset();
  // After the plain save the file no longer counts as RTF, so saving it again asks nothing. RTF
  // mode asks nothing either.
  EXPECT_TRUE(ed.SaveButClick("n.rtf", ed.PathText(), Plain("y")));
  ed.RtfModeRBClick();
  EXPECT_TRUE(ed.SaveButClick("n.rtf", ed.PathText(), Plain("z")));
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(TextEditorTest, DeletingFilesAndFolders) {
  Write("texts_res/a.txt", "a");
  TextEditor& ed = Editor();
  prompts_.answers = {Answer::No};
  // No keeps the file. The question shows the full path.
  ed.DeleteEntry(IndexOf("a.txt"));
  EXPECT_THAT(prompts_.Texts(), ElementsAre("Вы точно хотите удалить файл\r" + Path("texts_res/a.txt") +
                                            "  ?\rФайл удалится сразу, без участия корзины!"));
  EXPECT_TRUE(fs::exists(root_ / "texts_res/a.txt"));
  // A read-only file is still deleted once the question finds no scripted answer left.
  fs::permissions(root_ / "texts_res/a.txt", fs::perms::owner_read);  // read-only
  ed.DeleteEntry(IndexOf("a.txt"));
  EXPECT_FALSE(fs::exists(root_ / "texts_res/a.txt"));
  EXPECT_EQ(IndexOf("a.txt"), -1);

  prompts_.Reset();
  // The folder still holds inner.txt, yet it is removed along with its contents.
  ed.DeleteEntry(IndexOf("sub"));
  EXPECT_THAT(prompts_.Texts(),
              ElementsAre("Вы точно хотите удалить директорию\r" + Path("texts_res/sub") + kDelim +
                          "   ?\rДиректория удалится сразу, без участия корзины!"));
  EXPECT_FALSE(fs::exists(root_ / "texts_res/sub"));
  EXPECT_THAT(Names(), ElementsAre(".."));
  // ".." is never deleted and asks nothing.
  prompts_.Reset();
  // Index 0 is "..", which is skipped with no question.
  ed.DeleteEntry(0);
  EXPECT_TRUE(prompts_.shown.empty());
  // What was deleted stays gone when another filter refills the list.
  ed.FiltersCBClick(0);
  EXPECT_THAT(Names(), ElementsAre(".."));
}

TEST_F(TextEditorTest, NameEditingNeverRenamesAndBlocksDelete) {
  Write("texts_res/a.txt", "a");
  TextEditor& ed = Editor();
  int i = IndexOf("a.txt");
  EXPECT_TRUE(ed.BeginNameEdit(i));
  // While a name is being edited, Delete is ignored with no prompt. EndNameEdit returns the name
  // unchanged and nothing on disk is renamed.
  ed.DeleteEntry(i);
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_EQ(ed.EndNameEdit(i), "a.txt");
  EXPECT_TRUE(fs::exists(root_ / "texts_res/a.txt"));
  EXPECT_FALSE(ed.NameEditing());
}

TEST_F(TextEditorTest, NavigationAndThePathField) {
  TextEditor& ed = Editor();
  ed.FileListBoxDblClick(IndexOf("sub"));
  EXPECT_EQ(ed.CurrentFolder(), Dir("texts_res/sub"));
  EXPECT_THAT(Names(), ElementsAre("..", "inner.txt"));
  ed.FileListBoxDblClick(0);
  EXPECT_EQ(ed.CurrentFolder(), Dir("texts_res"));
  // A typed path without its delimiter, and one that does not exist.
  ed.UsePathButClick(Path("texts_res/sub"));
  EXPECT_EQ(ed.PathText(), Dir("texts_res/sub"));
  // A path that does not exist leaves the field at the folder shown before.
  ed.UsePathButClick(Path("texts_res/sub/missing/deeper"));
  EXPECT_EQ(ed.PathText(), Dir("texts_res/sub"));
}

TEST_F(TextEditorTest, ArchivesAndFoldersGoToTheOptionDialogs) {
  Write("texts_res/texts.res", "r");
  TextEditor& ed = Editor();
  int res = IndexOf("texts.res");
  // Selecting a .res file enables unpacking only. The unpack hook gets its full path, and the
  // folder it answers becomes the current folder.
  ed.FileListBoxSelectItem(res);
  EXPECT_TRUE(ed.RaspakEnabled());
  EXPECT_FALSE(ed.ZapakEnabled());
  unpackAnswer_ = Dir("texts_res/sub");
  ed.RaspakButClick(res);
  EXPECT_THAT(unpackAsked_, ElementsAre(Path("texts_res/texts.res")));
  EXPECT_EQ(ed.CurrentFolder(), Dir("texts_res/sub"));

  ed.FileListBoxSelectItem(0);
  EXPECT_FALSE(ed.RaspakEnabled());
  EXPECT_TRUE(ed.ZapakEnabled());
  packAnswer_ = Path("texts_res/sub.res");
  // ".." packs the folder being shown, sub at this point. After going up, the entry "sub" asks for
  // the same folder.
  ed.ZapakButClick(0);  // ".." packs the folder shown
  ed.FileListBoxDblClick(0);
  ed.ZapakButClick(IndexOf("sub"));
  EXPECT_THAT(packAsked_, ElementsAre(Dir("texts_res/sub"), Dir("texts_res/sub")));
}

TEST_F(TextEditorTest, SingleClickOpensPlainTextOnly) {
  Write("texts_res/a.txt", "a");
  Write("texts_res/n.rtf", "{\\rtf1 r}");
  TextEditor& ed = Editor();
  // Single-click opening is off at first, so selecting a file loads nothing.
  ed.FileListBoxSelectItem(IndexOf("a.txt"));
  EXPECT_EQ(ed.ContentVersion(), 0u);
  ed._1ClickCBClick(true);
  EXPECT_EQ(IniKey("TxtEdDlg1Click"), "1");
  // Even with single click on, an RTF file is not opened by selecting it. Only plain text is.
  ed.FileListBoxSelectItem(IndexOf("n.rtf"));
  EXPECT_EQ(ed.ContentVersion(), 0u);
  ed.FileListBoxSelectItem(IndexOf("a.txt"));
  EXPECT_EQ(ed.Content().plain, "a");
}

TEST_F(TextEditorTest, SettingsBoxesAndTheSizeField) {
  TextEditor& ed = Editor();
  // The size field starts at the limit of 100000.
  EXPECT_EQ(ed.CritSizText(), "100000");
  ed.WordWrapCBClick(false);
  EXPECT_EQ(IniKey("TxtEdDlgWordWrap"), "0");
  ed.CritSizEDExit("12345");
  EXPECT_EQ(IniKey("TxtEdDlgCritSiz"), "12345");
  // Text that is not a number stores a limit of 0.
  ed.CritSizEDExit("12a");
  EXPECT_EQ(settings_.TxtEdDlgCritSiz, 0);
  // FormClose takes the size field's text and writes it to the ini.
  ed.FormClose("777");
  EXPECT_EQ(IniKey("TxtEdDlgCritSiz"), "777");
}

}  // namespace
