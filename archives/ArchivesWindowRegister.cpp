#include <QCoreApplication>
#include <QPointer>

#include "archives/ArchivesWindowForm.h"
#include "archives/RegisterWindows.h"
#include "archives/TResbuildF.h"

namespace didevu {

ArchiveTool& GuiArchiveTool(AppContext& context) {
  static ArchiveTool* tool = nullptr;
  if (!tool) {
    // The status window lives for the whole run and goes before the
    // application does; the tool outlives it without an observer.
    auto* status = new TResbuildF;
    status->onStatus = context.ShowStatus;
    tool = new ArchiveTool(context.settings.programFolder, context.prompts, status);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [status] {
      tool->SetObserver(nullptr);
      delete status;
    });
  }
  return *tool;
}

void RegisterArchivesWindows(ToolWindows& tools, AppContext& context) {
  tools.archivesWindow = [&context](QWidget* frame) -> QWidget* {
    auto* window = new TResursForm(context.settings, GuiArchiveTool(context), context.prompts,
                                   context.deleteFolder, frame);
    window->Logic().onStatus = context.ShowStatus;
    return window;
  };
}

}  // namespace didevu
