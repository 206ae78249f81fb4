/*
 * Installs the sound list editor behind tools.soundListEditor; the dialogs and the form are built
 * on the first call and kept in a holder the lambda shares, so later calls reuse the same form.
 */
#include "sounds/RegisterWindows.h"

#include <memory>

#include "editors/ui/QtEditorDialogs.h"
#include "sounds/ui/TASoundEditorForm.h"

namespace didevu {

void RegisterSoundsWindows(ToolWindows& tools, AppContext& context) {
  struct Holder {
    std::unique_ptr<QtEditorDialogs> dialogs;
    std::unique_ptr<TASoundEditorForm> form;
  };
  auto holder = std::make_shared<Holder>();
  *tools.soundListEditor = [&context, holder](const std::string& bytes) {
    // dialogs is made before the form, which is given a reference to it; the member order also
    // destroys form before dialogs.
    if (!holder->form) {
      holder->dialogs = std::make_unique<QtEditorDialogs>(context.settings, context.prompts);
      holder->form = std::make_unique<TASoundEditorForm>(context.settings.programFolder,
                                                         context.prompts, *holder->dialogs);
    }
    return holder->form->Edit(bytes);
  };
}

}  // namespace didevu
