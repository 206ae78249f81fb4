/*
 * Runs the whole-tree check. CheckSourceTree hands each named database to one TreeChecker, which
 * walks the database folder, then sections 1 up to the first gap, then their records, and appends
 * every problem to the shared result. TreeShape supplies the folder shape. A section with a schema
 * is loaded through a SectionEditor wired to ScriptedPrompts, so the messages it would show are
 * collected instead; each record's fields and failing checks are then tested. A section without a
 * schema only has each record file parsed.
 */
#include "review/SourceCheck.h"

#include <algorithm>
#include <map>

#include "app/Settings.h"
#include "core/Cp1251.h"
#include "core/Database.h"
#include "core/Element.h"
#include "core/ScriptedPrompts.h"
#include "editors/EditorWindows.h"
#include "editors/RowKinds.h"
#include "editors/ScriptedEditorDialogs.h"
#include "editors/SectionEditor.h"
#include "review/TreeShape.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

constexpr const char* kStrayEntry = "Лишний элемент папки: при сборке базы он не учитывается.";
constexpr const char* kSectionBeyondGap =
    "Папка раздела стоит после пропуска в нумерации: при сборке базы она не учитывается.";
constexpr const char* kRecordBeyondGap =
    "Запись стоит после пропуска в нумерации: редактор её не показывает, при сборке базы она не "
    "учитывается.";

class TreeChecker {
 public:
  TreeChecker(const std::string& root, SourceCheckResult& result)
      : root_(WithBackslash(root)), result_(result) {}

  void Database(const std::string& db) {
    const std::string folder = root_ + db + kDelim;
    if (!IsFolder(folder)) {
      // Section and record 0 mark a problem about the database folder itself; nothing more is
      // checked for this database.
      Add({db, 0, 0, {}, {}, 0, {}, "Нет папки исходника базы: " + folder});
      return;
    }
    const FolderShape shape = DatabaseFolderShape(folder);
    for (const auto& name : shape.stray) Add({db, 0, 0, name, {}, 0, {}, kStrayEntry});
    // Only names NumberOf accepted (decimal, no leading zero) land here, so stoi gives the section
    // number. beyondGap with record 0 makes TargetOf return nothing for it.
    for (const auto& name : shape.beyondGap)
      Add({db, std::stoi(name), 0, name, {}, 0, {}, kSectionBeyondGap, true});
    // Too many sections is reported, yet every section in the run is still checked.
    if (shape.run > kMaxSections)
      Add({db, 0, 0, {}, {}, 0, {},
           "Разделов больше " + std::to_string(kMaxSections) + ": такую базу сборка не собирает."});
    // Only sections 1..run are walked; those beyond a gap were reported above and are not opened.
    for (int s = 1; s <= shape.run; ++s) Section(db, s, folder + std::to_string(s) + kDelim);
  }

 private:
  void Add(SourceProblem problem) { result_.problems.push_back(std::move(problem)); }

  void Section(const std::string& db, int section, const std::string& folder) {
    const FolderShape shape = SectionFolderShape(folder);
    for (const auto& name : shape.stray) Add({db, section, 0, name, {}, 0, {}, kStrayEntry});
    for (const auto& name : shape.beyondGap)
      Add({db, section, std::stoi(name.substr(0, 7)), name, {}, 0, {}, kRecordBeyondGap, true});
    // Only the unbroken run of records counts, not stray entries or records beyond a gap.
    result_.records += static_cast<std::size_t>(shape.run);
    if (const SectionSchema* schema = FindSchema(db, section))
      WithEditor(db, *schema, shape.run);
    else
      ByShapeOnly(db, section, folder, shape.run);
  }

  // Sections without a schema: every record file must at least parse.
  void ByShapeOnly(const std::string& db, int section, const std::string& folder, int count) {
    // One buffer and one prompt collector serve every record; both are cleared per record, so a
    // collected message belongs to this record alone.
    ScriptedPrompts prompts;
    TFileInString buffer(prompts);
    for (int k = 1; k <= count; ++k) {
      const std::string name = ZapNumber(k) + ".zap";
      buffer.Clear();
      prompts.shown.clear();
      buffer.LoadFromFile(folder + name);
      std::string message;
      // A message the buffer showed while loading takes precedence over the shape check, and only
      // the last such message is kept.
      if (!prompts.shown.empty())
        message = prompts.shown.back().text;
      else if (auto problem = RecordShapeProblem(buffer.Data))
        message = *problem;
      if (!message.empty())
        Add({db, section, k, name, Cp1251ToUtf8(MaskOfRecord(buffer.Data)), 0, {}, message});
    }
  }

  // Sections with a schema: the editor lists the section and opens each
  // record as its window would, and its Save checks run on the grid.
  void WithEditor(const std::string& db, const SectionSchema& schema, int count) {
    // Only the source root is set, so the editor lists and reads this tree.
    Settings settings;
    settings.DatabaseResIsh = root_;
    ScriptedPrompts prompts;
    ScriptedEditorDialogs dialogs(settings, prompts);
    SectionEditor editor(schema, nullptr, settings, prompts, dialogs);
    editor.SetLoadCorrectionWrites(false);
    if (!editor.FormShow()) return;  // the folder went away meanwhile
    // Repeated masks are warned about on loading and refused by the mask
    // check below, which names each record; other messages are the
    // buffer's, about files it could not read.
    const int section = schema.section;
    // Messages shown while the section loads become problems about the section as a whole (record
    // 0).
    for (const auto& shown : prompts.shown)
      if (shown.text != kRepeatedMaskWarning) Add({db, section, 0, {}, {}, 0, {}, shown.text});

    const auto& list = editor.RecordList();
    // The editor's list and the folder's run can differ in length, and only indexes present in
    // both are walked.
    const int listed = std::min<int>(count, static_cast<int>(list.size()));
    for (int i = 0; i < listed; ++i) {
      prompts.shown.clear();
      // Opens record i as a click in the window's file list would; anything it shows lands in
      // prompts.
      editor.FilesBoxClick(i);
      // The template for this record's problems: row 0 and no message until one is found.
      SourceProblem at{db, section, i + 1, list[i].FileName, Cp1251ToUtf8(list[i].Mask), 0, {}, {}};
      // A message while opening ends this record's checks, since the grid may not hold the record.
      if (!prompts.shown.empty()) {
        at.message = prompts.shown.back().text;
        Add(at);
        continue;
      }
      // When the shape is broken, the editor's row checks are skipped for this record.
      if (!RecordShape(schema, editor.Record().Bytes(), at)) continue;
      for (const RowFailure& failure : editor.FailingChecks()) {
        SourceProblem p = at;
        p.row = failure.row;
        // failure.row is 1-based, while schema.rows is indexed from 0.
        p.rowName = std::string(schema.rows[failure.row - 1].name);
        p.message = failure.message;
        Add(std::move(p));
      }
    }
  }

  // The record parses and holds every part its rows read; false (with the
  // problems added) when not, for then the row checks say nothing useful.
  bool RecordShape(const SectionSchema& schema, const std::string& bytes, const SourceProblem& at) {
    if (auto problem = RecordShapeProblem(bytes)) {
      SourceProblem p = at;
      p.message = *problem;
      Add(std::move(p));
      return false;
    }
    const std::vector<std::string_view> fields = RecordFields(bytes);
    // The highest field number the table's rows read; a record with 5 fields against a table
    // reading field 7 is reported and stops here.
    const int wanted = HighestField(schema);
    if (static_cast<int>(fields.size()) < wanted) {
      SourceProblem p = at;
      p.message = "В записи полей: " + std::to_string(fields.size()) +
                  ", а таблица раздела читает полей: " + std::to_string(wanted) + ".";
      Add(std::move(p));
      return false;
    }
    bool whole = true;
    for (std::size_t r = 0; r < schema.rows.size(); ++r) {
      const RowSpec& row = schema.rows[r];
      // A row with field below 1 reads no field. row.field is 1-based, so field 3 is fields[2].
      if (row.field < 1) continue;
      // Every bad row is reported, not only the first; any one of them makes the record not whole.
      if (auto problem = PartProblem(row, fields[row.field - 1])) {
        SourceProblem p = at;
        p.row = static_cast<int>(r) + 1;
        p.rowName = std::string(row.name);
        p.message = *problem;
        Add(std::move(p));
        whole = false;
      }
    }
    return whole;
  }

  static std::optional<std::string> PartProblem(const RowSpec& row, std::string_view field) {
    // A sound list is checked two levels deep, as the comment inside the loop says.
    const bool soundList = row.kind == RowKind::SoundList;
    const bool listOfElements = row.part.type == PartType::Element || soundList ||
                                row.kind == RowKind::TextList || row.kind == RowKind::CodeList;
    const std::string fieldName = "Поле " + std::to_string(row.field);
    if (listOfElements) {
      ElementReader reader(field);
      Element element;
      std::size_t count = 0;
      while (!reader.AtEnd()) {
        // The first element that fails to parse ends the check of this field.
        if (!reader.Next(element))
          return fieldName + " не разбирается как список элементов: " + reader.Error();
        ++count;
        // A sound is itself a list of elements (file, number, text, code).
        if (!soundList) continue;
        ElementReader values(element.content);
        Element value;
        while (!values.AtEnd())
          if (!values.Next(value))
            return fieldName + ", звук " + std::to_string(count) +
                   ", не разбирается как список элементов: " + values.Error();
      }
      // part.index is 1-based: index 3 in a field of 2 elements is reported, index 2 is not.
      if (row.part.type == PartType::Element && row.part.index > count)
        return fieldName + ": нет элемента " + std::to_string(row.part.index) + ".";
      return std::nullopt;
    }
    // A number of the wrong length would be shown padded or cut, and
    // written back at its own width by the next save.
    const std::size_t width = StoredWidth(row.kind);
    // Only kinds with a nonzero StoredWidth are held to an exact length: width 4 with a 3-byte
    // field is reported.
    if (row.part.type == PartType::Whole && width > 0 && field.size() != width)
      return fieldName + ": байт " + std::to_string(field.size()) + ", а строка хранит " +
             std::to_string(width) + ".";
    // Bytes with offset 2 and size 4 need 6 bytes; Tail with offset 2 needs 2; every other part
    // type needs none.
    const std::size_t needed = row.part.type == PartType::Bytes ? row.part.offset + row.part.size
                               : row.part.type == PartType::Tail ? row.part.offset
                                                                  : 0;
    if (field.size() < needed)
      return fieldName + " короче, чем читает строка: байт " + std::to_string(field.size()) +
             ", нужно " + std::to_string(needed) + ".";
    return std::nullopt;
  }

  std::string root_;
  SourceCheckResult& result_;
};

}  // namespace

SourceCheckResult CheckSourceTree(const std::string& sourceRoot,
                                  std::span<const std::string> databases) {
  SourceCheckResult result;
  // The checker only appends, so the problems follow the order of databases, then sections, then
  // records.
  TreeChecker checker(sourceRoot, result);
  for (const auto& db : databases) checker.Database(db);
  return result;
}

std::vector<std::string> SetDatabases(DatabaseSet set) {
  // The databases whose windows the set has, in the order of the window table.
  std::vector<std::string> out;
  for (const EditorWindowInfo& window : EditorWindows()) {
    const std::string db(SectionOf(window).dbFolder);
    // A database with several windows in the set is listed once, at its first window.
    if (window.set == set && std::find(out.begin(), out.end(), db) == out.end()) out.push_back(db);
  }
  return out;
}

std::vector<std::string> DatabasesIn(const std::string& sourceRoot) {
  std::vector<std::string> out;
  // Only the Single set's databases are looked for, kept in that order when their folder exists
  // under the root.
  for (const std::string& db : SetDatabases(DatabaseSet::Single))
    if (IsFolder(WithBackslash(sourceRoot) + db)) out.push_back(db);
  return out;
}

}  // namespace didevu
