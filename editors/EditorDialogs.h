// The modal dialogs a section editor opens, as one interface so that the
// editor's logic runs without a display. The Qt program implements it with
// the real dialogs (each owning the logic class named below, created once
// and reused); tests and the command line use ScriptedEditorDialogs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/Conversions.h"

namespace didevu {

class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;

  // TAskFnForm (TextAsker): one line of text, the box holding `text` at
  // first; nothing after Cancel, never an empty text after OK.
  virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& text = {}) = 0;

  // TShablonimF (TemplateNamer) on the template folder: the path to write
  // the template to after OK, nothing after Cancel.
  virtual std::optional<std::string> NameTemplate(const std::string& shabFolder) = 0;

  // TCheckShablF (TemplateChooser) on the template folder: the chosen
  // template's path after OK, nothing after Cancel.
  virtual std::optional<std::string> ChooseTemplate(const std::string& shabFolder) = 0;

  // TUncAskF (RawValueAsker) on a field's bytes and the length it should
  // have: the loaded file's bytes when the dialog closed with OK after a
  // load; nothing after a save to a file or Cancel.
  virtual std::optional<Bytes> EditRawValue(const Bytes& value, std::size_t length) = 0;

  // TValueSelectorF (ValueSelector): the chosen or typed text, or
  // kChooseCancelled ("\r") after Cancel.
  virtual std::string ChooseValue(const std::string& items, int index) = 0;

  // The sound list editor on a sound list field's bytes: the new bytes
  // after OK, nothing after Cancel ("NIL").
  virtual std::optional<Bytes> EditSoundList(const Bytes& bytes) = 0;
};

}  // namespace didevu
