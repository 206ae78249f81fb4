// The program's icon reaches the main window and the windows inside it;
// the tool bar's buttons show theirs.
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "QtTestApp.h"
#include "app/ui/MainForm.h"
#include "core/ScriptedPrompts.h"
#include "platform/QtIcons.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

// Renders the icon at 32 x 32 and looks only at the centre pixel, so an icon that is transparent
// in the middle counts as not shown.
bool Shows(const QIcon& icon) {
  QImage image = icon.pixmap(32, 32).toImage();
  return !image.isNull() && qAlpha(image.pixel(16, 16)) > 0;
}

TEST(AppIcon, MainWindowAndItsChildWindowsShowTheProgramsIconAndTheToolBarItsIcons) {
  testing::EnsureQApplication();
  // The icon is installed on the application before the form is built, so windows created
  // afterwards can inherit it.
  InstallAppIcon(*qApp);
  testing::TempFolder dir;
  Settings settings;
  settings.programFolder = dir.Folder();
  ScriptedPrompts prompts;
  ToolWindows tools;
  // Giving the archives window a factory enables ResursMenu; the trigger below then opens exactly
  // one child window.
  tools.archivesWindow = [](QWidget*) { return new QWidget; };
  TMainForm form(settings, prompts, std::move(tools), TVerInfoTxtFormat::Program());
  form.Action("ResursMenu")->trigger();
  ASSERT_EQ(form.MdiArea->subWindowList().size(), 1);
  QMdiSubWindow* child = form.MdiArea->subWindowList().first();

  EXPECT_TRUE(Shows(form.windowIcon()));
  EXPECT_TRUE(Shows(child->windowIcon()));
  EXPECT_TRUE(Shows(child->widget()->windowIcon()));
  // The same cache key means the child's widget carries the application's own icon, not merely one
  // that looks like it.
  EXPECT_EQ(child->widget()->windowIcon().cacheKey(), qApp->windowIcon().cacheKey());
  for (const char* button : {"ResSB", "IshSB", "TextEdSB", "RunDMSB"})
    EXPECT_FALSE(form.Action(button)->icon().pixmap(24, 24).isNull()) << button;
  // Closing the form and settling runs its deferred deletions before the test's locals go away.
  form.close();
  testing::Settle();
}

}  // namespace
}  // namespace didevu
