// The section editors' dialogs in the program: the real, modal windows
// behind the EditorDialogs interface. Each dialog is made at its first use
// and kept for the rest of the run, so it keeps its last state (the raw
// value dialog's radio buttons) from one use to the next.
#pragma once

#include <functional>
#include <memory>

#include "editors/EditorDialogs.h"
#include "editors/Templates.h"

class QWidget;

namespace didevu {

class Prompts;
struct Settings;
class TAskFnForm;
class TCheckShablF;
class TShablonimF;
class TUncAskF;
class TValueSelectorF;

class QtEditorDialogs : public EditorDialogs {
 public:
  QtEditorDialogs(Settings& settings, Prompts& prompts);
  ~QtEditorDialogs() override;

  std::optional<std::string> AskText(const std::string& prompt, const std::string& text = {}) override;
  std::optional<std::string> NameTemplate(const std::string& shabFolder) override;
  std::optional<std::string> ChooseTemplate(const std::string& shabFolder) override;
  std::optional<Bytes> EditRawValue(const Bytes& value, std::size_t length) override;
  std::string ChooseValue(const std::string& items, int index) override;
  // The sound list editor's window is its own module's: it is reached
  // through soundListEditor, set by whoever registers that window. Without
  // it a sound list row keeps its bytes (as after Cancel).
  std::optional<Bytes> EditSoundList(const Bytes& bytes) override;

  std::function<std::optional<Bytes>(const Bytes& bytes)> soundListEditor;

  // The dialogs, made on first use.
  TAskFnForm& AskFnForm();
  TShablonimF& ShablonimF();
  TCheckShablF& CheckShablF();
  TUncAskF& UncAskF();
  TValueSelectorF& ValueSelectorF();

 private:
  Settings& settings_;
  Prompts& prompts_;
  TemplateDialogState templates_;
  std::unique_ptr<TAskFnForm> askFn_;
  std::unique_ptr<TShablonimF> shablonim_;
  std::unique_ptr<TCheckShablF> checkShabl_;
  std::unique_ptr<TUncAskF> uncAsk_;
  std::unique_ptr<TValueSelectorF> valueSelector_;
};

}  // namespace didevu
