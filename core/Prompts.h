// How the program talks to its user: message boxes, the beep and the file
// and folder choosers. The Qt windows, the command line and the tests each
// supply their own implementation; everything below the widgets asks
// through this interface and never shows anything itself.
//
// All texts here are UTF-8. Record texts are CP1251 and are converted
// before they reach a prompt.
#pragma once

#include <optional>
#include <string>

namespace didevu {

enum class Icon { None, Error, Warning, Question, Information };
enum class Buttons { Ok, YesNo, YesCancel, YesNoCancel, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

class Prompts {
 public:
  virtual ~Prompts() = default;

  // A modal message box. An empty caption means the application's title.
  virtual Answer Show(Icon icon, const std::string& text,
                      const std::string& caption = {},
                      Buttons buttons = Buttons::Ok) = 0;
  // A question whose Yes destroys something (deletes, overwrites): shown
  // as Show does, but a box that has a default button makes it the safe
  // one (No or Cancel), so that a hasty Return keeps the data.
  virtual Answer ShowDestructive(Icon icon, const std::string& text, const std::string& caption,
                                 Buttons buttons) {
    return Show(icon, text, caption, buttons);
  }
  // A box whose text is followed by one more line that explains it (the
  // field at fault and the form it takes). Prompts that cannot set the line
  // apart show it as the text's second line.
  virtual Answer ShowDetailed(Icon icon, const std::string& text, const std::string& detail,
                              const std::string& caption = {}, Buttons buttons = Buttons::Ok) {
    return Show(icon, detail.empty() ? text : text + "\r" + detail, caption, buttons);
  }
  virtual void Beep() = 0;

  // Choosers return nothing when the user cancels. ChooseFolder returns
  // the folder without a trailing delimiter.
  virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                  const std::string& startFolder) = 0;
  // filter uses Qt's form: "Описание (*.zap);;Все файлы (*)".
  virtual std::optional<std::string> OpenFile(const std::string& title,
                                              const std::string& startFolder,
                                              const std::string& filter) = 0;
  virtual std::optional<std::string> SaveFile(const std::string& title,
                                              const std::string& startFolder,
                                              const std::string& filter) = 0;

  // Shorthands for the common boxes.
  void Error(const std::string& text, const std::string& caption = {}) {
    Show(Icon::Error, text, caption, Buttons::Ok);
  }
  void Warning(const std::string& text, const std::string& caption = {}) {
    Show(Icon::Warning, text, caption, Buttons::Ok);
  }
  void Information(const std::string& text, const std::string& caption = {}) {
    Show(Icon::Information, text, caption, Buttons::Ok);
  }
  // A box with only an OK button and no icon of its own.
  void Note(const std::string& text, const std::string& caption = {}) {
    Show(Icon::None, text, caption, Buttons::Ok);
  }
};

}  // namespace didevu
