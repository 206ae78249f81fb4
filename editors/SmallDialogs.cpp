/*
 * Holds the state behind three small dialogs: a one-line text prompt, a raw value saved to or
 * loaded from a file, and a picker over lines separated by carriage returns. Show or SetValue
 * resets what the previous use left. Each OK handler returns whether the dialog may close, and the
 * caller reads the answer afterwards. The raw value dialog opens its file dialogs in the DefalDir
 * setting and saves the setting again.
 */
#include "editors/SmallDialogs.h"

#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {

// TextAsker

void TextAsker::Show(std::string prompt, std::string text) {
  prompt_ = std::move(prompt);
  text_ = std::move(text);
}

bool TextAsker::OkClick() {
  // An empty box keeps the dialog open and leaves the previous answer in place.
  if (text_.empty()) return false;
  answer_ = text_;
  return true;
}

// RawValueAsker

std::string RawValueAsker::InfoText() const {
  return "Длина значения " + IntText(static_cast<std::int64_t>(length_)) + " байтов";
}

void RawValueAsker::RememberFolderOf(const std::string& path) {
  settings_.DefalDir = FileDirOf(path);
  settings_.SaveKeys({"DefalDir"}, prompts_);
}

bool RawValueAsker::OkClick() {
  loaded_ = false;
  if (saveMode_) {
    auto path = prompts_.SaveFile("Сохранить значение в файл", settings_.DefalDir,
                                  std::string(kAnyFileFilter));
    if (!path) return false;
    TFileInString file(prompts_);
    // The value goes out whole, whatever length the field is meant to have.
    file.Data = value_;
    file.Loaded = true;
    file.SaveToFile(*path);
    RememberFolderOf(*path);
    return true;
  }

  auto path = prompts_.OpenFile("Загрузить значение из файла", settings_.DefalDir,
                                std::string(kAnyFileFilter));
  if (!path) return false;
  const std::int64_t size = FileSizeOf(*path);
  if (size < 0) {
    TFileInString(prompts_).LoadFromFile(*path);  // the buffer reports why it cannot be read
    return false;
  }
  // Example: picking a 12-byte file for a 4-byte field asks first; Yes takes all 12 bytes, and
  // Length becomes 12.
  bool take = static_cast<std::size_t>(size) == length_;
  if (!take) {
    const std::string question = "ВНИМАНИЕ! Выбранный вами файл имеет длину " + IntText(size) +
                                 " байт,\r а длина выбранного поля записи " +
                                 IntText(static_cast<std::int64_t>(length_)) +
                                 " байт. Всеравно хотите загрузить?";
    take = prompts_.Show(Icon::Warning, question, {}, Buttons::YesNo) == Answer::Yes;
  }
  // The folder is remembered even when the user then refuses the file.
  RememberFolderOf(*path);
  if (!take) return false;
  TFileInString file(prompts_);
  file.LoadFromFile(*path);
  if (static_cast<std::int64_t>(file.Data.size()) != size) return false;  // reported by the buffer
  value_ = std::move(file.Data);
  length_ = value_.size();
  loaded_ = true;
  return true;
}

// ValueSelector

void ValueSelector::Show(std::string_view items, int index) {
  items_.clear();
  text_.clear();
  selected_ = -1;
  // "a\rb" gives two items. A trailing return ends the loop without an empty item, while "a\r\rb"
  // keeps the empty middle line.
  while (!items.empty()) {
    auto end = items.find('\r');
    items_.emplace_back(items.substr(0, end));
    if (end == std::string_view::npos) break;
    items.remove_prefix(end + 1);
  }
  SelectItem(index);
}

void ValueSelector::SelectItem(int index) {
  // An index out of range changes nothing, so Show with -1 leaves no line selected and the text
  // empty.
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return;
  selected_ = index;
  text_ = items_[index];
}

}  // namespace didevu
