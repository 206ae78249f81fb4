/*
 * Lists, names and checks record template files, kept per section in a folder under the program
 * folder with an extension of ".zap" in any letter case. ListTemplates strips the extension and
 * TemplatePathOf maps a bare name back to its real file, so both dialogs work with bare names.
 * TemplateNamer checks a typed name before building a path, asks before overwriting or deleting,
 * and writes the path into the shared state. TemplateChooser only picks a listed name.
 */
#include "editors/Templates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "core/Cp1251.h"
#include "core/Conversions.h"
#include "editors/EditorFs.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

bool EndsWithZapNoCase(std::string_view name) {
  // Names shorter than the extension, such as "zap", are not templates.
  if (name.size() < 4) return false;
  std::string_view tail = name.substr(name.size() - 4);
  return AsciiUpper(tail) == ".ZAP";
}

bool IsReservedDeviceName(std::string_view name) {
  // Windows refuses these as file names, with or without an extension.
  std::string base = AsciiUpper(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  // Example: "con.txt" and "NUL  " both reduce to a reserved base and are refused.
  static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) return true;
  // COM1 to COM9 and LPT1 to LPT9 match; COM0 and COM10 do not.
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
         base[3] >= '1' && base[3] <= '9';
}

// The file names in folder that end in ".zap" in any case, in the order the
// file system lists them. A missing folder gives none.
std::vector<std::string> TemplateFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  std::filesystem::directory_iterator it(FsPath(folder), error);
  if (error) return files;
  // A failing step ends the listing and keeps the names gathered so far.
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) break;
    std::string name = Utf8Of(it->path().filename());
    if (EndsWithZapNoCase(name)) files.push_back(std::move(name));
  }
  return files;
}

}  // namespace

std::string TemplateFolderOf(const std::string& programFolder, std::string_view dbFolder,
                             int section) {
  // The result ends with kDelim, so callers can append a name and ".zap" directly.
  return WithBackslash(programFolder) + "shablons" + kDelim + std::string(dbFolder) + kDelim +
         IntText(section) + kDelim;
}

std::vector<std::string> ListTemplates(const std::string& folder) {
  std::vector<std::string> names = TemplateFiles(folder);
  // Every listed name ends in the four-character extension, so cutting four characters leaves the
  // bare name.
  for (std::string& name : names) name.resize(name.size() - 4);
  return names;
}

std::string TemplatePathOf(const std::string& folder, const std::string& name) {
  const std::string plain = folder + name + ".zap";
  // Example: name "a" with only "a.ZAP" present gives folder + "a.ZAP"; the name itself must match
  // case exactly.
  if (IsFile(plain)) return plain;
  // A template copied from elsewhere may end in ".ZAP" or ".Zap"; it is
  // listed under its name and must be opened, overwritten and deleted under
  // its real file name, not beside it.
  for (const std::string& file : TemplateFiles(folder))
    if (file.size() == name.size() + 4 && file.starts_with(name)) return folder + file;
  // With no match, the plain path is returned, so a new template gets a lower-case extension.
  return plain;
}

std::optional<std::string> TemplateNameProblem(std::string_view name) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const bool allBlank = std::all_of(name.begin(), name.end(), blank);
  // The checks run in this order, so a name with several problems gets only the first message.
  if (name.empty() || allBlank) return std::string("Имя шаблона не может быть пустым.");
  if (name == "." || name == "..")
    return std::string("Имя шаблона не может быть \".\" или \"..\".");
  for (unsigned char c : name) {
    // Bytes of multi-byte UTF-8 characters are 128 or more and pass this check.
    if (c < 32 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
      return std::string(
          "Имя шаблона не может содержать символы \\ / : * ? \" < > | и управляющие символы.");
  }
  // The name is not empty here, so back() is valid.
  if (name.back() == '.' || name.back() == ' ')
    return std::string("Имя шаблона не может заканчиваться точкой или пробелом.");
  if (IsReservedDeviceName(name))
    return std::string("Это имя зарезервировано системой и не может быть именем файла.");
  if (!Utf8ToCp1251(name))
    return std::string("Имя шаблона содержит символы, которых нет в кодировке Windows-1251.");
  return std::nullopt;
}

// TemplateNamer

std::string TemplateNamer::PathOfName() const { return TemplatePathOf(state_.ShabFolder, name_); }

void TemplateNamer::Show() {
  name_.clear();
  items_ = ListTemplates(state_.ShabFolder);
  selected_ = -1;
}

void TemplateNamer::SetName(std::string text) {
  name_ = std::move(text);
  selected_ = -1;
  if (name_.empty()) return;
  // A name typed exactly as a listed one selects it, which enables Delete.
  auto it = std::find(items_.begin(), items_.end(), name_);
  if (it != items_.end()) selected_ = static_cast<int>(it - items_.begin());
}

void TemplateNamer::ClickItem(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return;
  SetName(items_[index]);
}

bool TemplateNamer::OkClick() {
  if (name_.empty()) return false;
  if (auto problem = TemplateNameProblem(name_)) {
    prompts_.Error(*problem);
    return false;
  }
  const std::string path = PathOfName();
  // The overwrite question is asked only for an existing file; any answer but Yes keeps the dialog
  // open.
  if (IsFile(path) &&
      prompts_.ShowDestructive(Icon::Warning, std::string(kOverwriteQuestion), {}, Buttons::YesCancel) !=
          Answer::Yes)
    return false;
  state_.ShabPath = path;
  return true;
}

void TemplateNamer::DelClick() {
  if (prompts_.ShowDestructive(Icon::Warning, std::string(kDeleteQuestion), {}, Buttons::YesNo) != Answer::Yes)
    return;
  // A typed name could reach outside the folder; only plain names are deleted.
  if (TemplateNameProblem(name_)) return;
  const std::string path = PathOfName();
  // A name with no file, for example one already deleted, deletes nothing.
  if (!IsFile(path)) return;
  if (!RemoveFile(path)) {
    prompts_.Error(std::string(kTemplateNotDeletedMessage) + path);
    return;
  }
  // The list is reread and the name cleared, so the deleted item disappears and Delete is disabled
  // again.
  Show();
}

// TemplateChooser

void TemplateChooser::Show() {
  items_ = ListTemplates(state_.ShabFolder);
  selected_ = -1;
}

void TemplateChooser::ClickItem(int index) {
  // A click out of range keeps the previous selection.
  if (index >= 0 && static_cast<std::size_t>(index) < items_.size()) selected_ = index;
}

bool TemplateChooser::OkClick() {
  if (selected_ < 0) return false;
  state_.ShabPath = TemplatePathOf(state_.ShabFolder, items_[selected_]);
  return true;
}

}  // namespace didevu
