// Record templates: the template tree under the program folder, and the
// logic of the two template dialogs, the naming dialog (TShablonimF) and
// the chooser (TCheckShablF). The widgets show Items(), the name, the
// enabled states, and forward typing and clicks; every question goes
// through Prompts.
//
// Template folders use the platform's delimiter and end with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Prompts.h"

namespace didevu {

// The folder of a section's templates: program folder + "shablons" + db
// folder + section number, shared by both windows of a section.
std::string TemplateFolderOf(const std::string& programFolder, std::string_view dbFolder,
                             int section);

// The names (file names without ".zap") of the templates in folder, in the
// order the file system lists them. A missing folder gives none.
std::vector<std::string> ListTemplates(const std::string& folder);

// The file of the template `name` in folder: folder + name + ".zap", or the
// file whose extension differs from ".zap" only in case when that is the
// one there.
std::string TemplatePathOf(const std::string& folder, const std::string& name);

// Why a typed template name cannot be a file name, or nothing when it can:
// empty after trimming, a folder delimiter or another character file systems
// refuse, "." or "..", a reserved device name, a trailing dot or blank, or a
// character the record's code page cannot hold (the name goes into field 1).
std::optional<std::string> TemplateNameProblem(std::string_view name);

// What the two dialogs share, set by the caller before showing one and
// read back after it closed with OK.
struct TemplateDialogState {
  std::string ShabFolder;  // the folder to work in, with its delimiter
  std::string ShabPath;    // ShabFolder + name + ".zap" after OK
};

inline constexpr std::string_view kShablonimCaption = "Куда сохранять шаблон?";
inline constexpr std::string_view kShablonimLabel =
    "Выберите старый шаблон (перезаписать его) или введите новое имя.";
inline constexpr std::string_view kOverwriteQuestion =
    "Шаблон с таким именем уже существует. Вы хотите его перезаписать?";
inline constexpr std::string_view kDeleteQuestion = "Точно удалить?";
// A template that could not be deleted; the path follows.
inline constexpr std::string_view kTemplateNotDeletedMessage = "Не удалось удалить шаблон ";
inline constexpr std::string_view kCheckShablCaption = "Выберите шаблон:";

// The logic of TShablonimF: save under a new or an existing name, or
// delete a template.
class TemplateNamer {
 public:
  TemplateNamer(TemplateDialogState& state, Prompts& prompts) : state_(state), prompts_(prompts) {}

  void Show();                         // on showing: empty name, fresh list
  void SetName(std::string text);      // the name box changed (UTF-8)
  void ClickItem(int index);           // a list item was clicked
  bool OkClick();                      // true: close with OK, ShabPath set
  void DelClick();                     // the dialog stays open either way

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Items() const { return items_; }
  int SelectedIndex() const { return selected_; }  // -1: none
  bool OkEnabled() const { return !name_.empty(); }
  bool DelEnabled() const { return selected_ >= 0; }

 private:
  std::string PathOfName() const;

  TemplateDialogState& state_;
  Prompts& prompts_;
  std::string name_;
  std::vector<std::string> items_;
  int selected_ = -1;
};

// The logic of TCheckShablF: pick a template.
class TemplateChooser {
 public:
  explicit TemplateChooser(TemplateDialogState& state) : state_(state) {}

  void Show();
  void ClickItem(int index);
  bool OkClick();  // true: close with OK, ShabPath set

  const std::vector<std::string>& Items() const { return items_; }
  int SelectedIndex() const { return selected_; }
  bool OkEnabled() const { return selected_ >= 0; }

 private:
  TemplateDialogState& state_;
  std::vector<std::string> items_;
  int selected_ = -1;
};

}  // namespace didevu
