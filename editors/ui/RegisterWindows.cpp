/*
 * Fills the tool window table with factories, one for each editor window whose section schema is
 * found and keyed by its window class. Each factory builds a section editor form in the given
 * frame and sends its status text to showStatus. The table also gets one factory for the find
 * window. The context overload makes a single shared dialog set for all these forms.
 */
#include "editors/ui/RegisterWindows.h"

#include "dataio/ui/FindForm.h"
#include "editors/EditorWindows.h"
#include "editors/ui/QtEditorDialogs.h"
#include "editors/ui/SectionEditorForm.h"

namespace didevu {

void RegisterEditorsWindows(ToolWindows& tools, Settings& settings, Prompts& prompts,
                            std::shared_ptr<EditorDialogs> dialogs,
                            std::function<void(const std::string&)> showStatus) {
  for (const EditorWindowInfo& window : EditorWindows()) {
    const SectionSchema* schema = SchemaOf(window);
    if (!schema) continue;
    tools.sectionEditors[std::string(window.windowClass)] =
        [&window, schema, &settings, &prompts, dialogs, showStatus](QWidget* frame) -> QWidget* {
      auto* form = new TSectionEditorForm(window, *schema, settings, prompts, *dialogs, frame);
      form->Logic().onStatus = showStatus;
      return form;
    };
  }
  tools.findWindow = [&settings](QWidget* frame) -> QWidget* { return new TFindForm(settings, frame); };
}

void RegisterEditorsWindows(ToolWindows& tools, AppContext& context) {
  // One set of dialogs for every editor window of the run; sound rows reach
  // the sound list editor through the table's slot, filled by its module.
  auto dialogs = std::make_shared<QtEditorDialogs>(context.settings, context.prompts);
  dialogs->soundListEditor = [slot = tools.soundListEditor](const Bytes& bytes) {
    // The slot is dereferenced on each call, so a sound list editor registered after this runs is
    // still used; an empty slot yields nullopt.
    return *slot ? (*slot)(bytes) : std::nullopt;
  };
  RegisterEditorsWindows(tools, context.settings, context.prompts, std::move(dialogs), context.ShowStatus);
}

}  // namespace didevu
