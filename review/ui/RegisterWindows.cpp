#include "review/ui/RegisterWindows.h"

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
}

}  // namespace didevu
