/*
 * Implements the editor dialogs by forwarding each request to a dialog form made on first access
 * and owned for the object's lifetime, so a form keeps its state between calls. The template
 * naming and choosing forms are both built with the same templates_ member. The sound list request
 * goes to an injected callback instead of a form.
 */
#include "editors/ui/QtEditorDialogs.h"

#include "editors/ui/SmallDialogForms.h"
#include "editors/ui/TemplateDialogForms.h"

namespace didevu {

QtEditorDialogs::QtEditorDialogs(Settings& settings, Prompts& prompts)
    : settings_(settings), prompts_(prompts) {}

// Defined here, where the form types are complete, so the unique_ptr members can delete them.
QtEditorDialogs::~QtEditorDialogs() = default;

TAskFnForm& QtEditorDialogs::AskFnForm() {
  if (!askFn_) askFn_ = std::make_unique<TAskFnForm>();
  return *askFn_;
}

TShablonimF& QtEditorDialogs::ShablonimF() {
  if (!shablonim_) shablonim_ = std::make_unique<TShablonimF>(templates_, prompts_);
  return *shablonim_;
}

TCheckShablF& QtEditorDialogs::CheckShablF() {
  if (!checkShabl_) checkShabl_ = std::make_unique<TCheckShablF>(templates_);
  return *checkShabl_;
}

TUncAskF& QtEditorDialogs::UncAskF() {
  if (!uncAsk_) uncAsk_ = std::make_unique<TUncAskF>(settings_, prompts_);
  return *uncAsk_;
}

TValueSelectorF& QtEditorDialogs::ValueSelectorF() {
  if (!valueSelector_) valueSelector_ = std::make_unique<TValueSelectorF>();
  return *valueSelector_;
}

std::optional<std::string> QtEditorDialogs::AskText(const std::string& prompt, const std::string& text) {
  return AskFnForm().Ask(prompt, text);
}

std::optional<std::string> QtEditorDialogs::NameTemplate(const std::string& shabFolder) {
  return ShablonimF().NameTemplate(shabFolder);
}

std::optional<std::string> QtEditorDialogs::ChooseTemplate(const std::string& shabFolder) {
  return CheckShablF().ChooseTemplate(shabFolder);
}

std::optional<Bytes> QtEditorDialogs::EditRawValue(const Bytes& value, std::size_t length) {
  return UncAskF().Edit(value, length);
}

std::string QtEditorDialogs::ChooseValue(const std::string& items, int index) {
  return ValueSelectorF().Choose(items, index);
}

std::optional<Bytes> QtEditorDialogs::EditSoundList(const Bytes& bytes) {
  // With no callback set, the result is nullopt, the same as a cancelled dialog.
  if (!soundListEditor) return std::nullopt;
  return soundListEditor(bytes);
}

}  // namespace didevu
