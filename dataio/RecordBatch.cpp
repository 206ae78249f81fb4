/*
 * Checks a batch of record edits against a section without writing anything: each edit's record
 * file, or template for a new record, is loaded, its cells are put into the record's grid, the
 * rows are checked and written back, and the new bytes are kept with the old ones and the changed
 * rows. Once every edit has been tried, the section's mask rule is checked over the masks all
 * records will hold afterwards. WriteBatch writes a plan that has no failures and puts the files
 * back when one write fails; the two Describe functions turn failures and changes into text for
 * the user.
 */
#include "dataio/RecordBatch.h"

#include <map>

#include "core/Conversions.h"
#include "core/Cp1251.h"
#include "core/Database.h"
#include "core/ScriptedPrompts.h"
#include "editors/EditorFs.h"
#include "editors/RecordGrid.h"
#include "editors/RowKinds.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// Rows that keep raw bytes are shown as a description that cannot be typed back, except 32-bit
// integers, which are shown as numbers.
bool ShowsDescription(const RowSpec& row) {
  return KeepsRawBytes(row.kind) && row.kind != RowKind::RawInt32;
}

// Row 0 or any row outside the schema has no name; failures about a whole record use row 0.
std::string RowName(const SectionSchema& schema, int row) {
  return row >= 1 && row <= static_cast<int>(schema.rows.size())
             ? std::string(schema.rows[row - 1].name)
             : std::string();
}

// A file's bytes, or a failure said in the words of the buffer's message.
bool ReadRecordFile(const std::string& path, std::string& bytes, std::string& why) {
  // The buffer's messages are collected rather than shown, and the last one becomes the reason; an
  // empty file counts as unreadable.
  ScriptedPrompts quiet;
  TFileInString buffer(quiet);
  if (!IsFile(path) || !buffer.LoadFromFile(path) || buffer.Data.empty()) {
    why = quiet.shown.empty() ? "Не удалось прочитать файл " + path + "." : quiet.shown.back().text;
    return false;
  }
  bytes = std::move(buffer.Data);
  return true;
}

}  // namespace

BatchPlan PlanBatch(const SectionSchema& schema, const std::string& sectionFolder,
                    const std::vector<RecordEntry>& list, const std::vector<RecordEdit>& edits) {
  BatchPlan plan;
  const int rowCount = static_cast<int>(schema.rows.size());

  // The masks every record will hold afterwards, CP1251, by list place.
  std::vector<std::string> finalMasks;
  finalMasks.reserve(list.size() + edits.size());
  // Starts as the current masks; new records are appended in the order they are made, so their
  // place is list.size() + created.
  for (const auto& entry : list) finalMasks.push_back(entry.Mask);

  // Lets a second edit of the same record be refused with the label of the first one.
  std::map<int, std::string> editedBy;  // list place -> the first edit's label
  int created = 0;
  for (const RecordEdit& edit : edits) {
    auto fail = [&](int row, std::string message) {
      plan.failures.push_back({edit.label, row, RowName(schema, row), std::move(message)});
    };
    const bool isNew = edit.index < 0;
    // A negative index means a new record; a non-negative one must lie inside the list.
    if (!isNew && static_cast<std::size_t>(edit.index) >= list.size()) {
      fail(0, "Нет такой записи в разделе.");
      continue;
    }
    if (!isNew) {
      auto [it, first] = editedBy.emplace(edit.index, edit.label);
      if (!first) {
        fail(0, "Запись " + list[edit.index].FileName + " уже изменяется строкой «" + it->second +
                    "»: одна запись меняется один раз.");
        continue;
      }
    }
    // New records are numbered after the list: with 10 records, the second one made gets index 11
    // and file ZapNumber(12).zap. A refused new edit takes no number, since created rises only
    // below.
    const int index = isNew ? static_cast<int>(list.size()) + created : edit.index;
    const std::string file =
        isNew ? ZapNumber(index + 1) + ".zap" : list[static_cast<std::size_t>(index)].FileName;

    std::string original, why;
    if (!ReadRecordFile(isNew ? edit.templatePath : sectionFolder + file, original, why)) {
      fail(0, why);
      continue;
    }
    ScriptedPrompts quiet;
    TZapisBaziDm record(quiet);
    record.Load(original, static_cast<std::int32_t>(original.size()));
    if (isNew) {
      // The mask goes into field 1 and the record is rebuilt before the grid is loaded, so row 1
      // already shows it.
      auto mask = Utf8ToCp1251(edit.newMask);
      if (!mask) {
        fail(1, std::string(kCodePageMessage));
        continue;
      }
      const RDmDbStrRec field = TextToZString(*mask);
      record.SetField(1, field.count, field.bytes);
      record.Rebuild();
    }
    RecordGrid grid;
    LoadRows(schema, record, grid);
    // The shown values before editing, used to spot changes and fill each outcome's before column.
    const std::vector<std::string> before = grid.cells;

    // Every cell is checked before giving up, so all bad cells of a record are reported together.
    bool cellsOk = true;
    for (const CellEdit& cell : edit.cells) {
      if (cell.row < 1 || cell.row > rowCount) {
        fail(cell.row, "Нет строки " + std::to_string(cell.row) + ": в разделе строки 1.." +
                           std::to_string(rowCount) + ".");
        cellsOk = false;
      } else if (ShowsDescription(schema.rows[cell.row - 1])) {
        // A description row may be given only with its shown value, so a file that was exported
        // and imported again passes.
        if (cell.value != before[cell.row - 1]) {
          fail(cell.row, std::string(kReadOnlyRowMessage));
          cellsOk = false;
        }
      } else {
        grid.cells[cell.row - 1] = cell.value;
      }
    }
    if (!cellsOk) continue;
    if (!isNew && grid.cells == before) continue;  // nothing typed differs: nothing to save

    const auto rowFailures = CheckRows(schema, grid, index);
    for (const auto& f : rowFailures) fail(f.row, f.message);
    if (!rowFailures.empty()) continue;
    WriteRows(schema, grid, record);
    // Rows that differ as text can still write the same bytes; such a record is left out as well.
    if (!isNew && record.Bytes() == original) continue;

    // A new record keeps no original, so undoing it removes the file instead of restoring it.
    RecordOutcome outcome{edit.label, file, index, isNew, {}, isNew ? std::string() : original,
                          record.Bytes()};
    // A new record lists every row, each with an empty before value.
    for (int r = 1; r <= rowCount; ++r)
      if (isNew || grid.cells[r - 1] != before[r - 1])
        outcome.rows.push_back({r, RowName(schema, r), isNew ? std::string() : before[r - 1],
                                grid.cells[r - 1]});
    // A mask that cannot be turned into CP1251 counts as an empty string here.
    const std::string mask = rowCount > 0 ? Utf8ToCp1251(grid.cells[0]).value_or(std::string())
                                          : std::string();
    if (isNew) {
      finalMasks.push_back(mask);
      ++created;
    } else {
      finalMasks[static_cast<std::size_t>(index)] = mask;
    }
    plan.records.push_back(std::move(outcome));
  }

  // The mask rule, as Save holds it, over the masks after the whole batch.
  if (schema.maskRule != MaskRule::Repeatable && rowCount > 0) {
    std::map<std::string, int> uses;
    for (const auto& m : finalMasks) ++uses[m];
    for (const RecordOutcome& outcome : plan.records) {
      const std::string& mask = finalMasks[static_cast<std::size_t>(outcome.index)];
      if (schema.maskRule == MaskRule::DummyExempt && mask == "dummy") continue;
      if (uses[mask] > 1)
        plan.failures.push_back({outcome.label, 1, RowName(schema, 1), std::string(kMaskTakenMessage)});
    }
  }
  return plan;
}

bool WriteBatch(const std::string& folder, const BatchPlan& plan, Prompts& prompts) {
  // A plan with failures writes nothing.
  if (!plan.Ok()) return false;
  for (std::size_t i = 0; i < plan.records.size(); ++i) {
    const RecordOutcome& outcome = plan.records[i];
    if (WriteFileAtomically(folder + outcome.file, outcome.bytes)) continue;
    // Undo in reverse, so that new files go before anything numbered after them.
    for (std::size_t j = i; j-- > 0;) {
      const RecordOutcome& done = plan.records[j];
      if (done.created)
        RemoveFile(folder + done.file);
      else
        WriteFileAtomically(folder + done.file, done.original);
    }
    prompts.Error("Не удалось записать файл " + folder + outcome.file +
                  ". Ничего не изменено: уже записанные файлы возвращены в прежний вид.");
    return false;
  }
  return true;
}

std::string DescribeFailures(const std::vector<BatchFailure>& failures) {
  std::string text;
  for (const auto& f : failures) {
    text += f.record;
    // A failure with row 0 concerns the whole record and names no row.
    if (f.row > 0) text += ", строка " + std::to_string(f.row) + " «" + f.rowName + "»";
    text += ": " + f.message + "\n";
  }
  return text;
}

std::string DescribeChanges(const BatchPlan& plan) {
  std::string text;
  for (const auto& r : plan.records) {
    // A new record gets a line of its own, then one line per row with its value alone; a changed
    // record gives before -> after.
    if (r.created) text += r.file + " " + r.label + ": новая запись\n";
    for (const auto& row : r.rows)
      text += r.file + " " + r.label + ": " + row.rowName + ": " +
              (r.created ? row.after : row.before + " -> " + row.after) + "\n";
  }
  return text;
}

}  // namespace didevu
