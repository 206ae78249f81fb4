// Prompts shown with Qt: message boxes, the beep and the file dialogs.
#pragma once

#include <QString>

#include "core/Prompts.h"

class QWidget;

namespace didevu {

class QtPrompts : public Prompts {
 public:
  // Boxes and dialogs are owned by parent (nullptr: no owner window).
  explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}

  void SetParent(QWidget* parent) { parent_ = parent; }
  // The caption of a box shown without one; by default the application's
  // display name (the program sets it to its title at start-up).
  void SetDefaultCaption(const QString& caption) { defaultCaption_ = caption; }

  Answer Show(Icon icon, const std::string& text, const std::string& caption,
              Buttons buttons) override;
  Answer ShowDestructive(Icon icon, const std::string& text, const std::string& caption,
                         Buttons buttons) override;
  // The detail is the box's informative text.
  Answer ShowDetailed(Icon icon, const std::string& text, const std::string& detail,
                      const std::string& caption, Buttons buttons) override;
  void Beep() override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& startFolder) override;
  std::optional<std::string> OpenFile(const std::string& title, const std::string& startFolder,
                                      const std::string& filter) override;
  std::optional<std::string> SaveFile(const std::string& title, const std::string& startFolder,
                                      const std::string& filter) override;

 private:
  QString CaptionFor(const std::string& caption) const;
  Answer Ask(Icon icon, const std::string& text, const std::string& caption, Buttons buttons,
             bool safeDefault, const std::string& detail = {});

  QWidget* parent_ = nullptr;
  QString defaultCaption_;
};

}  // namespace didevu
