/*
 * Exercises the main MDI frame with fake tool windows. Factories in ToolWindows decide which menu
 * items are enabled and what a trigger opens, and the fixture counts each window made. The tests
 * follow how the frame tracks section editors, the archives window and numbered text editors
 * through their checked menu items, the closed flags in Settings and the saved ini. Closes are
 * asynchronous, so Settle runs after each close before the test looks at the window list.
 */
#include "app/ui/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QRegularExpression>
#include <gmock/gmock.h>
#include <set>
#include <gtest/gtest.h>

#include "QtTestApp.h"
#include "app/ui/BaseOptF.h"
#include "app/ui/MenuKeys.h"
#include "app/ui/TextViewerF.h"
#include "app/SectionEditorMenu.h"
#include "core/ScriptedPrompts.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using testing::ReadFile;
using testing::Settle;
using testing::TempFolder;
using testing::WriteFile;

class MainFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureQApplication(); }

  // The fixture places the window inside the offscreen screen and uses state code 3, which opens
  // it neither maximised nor minimised.
  MainFormTest() {
    settings.programFolder = dir.Folder();
    // A place that fits the offscreen test screen (800 x 600).
    settings.MfLeft = 30;
    settings.MfTop = 40;
    settings.MfWidth = 640;
    settings.MfHeight = 480;
    settings.MfWstate = 3;
  }

  // Fake windows: each factory call makes a plain widget and counts it.
  ToolWindows FakeTools() {
    // Only three section-editor classes get factories, so every other editor item stays disabled.
    ToolWindows tools;
    for (const char* cls : {"TSinglItemsIdbR2F", "TLmpLeversF", "TSinglAcksDbR1F"}) {
      tools.sectionEditors[cls] = [this, cls](QWidget*) {
        ++made[cls];
        auto* w = new QWidget;
        w->setWindowTitle(cls);
        return w;
      };
    }
    tools.archivesWindow = [this](QWidget*) {
      ++made["TResursForm"];
      return new QWidget;
    };
    // Each text editor's title shows its slot plus one, and the slot is recorded so a test can
    // check how numbers are reused.
    tools.textEditor = [this](QWidget*, int slot) {
      auto* w = new QWidget;
      w->setWindowTitle(QString("Text %1").arg(slot + 1));
      textSlots.push_back(slot);
      return w;
    };
    // The source manager's result is the fixture's regenerate flag; when it is true, the frame
    // closes its section editors afterwards.
    tools.sourceManager = [this](QWidget*) {
      ++made["TIshF"];
      return regenerate;
    };
    return tools;
  }

  TempFolder dir;
  Settings settings;
  ScriptedPrompts prompts;
  std::map<std::string, int> made;
  std::vector<int> textSlots;
  bool regenerate = false;
};

// With no factories at all, every editor item and every tool item is disabled. DmStartMenu stays
// enabled because it needs no factory.
TEST_F(MainFormTest, EveryItemIsThereAndItemsWithoutAFactoryAreDisabled) {
  TMainForm form(settings, prompts, ToolWindows{}, TVerInfoTxtFormat::Program());
  for (const auto& item : kSectionEditorMenu) {
    QAction* a = form.Action(item.menuItem);
    ASSERT_NE(a, nullptr) << item.menuItem;
    EXPECT_EQ(ShownCaption(a->text()).toStdString(), item.caption);
    EXPECT_TRUE(a->isCheckable());
    EXPECT_FALSE(a->isEnabled()) << item.menuItem;
  }
  for (const char* name : {"ResursMenu", "TextEditMenu", "IshMenu", "ResSB", "IshSB", "TextEdSB"})
    EXPECT_FALSE(form.Action(name)->isEnabled()) << name;
  struct Item {
    const char *name, *caption, *hint;
  };
  // Captions are compared after ShownCaption strips mnemonic markers, so the "\\" in the literals
  // is a real backslash in the caption.
  for (Item i : {Item{"ResursMenu", "Запаковка\\распаковка ресурсов...", ""},
                 Item{"TextEditMenu", "Редактор текстов...", ""},
                 Item{"DmStartMenu", "Запустить ДМ...", ""},
                 Item{"ExitMenu", "Выход", "Типа это выход"},
                 Item{"TextsOptMenu", "Параметры для редактора текстов...", ""},
                 Item{"BasOptMenu", "Параметры для баз...", ""},
                 Item{"ResOptMenu", "Пути к ресурсным файлам...", ""},
                 Item{"IshMenu", "Исходники...", ""},
                 Item{"CascadeWindMenu", "Каскадом", ""},
                 Item{"TileWindMenu", "Мозайкой", ""},
                 Item{"ArrangeIconsWindMenu", "Упорядочить свернутые", ""},
                 Item{"ReadMeMenu", "Краткий ридми", "Документация"},
                 Item{"AboutMenu", "О программе", "About"},
                 Item{"ResSB", "Распаковка\\запаковка ресурсов", "Распаковка\\запаковка ресурсов"},
                 Item{"IshSB", "Распаковка\\запаковка баз", "Распаковка\\запаковка баз"},
                 Item{"TextEdSB", "Редактор текстов", "Редактор текстов"},
                 Item{"RunDMSB", "Запустить ДМ", "Запустить ДМ"}}) {
    QAction* a = form.Action(i.name);
    ASSERT_NE(a, nullptr) << i.name;
    EXPECT_EQ(ShownCaption(a->text()).toStdString(), i.caption);
    EXPECT_EQ(a->statusTip().toStdString(), i.hint) << i.name;
  }
  EXPECT_TRUE(form.Action("DmStartMenu")->isEnabled());

  // Hovering an item puts its status tip into the frame's hint panel.
  form.Action("ExitMenu")->showStatusText(&form);
  EXPECT_EQ(form.HintPanel->text().toStdString(), "Типа это выход");
}

// Every entry of kSectionEditorMenu has its own class and opens one frame, so 47 frames are
// expected after opening all of them.
TEST_F(MainFormTest, EveryEditorItemOpensItsOwnClassAndCloseAllClosesThemAll) {
  ToolWindows tools;
  for (const auto& item : kSectionEditorMenu) {
    std::string cls(item.windowClass);
    tools.sectionEditors[cls] = [this, cls](QWidget*) {
      ++made[cls];
      return new QWidget;
    };
  }
  TMainForm form(settings, prompts, std::move(tools), TVerInfoTxtFormat::Program());
  for (const auto& item : kSectionEditorMenu) {
    form.Action(item.menuItem)->trigger();
    EXPECT_NE(form.SectionEditor(item.windowClass), nullptr) << item.menuItem;
    EXPECT_EQ(made[std::string(item.windowClass)], 1) << item.menuItem;
  }
  EXPECT_EQ(form.MdiArea->subWindowList().size(), 47);

  // OK in the database options closes them, as the source manager does.
  form.BaseOptF->OkButClick();
  Settle();
  EXPECT_TRUE(form.MdiArea->subWindowList().isEmpty());
  for (const auto& item : kSectionEditorMenu) {
    EXPECT_FALSE(form.Action(item.menuItem)->isChecked()) << item.menuItem;
    EXPECT_TRUE(settings.IsClosed(item.windowClass));
  }
}

// The item is checkable: triggering it opens the editor, and triggering it again closes that
// editor rather than opening a second one.
TEST_F(MainFormTest, SectionEditorItemTogglesItsOneWindow) {
  TMainForm form(settings, prompts, FakeTools(), TVerInfoTxtFormat::Program());
  QAction* item = form.Action("ItemsMenu2");
  EXPECT_TRUE(item->isEnabled());
  EXPECT_FALSE(form.Action("ItemsMenu1")->isEnabled());

  item->trigger();
  QWidget* first = form.SectionEditor("TSinglItemsIdbR2F");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(item->isChecked());
  EXPECT_FALSE(settings.IsClosed("TSinglItemsIdbR2F"));
  EXPECT_EQ(form.MdiArea->subWindowList().size(), 1);

  item->trigger();  // checked: closes it
  Settle();
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(form.SectionEditor("TSinglItemsIdbR2F"), nullptr);
  EXPECT_TRUE(settings.IsClosed("TSinglItemsIdbR2F"));
  EXPECT_TRUE(form.MdiArea->subWindowList().isEmpty());

  // The named click handler behaves like a trigger and makes a fresh window each time; the count
  // reaches 2 here.
  form.ItemsMenu2Click();  // the handler named after the item
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(made["TSinglItemsIdbR2F"], 2);
  EXPECT_EQ(form.MdiArea->subWindowList().size(), 1);

  // The window closes itself: its item is unchecked and its frame goes.
  form.SectionEditor("TSinglItemsIdbR2F")->close();
  Settle();
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(settings.IsClosed("TSinglItemsIdbR2F"));
  EXPECT_TRUE(form.MdiArea->subWindowList().isEmpty());
  item->trigger();
  EXPECT_EQ(made["TSinglItemsIdbR2F"], 3);
  EXPECT_TRUE(item->isChecked());

  // The frame's own close button.
  form.MdiArea->subWindowList().first()->close();
  Settle();
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(form.SectionEditor("TSinglItemsIdbR2F"), nullptr);
}

// The whole-tree windows of each set are child windows; what they open
// goes through the frame, which opens a closed editor at most once.
TEST_F(MainFormTest, CheckAndChangesItemsOpenTheirSetsWindowsWhichReachTheEditors) {
  // The temporary form, built before the check window has a factory, shows CheckSinglMenu
  // disabled.
  ToolWindows tools = FakeTools();
  EXPECT_FALSE(TMainForm(settings, prompts, tools, TVerInfoTxtFormat::Program())
                   .Action("CheckSinglMenu")
                   ->isEnabled());
  std::vector<std::pair<bool, DatabaseSet>> opened;
  ToolWindows::EditorFinder finder;
  // Each factory records which window and which set it was asked for, and keeps the editor finder
  // the frame passes in.
  auto factory = [&](bool changes) {
    return [&, changes](QWidget*, DatabaseSet set, ToolWindows::EditorFinder editors) {
      opened.emplace_back(changes, set);
      finder = editors;
      return new QWidget;
    };
  };
  tools.checkWindow = factory(false);
  tools.changesWindow = factory(true);
  TMainForm form(settings, prompts, tools, TVerInfoTxtFormat::Program());
  EXPECT_EQ(ShownCaption(form.Action("CheckSinglMenu")->text()).toStdString(), "Проверить исходники...");
  EXPECT_EQ(ShownCaption(form.Action("ChangesLmpMenu")->text()).toStdString(), "Изменения...");
  form.Action("CheckSinglMenu")->trigger();
  form.Action("ChangesLmpMenu")->trigger();
  // The check item opens its window for the Single set and the changes item opens its window for
  // the Multi set, both as child windows.
  EXPECT_EQ(opened, (std::vector<std::pair<bool, DatabaseSet>>{{false, DatabaseSet::Single},
                                                               {true, DatabaseSet::Multi}}));
  EXPECT_EQ(form.MdiArea->subWindowList().size(), 2);

  ASSERT_TRUE(finder);
  // With false the finder only looks an editor up; with true it opens a closed editor and checks
  // its item. A second call returns the same window without making a new one.
  EXPECT_EQ(finder("TSinglItemsIdbR2F", false), nullptr);
  QWidget* editor = finder("TSinglItemsIdbR2F", true);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(form.Action("ItemsMenu2")->isChecked());
  EXPECT_EQ(finder("TSinglItemsIdbR2F", true), editor);
  EXPECT_EQ(made["TSinglItemsIdbR2F"], 1);
}

// Only section editors are affected: the archives window and the text editor outlive both the
// source manager and the close-all path.
TEST_F(MainFormTest, SourceManagerAndCloseAllCloseOnlyTheSectionEditors) {
  TMainForm form(settings, prompts, FakeTools(), TVerInfoTxtFormat::Program());
  form.ItemsMenu2Click();
  form.LmpLeversMenuClick();
  form.ResursMenuClick();
  form.TextEditMenuClick();
  EXPECT_TRUE(form.Action("ResursMenu")->isChecked());
  EXPECT_EQ(form.MdiArea->subWindowList().size(), 4);

  // A source manager that reports nothing to regenerate leaves all four windows open.
  regenerate = false;
  form.IshSBClick();
  Settle();
  EXPECT_EQ(made["TIshF"], 1);
  EXPECT_EQ(form.MdiArea->subWindowList().size(), 4);

  regenerate = true;
  form.IshMenuClick();
  Settle();
  EXPECT_EQ(form.SectionEditor("TSinglItemsIdbR2F"), nullptr);
  EXPECT_EQ(form.SectionEditor("TLmpLeversF"), nullptr);
  EXPECT_FALSE(form.Action("LmpLeversMenu")->isChecked());
  EXPECT_NE(form.ArchivesWindow(), nullptr);
  EXPECT_NE(form.TextEditor(0), nullptr);
  EXPECT_EQ(form.MdiArea->subWindowList().size(), 2);

  // ResSB toggles like its menu item: checked, it closes the archives window and records
  // TResursForm as closed.
  form.ResSBClick();  // checked: closes the archives window
  Settle();
  EXPECT_EQ(form.ArchivesWindow(), nullptr);
  EXPECT_FALSE(form.Action("ResursMenu")->isChecked());
  EXPECT_TRUE(settings.IsClosed("TResursForm"));
}

// Text editors get the lowest free slot. Closing slot 1 of 0, 1 and 2 makes the next editor take 1
// (titled "Text 2"), and the one after it takes 3.
TEST_F(MainFormTest, TextEditorsTakeTheFirstFreeNumber) {
  TMainForm form(settings, prompts, FakeTools(), TVerInfoTxtFormat::Program());
  form.TextEditMenuClick();
  form.TextEdSBClick();
  form.Action("TextEditMenu")->trigger();
  EXPECT_THAT(textSlots, ::testing::ElementsAre(0, 1, 2));

  form.TextEditor(1)->close();
  Settle();
  EXPECT_EQ(form.TextEditor(1), nullptr);
  form.TextEditMenuClick();
  EXPECT_THAT(textSlots, ::testing::ElementsAre(0, 1, 2, 1));
  EXPECT_EQ(form.TextEditor(1)->windowTitle(), "Text 2");
  form.TextEditMenuClick();
  EXPECT_EQ(textSlots.back(), 3);
}

TEST_F(MainFormTest, PlaceAndStateAreRestoredAndSavedByTheSaveRule) {
  // The seeded ini already holds an unrelated key and MfTop, so the test can see what the save
  // keeps and what it adds.
  WriteFile(settings.IniPath(), "[MainSettings]\r\nVer=1\r\nOther=x\r\nMfTop=1\r\n");
  {
    TMainForm form(settings, prompts, ToolWindows{}, TVerInfoTxtFormat::Program());
    form.show();
    EXPECT_EQ(form.windowTitle().toStdString(), "Редактор части ресурсов ДМ ");
    EXPECT_EQ(form.pos(), QPoint(30, 40));
    EXPECT_EQ(form.size(), QSize(640, 480));
    EXPECT_FALSE(form.isMaximized());
    form.move(70, 80);
    form.resize(700, 500);
    form.ExitMenuClick();
  }
  EXPECT_EQ(settings.MfLeft, 70);
  EXPECT_EQ(settings.MfWstate, 3);
  // The save updates MfTop in place, keeps Other, and appends the missing keys in the order
  // MfHeight, MfWidth, MfLeft, MfWstate.
  EXPECT_EQ(ReadFile(settings.IniPath()),
            "[MainSettings]\r\nVer=1\r\nOther=x\r\nMfTop=80\r\nMfHeight=500\r\nMfWidth=700\r\n"
            "MfLeft=70\r\nMfWstate=3\r\n");
  // Exiting asks nothing, so no prompt is recorded.
  EXPECT_TRUE(prompts.shown.empty());
}

// The main window opens inside the screen whatever place was stored, and
// tiling windows too big for it never grows it (nor the width it saves).
TEST_F(MainFormTest, TheWindowStaysOnTheScreenAndTilingNeverResizesIt) {
  // A stored size of 30000 x 20000 must be clamped to the screen's available area, with the
  // window's corner inside it.
  settings.MfWidth = 30000;
  settings.MfHeight = 20000;
  TMainForm form(settings, prompts, ToolWindows{}, TVerInfoTxtFormat::Program());
  form.show();
  Settle();
  ASSERT_NE(form.screen(), nullptr);
  const QRect area = form.screen()->availableGeometry();
  EXPECT_LE(form.width(), area.width());
  EXPECT_LE(form.height(), area.height());
  EXPECT_TRUE(area.contains(form.pos()));

  form.resize(area.width() / 2, area.height() / 2);
  Settle();
  const QSize before = form.size();
  // Four children, each as large as the whole screen, would force the frame to grow if tiling
  // followed their minimum sizes.
  for (int i = 0; i < 4; ++i) {
    auto* child = new QWidget;
    child->setMinimumSize(area.width(), area.height());
    form.MdiArea->addSubWindow(child)->show();
  }
  form.TileWindMenuClick();
  Settle();
  EXPECT_EQ(form.size(), before);
  form.ExitMenuClick();
  // The width saved on exit is the unchanged one, not a size tiling asked for.
  EXPECT_EQ(settings.MfWidth, before.width());
}

// Titles are exactly the program's texts: no application display name is
// set, which the platform would append to every title.
TEST(MainFormNames, NoDisplayNameIsAppended) {
  testing::EnsureQApplication();
  // Sets the name to Didevu. The display name then follows whatever name is set, as the probe
  // shows. The second call restores the name for later tests.
  NameApplication();
  EXPECT_EQ(QCoreApplication::applicationName(), "Didevu");
  QCoreApplication::setApplicationName("probe");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
  NameApplication();
}

// A text file that no program of the system opens is shown in a viewer of
// our own, read-only; a missing file is reported.
TEST_F(MainFormTest, TextFilesFallBackToTheProgramsOwnViewer) {
  WriteFile(dir.Folder() + "LICENSE", "MIT License\n\u00a9 x");
  QPointer<TTextViewerF> viewer =
      ShowTextFile(dir.Folder() + "LICENSE", prompts, nullptr, [](const std::string&) { return false; });
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), "LICENSE");
  EXPECT_TRUE(viewer->TextBox->isReadOnly());
  EXPECT_EQ(viewer->TextBox->toPlainText(), QString::fromUtf8("MIT License\n\u00a9 x"));
  viewer->close();
  Settle();
  // The QPointer going null shows that the viewer deleted itself once closed and settled.
  EXPECT_FALSE(viewer);

  // CP1251 text is read as such; a launcher that opens the file leaves no viewer.
  WriteFile(dir.Folder() + "readme.txt", "\xCF\xF0\xE8\xE2\xE5\xF2");
  // The viewer is expected to read this file as CP1251 and show the text given below.
  viewer = ShowTextFile(dir.Folder() + "readme.txt", prompts, nullptr, [](const std::string&) { return false; });
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->TextBox->toPlainText(), QString::fromUtf8("Привет"));
  viewer->close();
  int launched = 0;
  // When the launcher reports success, no viewer is made, nullptr is returned, the launcher runs
  // exactly once and nothing is prompted.
  EXPECT_EQ(ShowTextFile(dir.Folder() + "readme.txt", prompts, nullptr,
                         [&](const std::string&) { return ++launched > 0; }),
            nullptr);
  EXPECT_EQ(launched, 1);
  EXPECT_TRUE(prompts.shown.empty());

  // A missing file leads to one prompt naming its full path, with no viewer.
  EXPECT_EQ(ShowTextFile(dir.Folder() + "missing.txt", prompts), nullptr);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Нет файла " + dir.Folder() + "missing.txt");
  Settle();
}

// A child window that will not close while `keep` is set.
class StubbornWindow : public QWidget {
 public:
  // keep_ is a reference, so the test can allow the close later by changing its own flag.
  explicit StubbornWindow(bool& keep) : keep_(keep) {}
 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignoring the event refuses the close; the frame must then stay open.
    if (keep_) event->ignore();
  }
 private:
  bool& keep_;
};

TEST_F(MainFormTest, ClosingTheFrameClosesItsChildrenFirstAndWaitsForARefusingOne) {
  WriteFile(settings.IniPath(), "[MainSettings]\r\nVer=1\r\n");
  bool keep = true;
  ToolWindows tools = FakeTools();
  tools.textEditor = [&keep](QWidget*, int) { return new StubbornWindow(keep); };
  TMainForm form(settings, prompts, std::move(tools), TVerInfoTxtFormat::Program());
  form.show();
  form.ItemsMenu2Click();
  form.TextEditMenuClick();

  // The refused close still closes the section editor first, leaves the stubborn text editor open
  // and writes nothing to the ini.
  EXPECT_FALSE(form.close());
  Settle();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.SectionEditor("TSinglItemsIdbR2F"), nullptr);
  EXPECT_NE(form.TextEditor(0), nullptr);
  EXPECT_EQ(ReadFile(settings.IniPath()), "[MainSettings]\r\nVer=1\r\n");

  keep = false;
  // Once the child accepts, the frame closes and saves its state, including MfWstate=3.
  EXPECT_TRUE(form.close());
  Settle();
  EXPECT_EQ(form.TextEditor(0), nullptr);
  EXPECT_NE(ReadFile(settings.IniPath()).find("MfWstate=3"), std::string::npos);
}

TEST_F(MainFormTest, StoredStateCodeOpensMaximisedOrNormal) {
  // Code 1 opens maximised, and returning to normal gives the stored place back. Codes 0, 7 and 3
  // all open in the normal state.
  settings.MfWstate = 1;
  {
    TMainForm form(settings, prompts, ToolWindows{}, TVerInfoTxtFormat::Program());
    form.show();
    EXPECT_TRUE(form.isMaximized());
    form.showNormal();
    EXPECT_EQ(form.pos(), QPoint(30, 40));
    EXPECT_EQ(form.size(), QSize(640, 480));
  }
  for (int code : {0, 7, 3}) {
    settings.MfWstate = code;
    TMainForm form(settings, prompts, ToolWindows{}, TVerInfoTxtFormat::Program());
    form.show();
    EXPECT_FALSE(form.isMaximized()) << code;
    EXPECT_FALSE(form.isMinimized()) << code;
  }
}

// Every level of the menus: each item has its own Alt letter, and its
// shown text is the caption as it was.
void ExpectMnemonicsPerLevel(const QList<QAction*>& actions, const std::string& level) {
  std::set<QChar> letters;
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    const QString text = a->text();
    // The first "&" followed by anything but "&" marks the Alt letter, and that letter is compared
    // in lower case.
    const qsizetype marker = text.indexOf(QRegularExpression("&[^&]"));
    ASSERT_GE(marker, 0) << level << " / " << text.toStdString();
    // A set insert that returns false means the letter already appeared on this level.
    EXPECT_TRUE(letters.insert(text[marker + 1].toLower()).second)
        << "letter used twice in " << level << ": " << text.toStdString();
    // Submenus are checked as their own level, named by their shown caption.
    if (QMenu* sub = a->menu()) ExpectMnemonicsPerLevel(sub->actions(), ShownCaption(text).toStdString());
  }
}

TEST_F(MainFormTest, MenusHaveAnAltLetterPerLevelAndF10OpensTheBar) {
  TMainForm form(settings, prompts, FakeTools(), TVerInfoTxtFormat::Program());
  ExpectMnemonicsPerLevel(form.menuBar()->actions(), "bar");
  std::vector<std::string> shown;
  for (QAction* a : form.menuBar()->actions()) shown.push_back(ShownCaption(a->text()).toStdString());
  EXPECT_EQ(shown, (std::vector<std::string>{"Файл", "Параметры", "Базы", "Окна", "Справка"}));

  // A caption's own "&" stays a character; a level without a free letter
  // leaves the rest unmarked rather than repeating one.
  EXPECT_EQ(WithMnemonics({"A&B", "ab", "b"}), (QStringList{"&A&&B", "a&b", "b"}));
  EXPECT_EQ(ShownCaption("&A&&B"), "A&B");
  // Ф is taken by the first caption, so the second marks its next letter instead.
  EXPECT_EQ(WithMnemonics({"Файл", "Фото"}), (QStringList{"&Файл", "Ф&ото"}));

  form.show();
  QApplication::setActiveWindow(&form);
  // F10 activates the first menu of the bar.
  QTest::keyClick(&form, Qt::Key_F10);
  EXPECT_EQ(form.menuBar()->activeAction(), form.menuBar()->actions().front());
  // The opened menu is closed so that no popup outlives the test.
  if (QAction* open = form.menuBar()->activeAction()) open->menu()->close();
}

TEST_F(MainFormTest, AChildWindowOpensWhereItsClassWasLastClosed) {
  ToolWindows tools = FakeTools();
  tools.sectionEditors["TSinglItemsIdbR2F"] = [](QWidget*) {
    auto* w = new QWidget;
    w->setObjectName("TSinglItemsIdbR2F");
    return w;
  };
  const std::string iniBefore = "[MainSettings]\r\nVer=1\r\n";
  WriteFile(settings.IniPath(), iniBefore);
  TMainForm form(settings, prompts, std::move(tools), TVerInfoTxtFormat::Program());
  form.show();
  // A section editor's parent widget is its MDI frame; nullptr means the editor is not open.
  auto frameOf = [&] {
    QWidget* editor = form.SectionEditor("TSinglItemsIdbR2F");
    return editor ? qobject_cast<QMdiSubWindow*>(editor->parentWidget()) : nullptr;
  };
  form.ItemsMenu2Click();
  ASSERT_NE(frameOf(), nullptr);
  // An odd geometry is set before the close, so the reopened frame can only match it if the place
  // was stored by class.
  const QRect placed(23, 17, 301, 207);
  frameOf()->setGeometry(placed);
  form.ItemsMenu2Click();  // closes it
  Settle();
  ASSERT_EQ(frameOf(), nullptr);

  form.ItemsMenu2Click();
  ASSERT_NE(frameOf(), nullptr);
  EXPECT_EQ(frameOf()->geometry(), placed);
  // The places live in a file of their own; DiDevu.ini keeps its keys.
  QSettings layout(QString::fromStdString(settings.programFolder + "DiDevuLayout.ini"), QSettings::IniFormat);
  // The places are kept per class in a separate layout file under keys such as
  // TSinglItemsIdbR2F/Width, so the main ini stays byte for byte as it was.
  EXPECT_EQ(layout.value("TSinglItemsIdbR2F/Width").toInt(), 301);
  EXPECT_EQ(ReadFile(settings.IniPath()), iniBefore);
}

}  // namespace
}  // namespace didevu
