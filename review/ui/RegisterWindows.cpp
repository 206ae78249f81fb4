#include "review/ui/RegisterWindows.h"

#include <QDialog>
#include <QVBoxLayout>

#include "review/ReviewTargets.h"
#include "review/ui/ChangesF.h"
#include "review/ui/CheckSourcesF.h"

namespace didevu {

void RegisterReviewWindows(ToolWindows& tools, AppContext& context) {
  // The roots are read when the window opens, so a changed setting counts.
  tools.checkWindow = [&context](QWidget*, DatabaseSet set,
                                 ToolWindows::EditorFinder editors) -> QWidget* {
    return new TCheckSourcesF(SourceRootOf(context.settings, set), set, std::move(editors));
  };
  tools.changesWindow = [&context](QWidget*, DatabaseSet set,
                                   ToolWindows::EditorFinder editors) -> QWidget* {
    return new TChangesF(UnpackFolderOf(context.settings, set), SourceRootOf(context.settings, set),
                         set, context.prompts, std::move(editors));
  };
  // Over the modal source manager the list is modal too; its double-click
  // has no editor to open while the manager is up.
  context.checkSources = [&context](DatabaseSet set, QWidget* parent) {
    QDialog dialog(parent);
    auto* window = new TCheckSourcesF(SourceRootOf(context.settings, set), set, nullptr, &dialog);
    dialog.setWindowTitle(window->windowTitle());
    (new QVBoxLayout(&dialog))->addWidget(window);
    dialog.resize(window->size());
    dialog.exec();
  };
}

}  // namespace didevu
