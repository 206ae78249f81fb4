// The logic of the three small dialogs that serve the section editors and
// the sound list editor: one line of text (TAskFnForm), a raw value saved
// to or loaded from a file (TUncAskF), and one text out of a list
// (TValueSelectorF). Each is created once and reused; the widget shows the
// state below and forwards typing and clicks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/Settings.h"
#include "core/Conversions.h"
#include "core/Prompts.h"

namespace didevu {

inline constexpr std::string_view kAskFnCaption = "Введите имя файла.";
inline constexpr std::string_view kNewMaskPrompt =
    "Введите значение поля Name для новой записи (маску):";
inline constexpr std::string_view kUncAskCaption = "Что делать со значением?";
inline constexpr std::string_view kValueSelectorCaption = "Выберите нужное значение.";
inline constexpr std::string_view kAnyFileFilter = "Любой файл (*)";
// ChooseValue's answer after Cancel: a carriage return, which no list line can be.
inline constexpr std::string_view kChooseCancelled = "\r";

// TAskFnForm: asks for one non-empty line.
class TextAsker {
 public:
  // Caption and label show the prompt; the box holds text (empty at first).
  void Show(std::string prompt, std::string text = {});
  void SetText(std::string text) { text_ = std::move(text); }
  bool OkEnabled() const { return !text_.empty(); }
  // Enter in the box: acts as OK when the text is not empty (true: close with OK).
  bool EnterKey() { return OkClick(); }
  bool OkClick();                         // true: close with OK; Answer() is the text

  const std::string& Prompt() const { return prompt_; }
  const std::string& Text() const { return text_; }
  const std::string& Answer() const { return answer_; }

 private:
  std::string prompt_{kAskFnCaption};
  std::string text_;
  std::string answer_;
};

// TUncAskF: saves a field's bytes to a file or replaces them by a file's
// bytes. The file dialogs open in the setting DefalDir; the folder of every
// picked file becomes DefalDir, saved at once by the save rule.
class RawValueAsker {
 public:
  RawValueAsker(Settings& settings, Prompts& prompts) : settings_(settings), prompts_(prompts) {}

  // Set by the caller before showing.
  void SetValue(Bytes value, std::size_t length) {
    value_ = std::move(value);
    length_ = length;
    loaded_ = false;
  }
  std::string InfoText() const;  // "Длина значения N байтов"

  // The radio buttons; the choice is kept from one use to the next.
  bool SaveMode() const { return saveMode_; }
  void SetSaveMode(bool save) { saveMode_ = save; }

  // True: close with OK. False: the dialog stays open (a file dialog was
  // cancelled, or the user refused a file of another length).
  bool OkClick();

  // After OK in load mode: the file's bytes and their count.
  bool Loaded() const { return loaded_; }
  const Bytes& Value() const { return value_; }
  std::size_t Length() const { return length_; }

 private:
  void RememberFolderOf(const std::string& path);

  Settings& settings_;
  Prompts& prompts_;
  Bytes value_;
  std::size_t length_ = 0;
  bool saveMode_ = true;
  bool loaded_ = false;
};

// TValueSelectorF: an editable drop-down of list lines.
class ValueSelector {
 public:
  // items: lines separated by carriage returns; index: the line to preselect.
  void Show(std::string_view items, int index);
  const std::vector<std::string>& Items() const { return items_; }
  void SelectItem(int index);                       // the user picked a line
  void SetText(std::string text) { text_ = std::move(text); }  // the user typed
  const std::string& Text() const { return text_; }
  int SelectedIndex() const { return selected_; }
  std::string OkClick() const { return text_; }     // the result after OK

 private:
  std::vector<std::string> items_;
  std::string text_;
  int selected_ = -1;
};

}  // namespace didevu
