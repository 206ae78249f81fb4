/*
 * Runs the section commands of the command line without a window. Each command opens a
 * SectionSession through OpenSection, and most then find a record with FindRecord and select it
 * with FilesBoxClick. Only after that may they read Row, RawField or CurFile, or change cells,
 * because these act on the selected record. ListSection, ShowRecord and ExportSection open
 * read-only, so loading changes no file; SetRows opens read-write and ends with the Save button's
 * check and save. EscapeControls, JsonString and CsvField turn the texts into output lines.
 */
#include "editors/EditorCli.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "app/Settings.h"
#include "core/Cp1251.h"
#include "editors/EditorWindows.h"
#include "editors/RowKinds.h"
#include "editors/ScriptedEditorDialogs.h"
#include "editors/SectionEditor.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// True only for a non-empty run of ASCII digits, so the std::stoi and std::stol calls after it
// never see a sign or a blank. Callers also cap the length so the number fits.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::unique_ptr<SectionSession> OpenSection(const SectionAddress& address, Prompts& prompts,
                                            SectionAccess access, const std::string& programFolder) {
  // A section text of up to three digits becomes its number. Anything else, such as "x" or "1234",
  // becomes 0, and FindSchema is then asked about section 0.
  const int section = AllDigits(address.section) && address.section.size() < 4
                          ? std::stoi(address.section)
                          : 0;
  const SectionSchema* schema = FindSchema(address.dbFolder, section);
  if (!schema) {
    prompts.Error("Нет описания раздела " + address.dbFolder + " " + address.section + ".");
    return nullptr;
  }
  // The settings and dialogs are passed by reference to the constructors. Keeping all three in one
  // heap object keeps their addresses fixed when the session pointer is moved.
  auto session = std::make_unique<SectionSession>();
  session->settings.DatabaseResIsh = WithBackslash(address.sourceRoot);
  session->settings.programFolder = programFolder;
  session->dialogs = std::make_unique<ScriptedEditorDialogs>(session->settings, prompts);
  session->editor =
      std::make_unique<SectionEditor>(*schema, nullptr, session->settings, prompts, *session->dialogs);
  // Only ReadWrite lets loading rewrite records whose number field is off.
  session->editor->SetLoadCorrectionWrites(access == SectionAccess::ReadWrite);
  // When FormShow fails, the whole session is dropped and the caller gets nullptr.
  if (!session->editor->FormShow()) return nullptr;
  return session;
}

// Tries three readings in order: a list number, an exact file name, then a mask. With 5 records,
// "3" gives index 2, while "9" falls through to the name and mask lookups.
int FindRecord(const SectionEditor& editor, const std::string& record, Prompts& prompts) {
  const auto& list = editor.RecordList();
  // At most nine digits, so std::stol cannot overflow.
  if (AllDigits(record) && record.size() < 10) {
    const long n = std::stol(record);
    if (n >= 1 && static_cast<std::size_t>(n) <= list.size()) return static_cast<int>(n - 1);
  }
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].FileName == record) return static_cast<int>(i);
  // A mask names a record only when no other record has it: in sections
  // whose masks may repeat, picking one of them would edit the wrong record.
  const auto mask = Utf8ToCp1251(record);
  // The mask is compared in CP1251, as records hold it. If the text cannot be converted, the loop
  // does not run and the "no record" message follows.
  std::vector<std::size_t> found;
  for (std::size_t i = 0; mask && i < list.size(); ++i)
    if (list[i].Mask == *mask) found.push_back(i);
  if (found.size() == 1) return static_cast<int>(found.front());
  if (found.empty()) {
    prompts.Error("Нет записи " + record + " в папке " + editor.SectionFolder() + ".");
    return -1;
  }
  // Names every record with that mask so the user can choose one by its number.
  std::string files;
  for (std::size_t i : found) files += (files.empty() ? "" : ", ") + list[i].FileName;
  prompts.Error("Маску " + record + " носят несколько записей (" + files +
                "); укажите номер записи.");
  return -1;
}

namespace {

// Writes the selected record, so the caller must call FilesBoxClick first. Only the mask is
// converted from CP1251; row names and values are written as they are.
void WriteJsonRecord(SectionEditor& editor, std::ostream& out) {
  out << "{\"file\":" << JsonString(editor.CurFile())
      << ",\"mask\":" << JsonString(Cp1251ToUtf8(editor.CurMask())) << ",\"rows\":[";
  for (int r = 1; r <= editor.RowCount(); ++r) {
    const auto row = editor.Row(r);
    out << (r > 1 ? "," : "") << "{\"row\":" << r << ",\"name\":" << JsonString(row.name)
        << ",\"value\":" << JsonString(row.value) << "}";
  }
  out << "]}";
}

}  // namespace

// Each byte below 32 becomes four characters, for example tab (9) becomes \x09 and 27 becomes
// \x1B. Other bytes, including UTF-8 sequences, are copied unchanged.
std::string EscapeControls(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (c < 32) {
      out += "\\x";
      out.push_back(digits[c >> 4]);
      out.push_back(digits[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

std::string JsonString(std::string_view utf8) {
  static const char digits[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 32) {
          out += "\\u00";
          out.push_back(digits[c >> 4]);
          out.push_back(digits[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out + "\"";
}

// Quotes a field only when it holds a comma, quote, CR or LF. Inside the quotes each quote is
// doubled, so a"b becomes "a""b".
std::string CsvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out + "\"";
}

int ListSection(const SectionAddress& address, Prompts& prompts, std::ostream& out) {
  auto session = OpenSection(address, prompts, SectionAccess::ReadOnly);
  if (!session) return 1;
  // The number is the record's place in the list, which `show` and `set` take.
  int number = 0;
  for (const auto& entry : session->editor->RecordList())
    out << ++number << '\t' << entry.FileName << '\t' << EscapeControls(Cp1251ToUtf8(entry.Mask))
        << '\n';
  return 0;
}

int ShowRecord(const SectionAddress& address, const std::string& record, bool json,
               Prompts& prompts, std::ostream& out) {
  auto session = OpenSection(address, prompts, SectionAccess::ReadOnly);
  if (!session) return 1;
  SectionEditor& editor = *session->editor;
  const int index = FindRecord(editor, record, prompts);
  if (index < 0) return 1;
  // Selecting the record first is what makes RowCount and Row describe it.
  editor.FilesBoxClick(index);
  if (json) {
    WriteJsonRecord(editor, out);
    out << '\n';
    return 0;
  }
  for (int r = 1; r <= editor.RowCount(); ++r) {
    const auto row = editor.Row(r);
    out << r << '\t' << row.name << '\t' << EscapeControls(row.value) << '\n';
  }
  return 0;
}

// Assignments change only the editor's copy, in order. A bad one returns 1 before anything is
// saved, so nothing reaches the disk until SaveButClick at the end.
int SetRows(const SectionAddress& address, const std::string& record,
            const std::vector<std::string>& assignments, bool allowOtherLength, Prompts& prompts,
            std::ostream& out) {
  auto session = OpenSection(address, prompts, SectionAccess::ReadWrite);
  if (!session) return 1;
  SectionEditor& editor = *session->editor;
  const int index = FindRecord(editor, record, prompts);
  if (index < 0) return 1;
  editor.FilesBoxClick(index);
  // A record file that is a link to somewhere outside the source tree is
  // not written through.
  if (const std::string recordFile = editor.SectionFolder() + editor.CurFile();
      !ResolvesInside(recordFile, address.sourceRoot)) {
    prompts.Error("Файл записи " + recordFile + " указывает за пределы исходника " +
                  WithBackslash(address.sourceRoot) + ". Ничего не записано.");
    return 1;
  }

  for (const std::string& assignment : assignments) {
    const auto eq = assignment.find('=');
    const std::string rowText = assignment.substr(0, eq);
    // "12=abc" gives row 12. "=5" and "x=5" give row 0, and text without "=" gives npos; all of
    // these are refused below.
    const int row = AllDigits(rowText) && rowText.size() < 6 ? std::stoi(rowText) : 0;
    if (eq == std::string::npos || row < 1 || row > editor.RowCount()) {
      prompts.Error("Неправильное присваивание " + assignment + ": нужно <строка>=<значение>, строки 1.." +
                    std::to_string(editor.RowCount()) + ".");
      return 1;
    }
    std::string value = assignment.substr(eq + 1);
    const RowSpec& rowSpec = editor.Schema().rows[row - 1];
    // A number row that also keeps its bytes takes a typed integer or a file;
    // rows that cannot be typed take only a file.
    const bool fromFile = !value.empty() && value[0] == '@';
    // A RawInt32 row without "@" falls through to SetCell as a typed number. Other byte-keeping
    // rows take only "@" files.
    if (KeepsRawBytes(rowSpec.kind) && (fromFile || rowSpec.kind != RowKind::RawInt32)) {
      if (!fromFile) {
        prompts.Error("Строка " + rowText + " хранит байты поля: задайте файл как " + rowText +
                      "=@<файл>.");
        return 1;
      }
      const std::string path = value.substr(1);
      TFileInString file(prompts);
      file.LoadFromFile(path);
      // A failed load, or a path that is not a regular file, ends with status 1 and no further
      // message here.
      if (!file.Loaded || !IsFile(path)) return 1;
      const Bytes* current = editor.RawField(row);
      // The expected length is 4 for RawInt32; otherwise it is the current bytes' length, or 0
      // when there are none.
      const std::size_t length =
          rowSpec.kind == RowKind::RawInt32 ? 4 : (current ? current->size() : 0);
      // For example, a 6-byte file for a RawInt32 row is refused unless allowOtherLength is set.
      if (file.Data.size() != length && !allowOtherLength) {
        prompts.Error("Файл " + path + " имеет длину " + std::to_string(file.Data.size()) +
                      " байт, а длина поля " + std::to_string(length) +
                      " байт. Чтобы загрузить его всё равно, добавьте --yes.");
        return 1;
      }
      editor.SetRawField(row, std::move(file.Data));
    } else {
      editor.SetCell(row, std::move(value));
    }
  }
  // A failed check or save returns 1. On success the record's file name is printed.
  if (!editor.SaveButClick()) return 1;
  out << editor.CurFile() << '\n';
  return 0;
}

int ExportSection(const SectionAddress& address, const std::string& format, Prompts& prompts,
                  std::ostream& out) {
  // The format is checked before opening, so a wrong format loads nothing.
  if (format != "json" && format != "csv") {
    prompts.Error("Неизвестный формат " + format + ": json или csv.");
    return 1;
  }
  auto session = OpenSection(address, prompts, SectionAccess::ReadOnly);
  if (!session) return 1;
  SectionEditor& editor = *session->editor;
  const std::size_t count = editor.RecordList().size();
  if (format == "json") {
    out << "[";
    for (std::size_t i = 0; i < count; ++i) {
      editor.FilesBoxClick(static_cast<int>(i));
      out << (i ? ",\n" : "\n");
      WriteJsonRecord(editor, out);
    }
    // An empty section prints "[]". Otherwise each object starts on its own line and the bracket
    // closes on a line of its own.
    out << (count ? "\n]\n" : "]\n");
    return 0;
  }
  out << "file,mask";
  for (int r = 1; r <= editor.RowCount(); ++r) out << ',' << CsvField(editor.Row(r).name);
  // CSV lines end with CR LF.
  out << "\r\n";
  for (std::size_t i = 0; i < count; ++i) {
    // Each record must be selected before its file, mask and rows are read.
    editor.FilesBoxClick(static_cast<int>(i));
    out << CsvField(editor.CurFile()) << ',' << CsvField(Cp1251ToUtf8(editor.CurMask()));
    for (int r = 1; r <= editor.RowCount(); ++r) out << ',' << CsvField(editor.Row(r).value);
    out << "\r\n";
  }
  return 0;
}

}  // namespace didevu
