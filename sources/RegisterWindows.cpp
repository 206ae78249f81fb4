#include "sources/RegisterWindows.h"

#include <QPointer>

#include "archives/RegisterWindows.h"
#include "sources/TIshF.h"

namespace didevu {

void RegisterSourcesWindows(ToolWindows& tools, AppContext& context) {
  // One window for the run, made at its first showing and owned by the frame.
  tools.sourceManager = [&context, window = QPointer<TIshF>()](QWidget* frame) mutable {
    if (!window) {
      window = new TIshF(context.settings, GuiArchiveTool(context), context.prompts, context.progress, frame);
      if (context.deleteFolder) window->Manager().SetFolderDeleter(context.deleteFolder);
      window->CheckSources = context.checkSources;
      window->Manager().onStatus = context.ShowStatus;
    }
    window->ClearSourcesRegenerated();
    window->exec();
    return window->SourcesRegenerated();
  };
}

}  // namespace didevu
