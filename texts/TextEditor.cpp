/*
 * Holds the state of a text editor window without any widgets: the filters parsed from settings,
 * the current folder and its listing, the entries shown, and the opened file's content, mode and
 * line ending. The window calls the methods named after its controls. They change this state and
 * bump listVersion_ or contentVersion_, which the window compares to decide what to redraw.
 * Settings are written through SaveKey as they change. FormShow must run first, since it loads the
 * filters, folder and listing. Questions and errors go through prompts_, and the optional hooks_
 * supply the new-filter, pack, unpack, folder-deletion and status callbacks.
 */
#include "texts/TextEditor.h"

#include <filesystem>
#include <system_error>

#include "app/StatusText.h"
#include "core/Conversions.h"
#include "platform/Collation.h"
#include "support/FileInString.h"
#include "texts/PlainText.h"

namespace didevu {
namespace {

const char kAttention[] = "ВНИМАНИЕ!";
const char kFilterError[] = "АШЫПКА!!";

// Clears a read-only mark so that the file can go (the archive attribute
// alone, where the file system has attributes).
void MakeWritable(const std::string& path) {
  std::error_code ec;
  // The error_code overload keeps a failure from throwing; the failure is ignored, and the caller
  // judges success by whether the file is gone.
  std::filesystem::permissions(PathFromUtf8(path), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, ec);
}

std::string CodePointText(char32_t c) {
  static const char hex[] = "0123456789ABCDEF";
  std::string digits;
  // Produces at least four hex digits and more as needed: 0x41 gives "0041", 0x1F600 gives
  // "1F600", and 0 gives "0000".
  for (char32_t v = c; v || digits.size() < 4; v >>= 4) digits.insert(digits.begin(), hex[v & 0xF]);
  return "U+" + digits;
}

}  // namespace

std::string FileTypeWord(std::string_view name) {
  std::string word = "unknown";
  if (MatchesMask(name, "*.res"))
    word = "resbuild_res";
  else if (MatchesMask(name, "*.mq"))
    word = "resbuild_res";
  // The ".rtf" test runs last and wins over the earlier ones; a name matching none of the masks
  // stays "unknown", which FillList shows as a plain file.
  if (MatchesMask(name, "*.rtf")) word = "rtf";
  return word;
}

TextEditor::TextEditor(Settings& settings, Prompts& prompts, TextEditorHooks hooks, int slot)
    : settings_(settings), prompts_(prompts), hooks_(std::move(hooks)), slot_(slot) {}

// slot_ counts from 0 and the caption from 1, so slot 0 reads "№ 1".
std::string TextEditor::Caption() const { return "Редактор текстов № " + std::to_string(slot_ + 1); }

void TextEditor::SaveKey(std::string_view key) { settings_.SaveKeys({key}, prompts_); }

void TextEditor::FormShow() {
  // showEvent fires on every show, but the loading happens only the first time.
  if (shown_) return;
  shown_ = true;
  // While updating_ is set, the check-box methods change settings without saving them.
  updating_ = true;
  filters_ = ParseFilters(settings_.TxtEdDlgFiltList);
  int act = settings_.TxtEdDlgActFilt;
  // The stored filter number counts from 1, and 0 or any value out of range means none: 1 selects
  // filters_[0].
  if (act >= 1 && act <= FilterCount()) {
    FiltersCBClick(act - 1);
  } else {
    selectedFilter_ = -1;
    activeMask_.clear();
  }
  SetFolder(settings_.TextsEdStart);
  FillList();
  critSizText_ = std::to_string(settings_.TxtEdDlgCritSiz);
  updating_ = false;
  nameEditing_ = false;
}

void TextEditor::FormClose(const std::string& critSizText) { CritSizEDExit(critSizText); }

// ---- Filters ------------------------------------------------------------

std::vector<std::string> TextEditor::FilterItems() const {
  std::vector<std::string> items;
  for (const auto& f : filters_) items.push_back(FilterItemText(f));
  return items;
}

void TextEditor::FiltersCBClick(int index) {
  // Any invalid index becomes -1, which is stored as 0 ("no filter").
  if (index < 0 || index >= FilterCount()) index = -1;
  selectedFilter_ = index;
  settings_.TxtEdDlgActFilt = index + 1;
  SaveKey("TxtEdDlgActFilt");
  filterText_ = index >= 0 ? FilterItemText(filters_[index]) : std::string();
  activeMask_ = MaskOfItem(filterText_);
  FillList();
}

void TextEditor::FiltersCBKeyPress(const std::string& text) {
  filterText_ = text;
  // Typed text becomes the active mask at once. The selection and the stored number change only
  // when the mask names an existing filter; otherwise the old selection stays.
  activeMask_ = MaskOfItem(text);
  int found = FindFilterByMask(filters_, activeMask_);
  if (found >= 0) {
    selectedFilter_ = found;
    settings_.TxtEdDlgActFilt = found + 1;
    SaveKey("TxtEdDlgActFilt");
  }
}

// Checks run in order: empty mask, duplicate mask, then a "|" in either part. Each failure shows a
// warning and returns false, which keeps the new-filter dialog open.
bool TextEditor::NewFilterOk(const std::string& mask, const std::string& description) {
  if (mask.empty()) {
    prompts_.Show(Icon::Warning, "Введите фильтр!", kFilterError, Buttons::Ok);
    return false;
  }
  if (FindFilterByMask(filters_, mask) >= 0) {
    prompts_.Show(Icon::Warning, "МЛЯ! Такой фильтр уже есть! ;)", kFilterError, Buttons::Ok);
    return false;
  }
  // The stored list separates its parts with "|"; one inside a part would
  // split the list wrongly for every window from then on.
  if (mask.find('|') != std::string::npos || description.find('|') != std::string::npos) {
    prompts_.Show(Icon::Warning, "Знак \"|\" в фильтре и его описании недопустим!", kFilterError,
                  Buttons::Ok);
    return false;
  }
  return true;
}

void TextEditor::AddFilterButClick(const std::string& text) {
  filterText_ = text;  // a cancelled dialog leaves what was typed
  if (!hooks_.askNewFilter) return;
  // The mask is the text before the first blank. It is offered in the dialog only when no filter
  // already has it.
  std::string mask = TextBeforeBlank(text);
  std::string preset = FindFilterByMask(filters_, mask) >= 0 ? std::string() : mask;
  auto added = hooks_.askNewFilter(
      preset, [this](const std::string& m, const std::string& d) { return NewFilterOk(m, d); });
  if (!added) return;
  std::string& stored = settings_.TxtEdDlgFiltList;
  // Appends "mask|description" and adds a "|" before it only when the list is not empty: ""
  // becomes "*.txt|Texts", which then becomes "*.txt|Texts|*.ini|Ini".
  if (!stored.empty()) stored += '|';
  stored += added->mask + '|' + added->description;
  SaveKey("TxtEdDlgFiltList");
  filters_.push_back(*added);
  // Selects the new, last filter, which also saves the active number and refills the list.
  FiltersCBClick(FilterCount() - 1);
}

void TextEditor::DelFilterButClick(const std::string& text) {
  // The question comes before the lookup, so "Yes" on a mask that matches no filter changes
  // nothing.
  if (prompts_.ShowDestructive(Icon::Warning, "Вы точно хотите удалить фильтр?", kAttention, Buttons::YesNo) !=
      Answer::Yes)
    return;
  int found = FindFilterByMask(filters_, TextBeforeBlank(text));
  if (found < 0) return;
  filters_.erase(filters_.begin() + found);
  // The stored list is rebuilt from the remaining filters rather than edited in place.
  settings_.TxtEdDlgFiltList = JoinFilters(filters_);
  SaveKey("TxtEdDlgFiltList");
  // With no filter left this selects nothing, and every file is listed.
  FiltersCBClick(filters_.empty() ? -1 : 0);
}

// ---- Folder and list ----------------------------------------------------

void TextEditor::SetFolder(const std::string& path) {
  // An existing folder is kept with its delimiter, so that folder + name is
  // always a path even when the folder came typed without one.
  if (!path.empty() && IsFolder(path))
    currentFolder_ = WithBackslash(path);
  else
    currentFolder_ = NearestExistingFolder(path);
  // A folder of "nil" or an empty one gets no listing.
  pathText_ = currentFolder_;
  if (currentFolder_ == "nil" || currentFolder_.empty())
    listing_.clear();
  else
    listing_ = ListFolder(currentFolder_);
}

void TextEditor::FillList() {
  raspakEnabled_ = false;
  zapakEnabled_ = false;
  // With an empty listing, entries_ and listVersion_ are left as they were; only the two buttons
  // are disabled.
  if (listing_.empty()) return;
  entries_.clear();
  for (const auto& e : listing_) {
    // "." never shows, ".." and folders always show, and files show only when they pass the active
    // mask.
    if (e.name == ".") continue;
    if (e.name == "..") {
      entries_.push_back({e.name, EntryIcon::Up, ""});
    } else if (e.kind == RListOfDirElem::kFolder) {
      entries_.push_back({e.name, EntryIcon::Folder, ""});
    } else if (activeMask_.empty() || MatchesMask(e.name, activeMask_)) {
      // No filter chosen (none stored, or the last one deleted): every file shows.
      std::string word = FileTypeWord(e.name);
      // The icon follows the type word, which also decides how the entry opens.
      EntryIcon icon = word == "rtf" ? EntryIcon::Rtf
                       : word == "resbuild_res" ? EntryIcon::Archive
                                                : EntryIcon::File;
      entries_.push_back({e.name, icon, word});
    }
  }
  // The bump tells the window to rebuild its list.
  ++listVersion_;
}

void TextEditor::UsePathButClick(const std::string& pathText) {
  // The typed path gets a delimiter before the folder is set.
  SetFolder(WithBackslash(pathText));
  FillList();
}

void TextEditor::FileListBoxDblClick(int index) {
  if (!Valid(index)) return;
  // Copied, because SetFolder and FillList below replace entries_.
  const ListEntry entry = entries_[index];
  switch (entry.icon) {
    case EntryIcon::Up:
      SetFolder(ParentFolderOf(currentFolder_));
      FillList();
      break;
    case EntryIcon::Folder:
      SetFolder(currentFolder_ + entry.name + kDelim);
      FillList();
      break;
    case EntryIcon::File:
      // With the limit on, a file opens only when its size is below the limit: with 1000, 999
      // bytes opens and 1000 does not, and nothing is shown to the user.
      if (settings_.TxtEdDlgUseCritSiz &&
          !(FileSizeOf(currentFolder_ + entry.name) < settings_.TxtEdDlgCritSiz))
        return;
      OpenAsText(entry.name);
      break;
    case EntryIcon::Archive:
      if (hooks_.askUnpackOptions) {
        std::string destination = hooks_.askUnpackOptions(currentFolder_ + entry.name);
        // An empty destination means the unpack did not happen; otherwise the window moves to the
        // destination and lists it.
        if (!destination.empty()) {
          SetFolder(destination);
          FillList();
        }
      }
      break;
    // An RTF entry always opens as RTF, whatever the current mode.
    case EntryIcon::Rtf:
      OpenAsRtf(entry.name);
      break;
  }
}

bool TextEditor::OpensFile(int index) const {
  // True for the entries that replace the editor's text; the window asks about unsaved edits only
  // for these.
  return Valid(index) && (entries_[index].icon == EntryIcon::File || entries_[index].icon == EntryIcon::Rtf);
}

bool TextEditor::MayLeaveText(bool textEdited, const std::string& fileNameText,
                              const std::string& pathText, const EditorContent& edited) {
  // "Yes" saves and reports whether the save succeeded, "No" drops the text, and Cancel or any
  // other answer keeps it.
  if (!textEdited) return true;
  switch (prompts_.Show(Icon::Question, std::string(kTextChangedQuestion), {}, Buttons::YesNoCancel)) {
    case Answer::Yes:
      return SaveButClick(fileNameText, pathText, edited);
    case Answer::No:
      return true;
    default:
      return false;
  }
}

void TextEditor::FileListBoxSelectItem(int index) {
  if (!Valid(index)) return;
  EntryIcon icon = entries_[index].icon;
  // An archive enables unpacking, a folder or ".." enables packing, and any other entry disables
  // both.
  raspakEnabled_ = icon == EntryIcon::Archive;
  zapakEnabled_ = icon == EntryIcon::Folder || icon == EntryIcon::Up;
  // One-click opening covers plain files only; RTF entries still need a double click.
  if (settings_.TxtEdDlg1Click && icon == EntryIcon::File) FileListBoxDblClick(index);
}

void TextEditor::ZapakButClick(int index) {
  if (!Valid(index) || !hooks_.askPackOptions) return;
  const ListEntry& entry = entries_[index];
  std::string folder;
  if (entry.icon == EntryIcon::Folder)
    folder = currentFolder_ + entry.name + kDelim;
  else if (entry.icon == EntryIcon::Up)
    folder = currentFolder_;  // ".." stands for the folder shown
  else
    return;
  // A non-empty result means a pack was made; the current folder is read again so the new archive
  // appears.
  if (!hooks_.askPackOptions(folder).empty()) {
    SetFolder(currentFolder_);
    FillList();
  }
}

void TextEditor::RemoveEntry(int index) {
  // The name is copied before the erase, which would otherwise leave it dangling for the listing
  // filter below.
  const std::string name = entries_[index].name;
  entries_.erase(entries_.begin() + index);
  // The listing forgets it too, so that choosing another filter does not
  // bring back what is gone from the disk.
  std::erase_if(listing_, [&](const RListOfDirElem& e) { return e.name == name; });
  ++listVersion_;
}

void TextEditor::DeleteEntry(int index) {
  // Delete does nothing while a name is being edited.
  if (nameEditing_ || !Valid(index)) return;
  const ListEntry entry = entries_[index];
  if (entry.icon == EntryIcon::File || entry.icon == EntryIcon::Archive ||
      entry.icon == EntryIcon::Rtf) {
    std::string path = currentFolder_ + entry.name;
    if (prompts_.ShowDestructive(Icon::Warning,
                      "Вы точно хотите удалить файл\r" + path + "  ?" + "\r" +
                          "Файл удалится сразу, без участия корзины!",
                      kAttention, Buttons::YesNo) != Answer::Yes)
      return;
    // Checked again after the question, in case the file disappeared meanwhile.
    if (!IsFile(path)) return;
    MakeWritable(path);
    std::error_code ec;
    std::filesystem::remove(PathFromUtf8(path), ec);
    // Success is judged by the path no longer existing, not by the error code.
    if (IsFileOrFolder(path)) {
      prompts_.Show(Icon::Error, "Не удалось удалить файл\r" + path, "Ошибка!", Buttons::Ok);
      return;
    }
    RemoveEntry(index);
  } else if (entry.icon == EntryIcon::Folder) {
    std::string folder = currentFolder_ + entry.name + kDelim;
    if (prompts_.ShowDestructive(Icon::Warning,
                      "Вы точно хотите удалить директорию\r" + currentFolder_ + entry.name + kDelim +
                          "   ?" + "\r" + "Директория удалится сразу, без участия корзины!",
                      kAttention, Buttons::YesNo) != Answer::Yes)
      return;
    if (!IsFolder(folder)) return;
    // The deleteFolder hook is used when it is set; otherwise ClearDir removes the folder itself.
    if (hooks_.deleteFolder)
      hooks_.deleteFolder(folder);
    else
      ClearDir(folder, true);
    if (IsFileOrFolder(folder)) {
      prompts_.Show(Icon::Error, "Не удалось удалить директорию\r" + folder, "Ошибка!", Buttons::Ok);
      return;
    }
    RemoveEntry(index);
  }
}

bool TextEditor::BeginNameEdit(int index) {
  // ".." cannot be renamed.
  if (!Valid(index) || entries_[index].icon == EntryIcon::Up) return false;
  nameEditing_ = true;
  return true;
}

std::string TextEditor::EndNameEdit(int index) {
  nameEditing_ = false;
  // The window writes this name back over the edit; an invalid row gives an empty name.
  return Valid(index) ? entries_[index].name : std::string();
}

// ---- Opening and saving -------------------------------------------------

void TextEditor::OpenAsText(const std::string& name) {
  std::string path = currentFolder_ + name;
  // If the path no longer exists or loading fails, the current content and file stay as they were.
  if (!IsFileOrFolder(path)) return;
  TFileInString file(prompts_);
  if (!file.LoadFromFile(path)) return;
  PlainText text = DecodePlainText(file.Data);
  fileNameText_ = name;
  content_ = EditorContent{};
  currentFileIsRtf_ = false;
  content_.plain = std::move(text.text);
  // The decoded line ending is kept so that a TXT save writes the file back with the same one.
  lineEnd_ = text.lineEnd;
  mode_ = Mode::Txt;
  currentFilePath_ = path;
  ++contentVersion_;
}

void TextEditor::OpenAsRtf(const std::string& name) {
  std::string path = currentFolder_ + name;
  if (!IsFileOrFolder(path)) return;
  TFileInString file(prompts_);
  if (!file.LoadFromFile(path)) return;
  fileNameText_ = name;
  content_ = EditorContent{};
  content_.formatted = true;
  currentFileIsRtf_ = true;
  content_.document = rtf::ParseRtf(file.Data);
  // RTF content always saves with "\r\n" line endings.
  lineEnd_ = "\r\n";
  mode_ = Mode::Rtf;
  currentFilePath_ = path;
  ++contentVersion_;
}

std::optional<std::string> TextEditor::EncodeForSave(const EditorContent& edited) {
  if (mode_ == Mode::Rtf) {
    // Formatted content in RTF mode is written unchanged.
    if (edited.formatted) return rtf::WriteRtf(edited.document);
    // Plain text saved in RTF mode: one paragraph per line, default format.
    rtf::Document doc;
    std::size_t start = 0;
    for (;;) {
      std::size_t end = edited.plain.find('\n', start);
      rtf::Paragraph p;
      // With npos the substring runs to the end. "a\n\nb" gives the paragraphs "a", "" and "b"; a
      // trailing '\n' adds a final empty paragraph, and empty lines get no run.
      std::string line = edited.plain.substr(start, end == std::string::npos ? end : end - start);
      if (!line.empty()) p.runs.push_back({line, {}});
      doc.paragraphs.push_back(std::move(p));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return rtf::WriteRtf(doc);
  }
  // TXT mode flattens formatted content to plain text and encodes it with the remembered line
  // ending. When that fails, bad names the offending character, its code point and its line.
  const std::string plain = edited.formatted ? edited.document.PlainText() : edited.plain;
  Unencodable bad;
  if (auto bytes = EncodePlainText(plain, lineEnd_, &bad)) return bytes;
  std::string question = "Символ \"" + bad.utf8 + "\" (" + CodePointText(bad.character) +
                         ") в строке " + std::to_string(bad.line) +
                         " нельзя записать в кодировке 1251.\rЗаменить такие символы знаком \"?\" и "
                         "сохранить?";
  if (prompts_.Show(Icon::Warning, question, kAttention, Buttons::YesNo) != Answer::Yes)
    return std::nullopt;
  // On "Yes", the characters that do not fit are written as "?".
  return EncodePlainTextReplacing(plain, lineEnd_);
}

bool TextEditor::SaveButClick(const std::string& fileNameText, const std::string& pathText,
                              const EditorContent& edited) {
  // The name is stored even when the save goes no further.
  fileNameText_ = fileNameText;
  if (fileNameText.empty()) return false;  // the folder itself is no file to write
  std::string target = currentFolder_ + fileNameText;
  // Only a different, existing target asks about overwriting; saving over the opened file does not
  // ask.
  if (target != currentFilePath_ && IsFileOrFolder(target)) {
    if (prompts_.ShowDestructive(Icon::Warning, "Уже существует\r" + target + "\r" + "Перезаписать?",
                      kAttention, Buttons::YesNo) != Answer::Yes)
      return false;
  }
  // TXT mode writes plain text, as it should; but a file opened as RTF
  // loses its formatting that way, so the user says so first.
  if (mode_ == Mode::Txt && currentFileIsRtf_ && target == currentFilePath_ &&
      prompts_.Show(Icon::Warning,
                    "Файл\r" + target +
                        "\rбыл открыт как RTF, а сохраняется в режиме TXT: он будет записан простым "
                        "текстом, и всё его форматирование будет потеряно.\rСохранить?",
                    kAttention, Buttons::YesNo) != Answer::Yes)
    return false;
  auto bytes = EncodeForSave(edited);
  if (!bytes) return false;
  // On a failed write the error is shown and the remembered path stays unchanged.
  if (!WriteFileAtomically(target, *bytes)) {
    prompts_.Show(Icon::Error, "Не удалось записать файл\r" + target, "Ошибка!", Buttons::Ok);
    return false;
  }
  currentFilePath_ = target;
  currentFileIsRtf_ = mode_ == Mode::Rtf;
  // The path field's text is listed again, not just the current folder, so a newly written file
  // shows up.
  UsePathButClick(pathText);
  if (hooks_.showStatus) hooks_.showStatus(SavedStatus(fileNameText));
  return true;
}

// ---- Settings check boxes -------------------------------------------------

void TextEditor::_1ClickCBClick(bool checked) {
  settings_.TxtEdDlg1Click = checked;
  // Saved at once unless FormShow is loading.
  if (!updating_) SaveKey("TxtEdDlg1Click");
}

void TextEditor::UseCritSizCBClick(bool checked) {
  settings_.TxtEdDlgUseCritSiz = checked;
  if (!updating_) SaveKey("TxtEdDlgUseCritSiz");
}

void TextEditor::WordWrapCBClick(bool checked) {
  settings_.TxtEdDlgWordWrap = checked;
  if (!updating_) SaveKey("TxtEdDlgWordWrap");
}

void TextEditor::CritSizEDExit(const std::string& text) {
  critSizText_ = text;
  // Text that TextToInt rejects stores a limit of 0.
  settings_.TxtEdDlgCritSiz = TextToInt(text).value_or(0);
  SaveKey("TxtEdDlgCritSiz");
}

}  // namespace didevu
