// The status window while a slow tool runs: shown, modal, not closable,
// and the application keeps handling its events.
#include <gtest/gtest.h>

#include <QApplication>

#include "QtTestApp.h"
#include <QLabel>
#include <QTimer>
#include <filesystem>

#include "DialogKeys.h"
#include "app/Settings.h"
#include "archives/ArchiveTool.h"
#include "archives/RbOptForms.h"
#include "archives/TResbuildF.h"
#include "core/ScriptedPrompts.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using testing::TempFolder;
using testing::WriteFile;

QApplication& App() {
  testing::EnsureQApplication();
  return *static_cast<QApplication*>(QApplication::instance());
}

class WatchedStatus : public TResbuildF {
 public:
  void ToolRunning() override {
    visibleWhileRunning = visibleWhileRunning && isVisible() && isModal();
    reject();  // Esc must not end the wait
    ++polls;
    TResbuildF::ToolRunning();
  }
  bool visibleWhileRunning = true;
  int polls = 0;
};

TEST(TResbuildF, StaysUpAndKeepsTheApplicationAliveWhileTheToolRuns) {
  App();
  TempFolder programFolder;
  TempFolder work;
  // A slow stand-in for the tool, so the window has time to be seen.
  WriteFile(programFolder("resbuild.exe"), "#!/bin/sh\nsleep 0.4\n");
  std::filesystem::permissions(PathFromUtf8(programFolder("resbuild.exe")), std::filesystem::perms::owner_all);
  WriteFile(work("a.res"), "x");

  WatchedStatus status;
  std::vector<std::string> said;
  status.onStatus = [&said](const std::string& text) { said.push_back(text); };
  ScriptedPrompts prompts;
  ArchiveTool tool(programFolder.Folder(), prompts, &status);
  bool timerFired = false;
  QTimer::singleShot(50, [&] { timerFired = true; });

  EXPECT_EQ(tool.OptimizeArchive(work("a.res")), "");
  EXPECT_GT(status.polls, 0);
  EXPECT_TRUE(status.visibleWhileRunning);
  EXPECT_TRUE(timerFired);  // events were handled during the wait
  EXPECT_FALSE(status.isVisible());
  EXPECT_FALSE(status.Running());
  EXPECT_EQ(status.windowTitle(), "RUNNING RESBUILD...");
  EXPECT_EQ(status.findChild<QLabel*>()->text(), "Подождите немного, типа работает резбилд...");
  EXPECT_FALSE(status.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(prompts.shown.empty());
  // Every job says in the status bar what it did, whichever window ran it.
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].substr(0, said[0].find(", ")), "Оптимизация: a.res");
}

TEST(ArchiveOptionDialogs, HaveADefaultButtonAndCloseOnEsc) {
  App();
  TempFolder dir;
  Settings settings;
  settings.programFolder = dir.Folder();
  settings.DefalDir = dir.Folder();
  ScriptedPrompts prompts;
  ArchiveTool tool(dir.Folder(), prompts);
  TRbPackOptF pack(settings, tool, prompts);
  testing::ExpectDefaultButtonAndEsc(pack);
  TRBUnPackOptF unpack(settings, tool, prompts);
  testing::ExpectDefaultButtonAndEsc(unpack);
}

}  // namespace
}  // namespace didevu
