// The source manager window on the offscreen platform: its captions, the
// green and red path labels and which buttons are enabled.
#include "sources/TIshF.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "SourcesFixture.h"

namespace didevu::testing {
namespace {

QColor TextColour(QLabel* label) { return label->palette().color(QPalette::WindowText); }

class TIshFTest : public SourcesFixture {};

TEST_F(TIshFTest, LabelsAndButtonsFollowWhatIsOnDisk) {
  // The application lives exactly as long as the window test needs it.
  int argc = 1;
  char name[] = "didevu_sources_gui_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  // Single: archive and a complete unpack folder, a source root without
  // quests/. Multi: nothing at all.
  MakeArchive(false);
  const std::string unpacked = ArchiveFolder(settings.DatabaseResPath);
  ASSERT_TRUE(WriteDemoDatabases(unpacked));
  for (const char* f : {"items", "perks", "acks", "prints", "levers", "spells", "units"})
    MakeFolders(settings.DatabaseResIsh + f + kDelim);

  ArchiveTool tool(BinFolder(), prompts);
  TIshF window(settings, tool, prompts, NoProgress());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Исходники"));
  EXPECT_EQ(window.SingleGroup->title(), "database.res");
  EXPECT_EQ(window.MultiGroup->title(), "databaselmp.res");
  EXPECT_EQ(window.FullMakeLmpBaseBut->text(), QString::fromUtf8("Полная запаковка"));
  EXPECT_EQ(window.findChild<QPushButton*>("KlepIshBut"), window.KlepIshBut);

  EXPECT_EQ(window.databasedirLab->text().toStdString(), unpacked);
  EXPECT_EQ(window.IshDirLab->text().toStdString(), settings.DatabaseResIsh);
  EXPECT_EQ(TextColour(window.databasedirLab), TIshF::OkColor());
  EXPECT_EQ(TextColour(window.IshDirLab), TIshF::MissingColor());
  EXPECT_EQ(TextColour(window.databaselmpdirLab), TIshF::MissingColor());
  EXPECT_EQ(TextColour(window.IshLmpDirLab), TIshF::MissingColor());

  struct Expect {
    QPushButton* button;
    bool enabled;
  };
  const Expect before[] = {
      {window.UnPackBasBut, true},         {window.KlepIshBut, true},
      {window.DelBaseBut, false},          {window.ResbildnutBaseBut, false},
      {window.FullGetBaseBut, true},       {window.FullMakeBaseBut, false},
      {window.UnPackLmpBasBut, false},     {window.KlepIshLmpBut, false},
      {window.DelBaseLmpBut, false},       {window.ResbildnutBaseLmpBut, false},
      {window.FullGetLmpBaseBut, false},   {window.FullMakeLmpBaseBut, false},
  };
  for (const Expect& e : before) EXPECT_EQ(e.button->isEnabled(), e.enabled) << e.button->objectName().toStdString();

  // Generating asks about the existing root, fills it, and the window follows.
  QTest::mouseClick(window.KlepIshBut, Qt::LeftButton);
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Внимание, старый исходник базы сингла будет удален! Продолжить?"});
  EXPECT_TRUE(window.SourcesRegenerated());
  EXPECT_EQ(TextColour(window.IshDirLab), TIshF::OkColor());
  EXPECT_TRUE(window.DelBaseBut->isEnabled());
  EXPECT_TRUE(window.ResbildnutBaseBut->isEnabled());
  EXPECT_TRUE(window.FullMakeBaseBut->isEnabled());
  EXPECT_FALSE(window.DelBaseLmpBut->isEnabled());

  // "Обновить" (F5) sees a change made behind the window's back.
  ClearDir(unpacked, true);
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F5);
  QTest::qWait(300);  // a key presses its button as a click shown for a moment
  EXPECT_EQ(TextColour(window.databasedirLab), TIshF::MissingColor());
  EXPECT_FALSE(window.KlepIshBut->isEnabled());

  // "Проверить" of a set hands the set to the program's check, and only
  // where a source root exists.
  std::vector<DatabaseSet> checked;
  EXPECT_FALSE(window.CheckBut->isEnabled());  // no check brought
  window.CheckSources = [&](DatabaseSet set, QWidget* parent) {
    checked.push_back(set);
    EXPECT_EQ(parent, &window);
  };
  QTest::mouseClick(window.RefreshFbUt, Qt::LeftButton);
  EXPECT_EQ(window.CheckBut->text(), QString::fromUtf8("Проверить"));
  EXPECT_TRUE(window.CheckBut->isEnabled());
  EXPECT_FALSE(window.CheckLmpBut->isEnabled());
  QTest::mouseClick(window.CheckBut, Qt::LeftButton);
  EXPECT_EQ(checked, std::vector<DatabaseSet>{DatabaseSet::Single});

  QTest::mouseClick(window.CloseBut, Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace didevu::testing
