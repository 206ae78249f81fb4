/*
 * Edits the records of one database section folder, each kept in its own numbered record file.
 * FormShow reads the files from number 1 upward until one is missing, takes each record's mask
 * from field 1 and indexes the masks for the uniqueness checks. Clicking a mask or file entry
 * loads that record into grid_ and copies it to unchanged_, which Modified compares against.
 * Saving, templating and the edit button first run GenZap, which checks the grid and writes it
 * into record_ before any bytes go to disk through buffer_. Create, delete and sort change files
 * on disk and then call FormShow to rebuild the list from the folder.
 */
#include "editors/SectionEditor.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "core/Cp1251.h"
#include "core/Database.h"
#include "core/FieldCodecs.h"
#include "editors/EditorFs.h"
#include "editors/RowKinds.h"
#include "editors/SmallDialogs.h"
#include "editors/Templates.h"
#include "platform/Collation.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// FormShow, CreateButClick and CloseNumberGap all build record file names through this, so they
// agree on the name of record k.
std::string ZapName(std::int64_t k) { return ZapNumber(k) + ".zap"; }

// Field 1 without its last byte (the terminating zero).
std::string MaskOf(TZapisBaziDm& record) {
  auto field = FieldIfPresent(record, 1);
  // An empty field has no terminator to strip, so it gives an empty mask, just as a missing field
  // does.
  if (!field || field->empty()) return {};
  field->pop_back();
  return *field;
}

// Saves bytes through the buffer, which reports its own failures; false
// when the file did not come out whole.
bool SaveThrough(TFileInString& buffer, const Bytes& bytes, const std::string& path) {
  buffer.Data = bytes;
  buffer.Loaded = true;
  buffer.SaveToFile(path);
  // Success is judged from the disk rather than from the call: the file must exist and its size
  // must equal the bytes given. For example, 120 bytes in gives true only for a 120-byte file.
  return IsFile(path) && FileSizeOf(path) == static_cast<std::int64_t>(bytes.size());
}

// A number row keeps exactly 4 bytes in its field, whatever was loaded.
std::string RawInt32LengthWarning(std::size_t loaded) {
  // For example, 6 loaded bytes take the "first 4 bytes" tail and 2 take the padded-with-zeros
  // tail. SetRawField calls this only when the size differs from 4.
  const std::string tail = loaded > 4 ? "только первые 4 байта."
                                      : "эти байты, дополненные нулевыми байтами до 4.";
  return "Поле записи хранит ровно 4 байта, а загружено " + IntText(static_cast<std::int64_t>(loaded)) +
         " байт: при сохранении будут записаны " + tail;
}

}  // namespace

SectionEditor::SectionEditor(const SectionSchema& schema, const EditorWindowInfo* window,
                             Settings& settings, Prompts& prompts, EditorDialogs& dialogs)
    : schema_(schema), window_(window), settings_(settings), prompts_(prompts), dialogs_(dialogs) {
  // The grid is shaped from the schema at construction, before any record is loaded.
  grid_.Reset(schema_);
}

std::string SectionEditor::Caption() const {
  return window_ ? WindowCaption(*window_) : std::string(schema_.caption);
}

std::string SectionEditor::Title() const { return MarkedTitle(Caption(), Modified()); }

bool SectionEditor::Modified() const {
  // Nothing counts as modified until a record is loaded. After that, any difference in cell text
  // or raw bytes from the snapshot taken at load or save does.
  return recordLoaded_ && (grid_.cells != unchanged_.cells || grid_.raw != unchanged_.raw);
}

bool SectionEditor::MayLeaveRecord() {
  // A cell still being typed is closed first so its change is reported and counted by Modified.
  // The two lambdas are what MayDropChanges runs to save, or to discard by restoring the load-time
  // snapshot.
  FinishCellEdit();
  return MayDropChanges(prompts_, Modified(), [this] { return SaveButClick(); },
                        [this] {
                          grid_ = unchanged_;
                          GridReplaced();
                        });
}

std::string SectionEditor::SourceRoot() const {
  // With no window info the ordinary source root is used.
  const bool multi = window_ && window_->set == DatabaseSet::Multi;
  return multi ? settings_.DatabaselmpResIsh : settings_.DatabaseResIsh;
}

std::vector<std::string> SectionEditor::MaskiBoxItems() const {
  std::vector<std::string> items;
  items.reserve(records_.size());
  // The list order matches records_, so a list index is also a records_ index.
  for (const auto& r : records_) items.push_back(Cp1251ToUtf8(r.Mask));
  return items;
}

std::vector<std::string> SectionEditor::FilesBoxItems() const {
  std::vector<std::string> items;
  items.reserve(records_.size());
  for (const auto& r : records_) items.push_back(r.FileName);
  return items;
}

SectionEditor::GridRow SectionEditor::Row(int row) const {
  if (row < 1 || row > RowCount()) return {};
  const RowSpec& rowSpec = schema_.rows[row - 1];
  // The flag is set for kinds that keep raw bytes except RawInt32, whose cell shows its number.
  // The button shows only while the table is active.
  const bool described = KeepsRawBytes(rowSpec.kind) && rowSpec.kind != RowKind::RawInt32;
  return {rowSpec.name, grid_.cells[row - 1], described, tableActive_ && rowSpec.button};
}

void SectionEditor::SetCell(int row, std::string text) {
  if (row < 1 || row > RowCount()) return;
  // Typing into another row first closes the previous row's edit, so each CellChange covers a
  // single row.
  if (typing_ && typing_->row != row) FinishCellEdit();
  // The first change on a row records its text before editing. Later calls on the same row only
  // update `after`, so one reported change spans all the typing on that row.
  if (!typing_) typing_ = CellChange{row, grid_.cells[row - 1], {}, false, {}, {}};
  grid_.cells[row - 1] = std::move(text);
  typing_->after = grid_.cells[row - 1];
}

void SectionEditor::FinishCellEdit() {
  if (!typing_) return;
  // The pending edit is moved out and cleared before the callback runs, so a callback that calls
  // SetCell starts a fresh edit. Typing that ends at the starting text reports nothing.
  const CellChange edit = std::move(*typing_);
  typing_.reset();
  if (edit.after != edit.before && onCellEdited) onCellEdited(edit);
}

void SectionEditor::RestoreCell(int row, const std::string& text, bool raw,
                                const std::optional<Bytes>& bytes) {
  if (row < 1 || row > RowCount()) return;
  // Pending typing is dropped without being reported, so putting back an earlier state does not
  // itself produce a change. When raw is false the raw store is left untouched.
  typing_.reset();
  grid_.cells[row - 1] = text;
  if (raw) grid_.raw[row - 1] = bytes;
}

void SectionEditor::GridReplaced() {
  typing_.reset();
  if (onGridReplaced) onGridReplaced();
}

bool SectionEditor::MaskTyped(const std::string& utf8) {
  // An empty text counts as found, so it never shows the missing-mask status.
  bool found = utf8.empty();
  if (!found) {
    // The upper-cased masks are built on first use and rebuilt when the record count differs.
    // IndexMasks also clears them, so a saved mask change is seen here.
    if (upperMasks_.size() != records_.size()) {
      upperMasks_.clear();
      upperMasks_.reserve(records_.size());
      for (const auto& r : records_) upperMasks_.push_back(LocaleUpper(Cp1251ToUtf8(r.Mask)));
    }
    const std::string wanted = LocaleUpper(utf8);
    found = std::any_of(upperMasks_.begin(), upperMasks_.end(),
                        [&](const std::string& mask) { return mask.find(wanted) != std::string::npos; });
  }
  // A status is sent only when the found state flips. For example, typing "ab" then "abc" with
  // neither matching reports once.
  if (found == !maskMissing_) return found;
  maskMissing_ = !found;
  if (onStatus) onStatus(found ? std::string() : "Нет записи с маской, содержащей «" + utf8 + "»");
  return found;
}

const Bytes* SectionEditor::RawField(int row) const {
  if (row < 1 || row > RowCount() || !grid_.raw[row - 1]) return nullptr;
  return &*grid_.raw[row - 1];
}

bool SectionEditor::SetRawField(int row, Bytes bytes) {
  if (row < 1 || row > RowCount()) return false;
  const RowSpec& rowSpec = schema_.rows[row - 1];
  if (!KeepsRawBytes(rowSpec.kind)) return false;
  // A wrong length for a number row is warned about but still accepted; the warning tells what
  // saving will write.
  if (rowSpec.kind == RowKind::RawInt32 && bytes.size() != 4)
    prompts_.Warning(RawInt32LengthWarning(bytes.size()));
  FinishCellEdit();
  // The cell text is recomputed from the new bytes with ShowRow, and the before and after of both
  // text and bytes go into one change.
  CellChange edit{row, grid_.cells[row - 1], ShowRow(rowSpec, bytes), true, grid_.raw[row - 1], {}};
  grid_.cells[row - 1] = edit.after;
  grid_.raw[row - 1] = std::move(bytes);
  edit.rawAfter = grid_.raw[row - 1];
  if (onCellEdited && (edit.before != edit.after || edit.rawBefore != edit.rawAfter)) onCellEdited(edit);
  return true;
}

bool SectionEditor::IsNewMask(std::string_view mask) const { return IsMaskFreeExcept(mask, -1); }

bool SectionEditor::IsMaskFreeExcept(std::string_view mask, int index) const {
  // Repeatable sections accept any mask, and DummyExempt sections accept the literal "dummy" any
  // number of times.
  if (schema_.maskRule == MaskRule::Repeatable) return true;
  if (schema_.maskRule == MaskRule::DummyExempt && mask == "dummy") return true;
  const auto found = masks_.find(std::string(mask));
  if (found == masks_.end()) return true;
  // Only the record at index itself may hold it.
  const bool ownMask = index >= 0 && static_cast<std::size_t>(index) < records_.size() &&
                       records_[index].Mask == mask;
  // For example, a mask held once by record 2 is free for index 2 (count 1 == 1) but taken for
  // index 5 or -1 (1 != 0). A mask held twice is taken even for one of its holders.
  return found->second.count == (ownMask ? 1 : 0);
}

void SectionEditor::IndexMasks() {
  masks_.clear();
  upperMasks_.clear();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    // Each mask keeps how many records hold it and the highest index among them, which
    // LastWithMask returns.
    MaskUse& use = masks_[records_[i].Mask];
    ++use.count;
    use.last = static_cast<int>(i);
  }
}

int SectionEditor::LastWithMask(const std::string& mask, int fallback) const {
  const auto found = masks_.find(mask);
  return found == masks_.end() ? fallback : found->second.last;
}

void SectionEditor::ClearRecordState() {
  curMask_.clear();
  curFile_.clear();
  maskIndex_ = fileIndex_ = -1;
  currentRow_ = 0;
  recordLoaded_ = false;
  records_.clear();
  masks_.clear();
  grid_.Reset(schema_);
  unchanged_ = grid_;
  GridReplaced();
}

bool SectionEditor::FormShow() {
  // The window is marked open in the settings here, and FormClose marks it closed.
  if (window_) settings_.SetClosed(window_->windowClass, false);
  closed_ = false;
  shouldClose_ = false;
  ClearRecordState();
  DeActivateTable();
  // The buffer and record are recreated on each show. FormClose releases them, and the click
  // handlers check record_ so they do nothing after a close.
  buffer_ = std::make_unique<TFileInString>(prompts_);
  record_ = std::make_unique<TZapisBaziDm>(prompts_);

  sectionFolder_ = WithBackslash(SourceRoot()) + std::string(schema_.dbFolder) + kDelim +
                   IntText(schema_.section) + kDelim;
  templateFolder_ = TemplateFolderOf(settings_.programFolder, schema_.dbFolder, schema_.section);

  if (!IsFolder(sectionFolder_)) {
    prompts_.Error(std::string(kNoSectionFolderMessage));
    // shouldClose_ is set before FormClose, which fires onClosed.
    shouldClose_ = true;
    FormClose();
    return false;
  }

  // Earlier records per mask, so a repeated mask warns once per equal
  // earlier record without comparing every pair.
  std::unordered_map<std::string, int> seen;
  // The scan stops at the first missing number, so records past a gap are not listed. This is why
  // a delete closes the gap with CloseNumberGap.
  for (std::int64_t k = 1;; ++k) {
    const std::string name = ZapName(k);
    const std::string path = sectionFolder_ + name;
    if (!IsFile(path)) break;
    LoadRecordFile(path);
    RecordEntry entry{name, MaskOf(*record_)};
    if (schema_.maskRule == MaskRule::Unique) {
      // For example, a third record with the same mask finds earlier == 2 and warns twice.
      int& earlier = seen[entry.Mask];
      for (int j = 0; j < earlier; ++j) prompts_.Warning(std::string(kRepeatedMaskWarning));
      ++earlier;
    }
    records_.push_back(std::move(entry));
    // The correction runs while record_ still holds this file's record; k is its file number.
    ApplyLoadCorrection(static_cast<int>(k), path);
  }
  IndexMasks();
  return true;
}

void SectionEditor::ApplyLoadCorrection(int k, const std::string& path) {
  const LoadCorrection& c = schema_.loadCorrection;
  // Files are rewritten only when the schema names a field and loadCorrectionWrites_ is on. A
  // record without that field is left alone.
  if (c.field < 1 || !loadCorrectionWrites_) return;
  auto field = FieldIfPresent(*record_, c.field);
  if (!field) return;
  // For example, an offset of -1 in file 3 wants 2 in the field. A value that already matches
  // leaves the file unwritten.
  const std::int32_t wanted = k + c.offset;
  if (BytesToInt(*field) == wanted) return;
  record_->SetField(c.field, 4, IntToBytes(wanted));
  record_->Rebuild();
  SaveThrough(*buffer_, record_->Bytes(), path);
}

void SectionEditor::FormClose() {
  // Repeated closes do nothing, so onClosed fires once per show.
  if (closed_) return;
  closed_ = true;
  buffer_.reset();
  record_.reset();
  recordLoaded_ = false;
  if (window_) settings_.SetClosed(window_->windowClass, true);
  if (onClosed) onClosed(window_ ? window_->windowClass : std::string_view());
}

bool SectionEditor::LoadRecordFile(const std::string& path) {
  buffer_->Clear();
  buffer_->LoadFromFile(path);
  // The record takes the file's bytes over: a record of megabytes is held once.
  const auto size = static_cast<std::int32_t>(buffer_->Data.size());
  record_->Load(std::move(buffer_->Data), size);
  // Clearing after the move leaves the buffer empty for the next load or save.
  buffer_->Data.clear();
  return size > 0;
}

void SectionEditor::MaskiBoxClick(int index) {
  if (!record_ || index < 0 || static_cast<std::size_t>(index) >= records_.size()) return;
  if (!Guarded()) return;
  maskIndex_ = index;
  curMask_ = records_[index].Mask;
  if (schema_.maskRule == MaskRule::Unique) {
    // The last record holding this mask answers for it.
    fileIndex_ = LastWithMask(curMask_, index);
  } else {
    fileIndex_ = index;
  }
  // fileIndex_ picks the file that is loaded and that a later Save writes to.
  curFile_ = records_[fileIndex_].FileName;
  LoadFil(sectionFolder_ + curFile_);
}

void SectionEditor::FilesBoxClick(int index) {
  if (!record_ || index < 0 || static_cast<std::size_t>(index) >= records_.size()) return;
  if (!Guarded()) return;
  fileIndex_ = index;
  curFile_ = records_[index].FileName;
  curMask_ = records_[index].Mask;
  if (schema_.maskRule == MaskRule::Unique) {
    // In a Unique section the mask list moves to the last holder of the mask, so a repeated mask
    // stays on one entry.
    maskIndex_ = LastWithMask(curMask_, index);
  } else {
    maskIndex_ = index;
  }
  LoadFil(sectionFolder_ + curFile_);
}

void SectionEditor::LoadFil(const std::string& path) {
  if (!record_) return;
  // The table is activated so the row buttons show. The record's fields are then laid into the
  // grid, and the grid is kept as the unchanged snapshot.
  ActivateTable();
  LoadRecordFile(path);
  recordLoaded_ = true;
  LoadRows(schema_, *record_, grid_);
  unchanged_ = grid_;
  GridReplaced();
}

std::vector<RowFailure> SectionEditor::FailingChecks() {
  std::vector<RowFailure> failures;
  if (schema_.maskRule != MaskRule::Repeatable && !schema_.rows.empty()) {
    // A mask the code page cannot hold is no other record's mask; its own
    // row check refuses it.
    auto mask = Utf8ToCp1251(grid_.cells[0]);
    if (mask && !IsMaskFreeExcept(*mask, maskIndex_))
      failures.push_back({1, std::string(kMaskTakenMessage),
                          "«" + std::string(schema_.rows[0].name) +
                              "»: маска, которой нет ни у одной другой записи раздела"});
  }
  // A mask failure, if any, comes first, followed by the row failures in the order CheckRows gives
  // them.
  for (auto& f : CheckRows(schema_, grid_, maskIndex_)) failures.push_back(std::move(f));
  return failures;
}

bool SectionEditor::GenZap() {
  if (!record_) return false;
  FinishCellEdit();
  const std::vector<RowFailure> failures = FailingChecks();
  if (!failures.empty()) {
    for (const auto& f : failures) {
      // Each failing row is selected and beeped in turn, so the last failing row stays selected,
      // matching the message shown for failures.back().
      currentRow_ = f.row;
      // The window shows the refused row before the message box covers it.
      if (onRowSelected) onRowSelected(currentRow_);
      prompts_.Beep();
    }
    // The message says what is wrong; the line under it names the row and
    // the form it takes.
    prompts_.ShowDetailed(Icon::Error, failures.back().message, failures.back().detail);
    return false;
  }
  // Only a grid that passes every check is written into record_; nothing reaches disk here.
  WriteRows(schema_, grid_, *record_);
  return true;
}

bool SectionEditor::SaveButClick() {
  if (!recordLoaded_ || !GenZap()) return false;
  // A failed save leaves unchanged_ as it was, so the record still counts as modified.
  if (!SaveThrough(*buffer_, record_->Bytes(), sectionFolder_ + curFile_)) return false;
  unchanged_ = grid_;
  if (onSaved) onSaved();
  if (maskIndex_ >= 0 && static_cast<std::size_t>(maskIndex_) < records_.size()) {
    // The list entry takes the saved mask, or keeps its old one when the cell cannot be converted.
    // The index is then rebuilt so the uniqueness checks see the new mask.
    records_[maskIndex_].Mask = Utf8ToCp1251(grid_.cells[0]).value_or(records_[maskIndex_].Mask);
    IndexMasks();
  }
  return true;
}

bool SectionEditor::CreateButClick() {
  if (!record_ || !Guarded()) return false;
  std::string mask;
  std::string typed;  // a refused mask comes back for correcting
  for (;;) {
    // typed brings a refused text back into the box, so it can be corrected instead of retyped.
    auto answer = dialogs_.AskText(std::string(kNewMaskPrompt), typed);
    if (!answer) return false;
    typed = *answer;
    auto bytes = Utf8ToCp1251(*answer);
    if (!bytes) {
      prompts_.Error(std::string(kCodePageMessage));
      continue;
    }
    if (!IsNewMask(*bytes)) {
      prompts_.Error(std::string(kNewMaskTakenMessage));
      continue;
    }
    mask = std::move(*bytes);
    break;
  }
  auto templatePath = dialogs_.ChooseTemplate(templateFolder_);
  if (!templatePath) return false;

  // The lowest record number whose file name is not listed becomes the new file.
  std::int64_t k = 1;
  for (;; ++k) {
    const std::string name = ZapName(k);
    if (std::none_of(records_.begin(), records_.end(),
                     [&](const RecordEntry& r) { return r.FileName == name; }))
      break;
  }
  // The new record is built in objects of its own: until it is on disk the
  // record shown, its file name and its list entry stay exactly as they
  // were, so that a failed create leaves nothing for the next Save to write
  // into the wrong file.
  const std::string created = ZapName(k);
  const std::string createdPath = sectionFolder_ + created;
  TFileInString templateFile(prompts_);
  templateFile.LoadFromFile(*templatePath);
  if (!templateFile.Loaded) return false;  // the buffer said why
  TZapisBaziDm newRecord(prompts_);
  newRecord.Load(templateFile.Data, static_cast<std::int32_t>(templateFile.Data.size()));
  // A template with no fields has no field 1 to take the mask.
  if (newRecord.FieldCount < 1) {
    prompts_.Error(std::string(kBadTemplateMessage) + *templatePath);
    return false;
  }
  // The mask is stored as zero-terminated text, which MaskOf strips again on load.
  const RDmDbStrRec name = TextToZString(mask);
  newRecord.SetField(1, name.count, name.bytes);
  newRecord.Rebuild();
  if (!SaveThrough(templateFile, newRecord.Bytes(), createdPath)) return false;  // reported by the buffer

  // The list is rebuilt from the disk, and the new file is then selected by name, not by position.
  FormShow();
  // Load the record just written: it is the last one listed unless records
  // beyond a gap came back into the list with it.
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i].FileName == created) FilesBoxClick(static_cast<int>(i));
  return true;
}

bool SectionEditor::DeleteButClick() {
  if (!recordLoaded_ || !Guarded()) return false;
  if (prompts_.ShowDestructive(Icon::Question, std::string(kDeleteRecordQuestion), {}, Buttons::YesNo) !=
      Answer::Yes)
    return false;
  RemoveFile(sectionFolder_ + curFile_);
  // Files above the deleted one move down a number so that the next FormShow scan, which stops at
  // the first gap, still lists them.
  CloseNumberGap(sectionFolder_);
  const int index = fileIndex_;
  ClearRecordState();
  FormShow();
  if (!records_.empty()) {
    const int count = static_cast<int>(records_.size());
    // The record now at the deleted position is shown. Deleting the last one shows the new last:
    // deleting index 4 of 5 leaves 4 records and selects index 3.
    int next = index >= count ? count - 1 : index;
    FilesBoxClick(std::max(next, 0));
  }
  return true;
}

void SectionEditor::CloseNumberGap(const std::string& folder) {
  std::int64_t a = 1;
  while (IsFile(folder + ZapName(a))) ++a;
  // a is the first missing number, and each following file moves down into the gap in turn. With
  // files 1, 2, 4 and 5, files 4 and 5 become 3 and 4, and the loop stops at the next missing
  // number.
  while (IsFile(folder + ZapName(a + 1))) {
    RenameFile(folder + ZapName(a + 1), folder + ZapName(a));
    ++a;
  }
}

std::vector<RecordEntry> SectionEditor::SortEntriesByMask(const std::vector<RecordEntry>& entries) {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (const auto& e : entries) keys.push_back(Cp1251ToUtf8(e.Mask));
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The stable sort keeps masks that compare equal without case in their file order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return CompareNoCase(keys[a], keys[b]) < 0;
  });
  std::vector<RecordEntry> sorted;
  sorted.reserve(entries.size());
  for (std::size_t i : order) sorted.push_back(entries[i]);
  return sorted;
}

bool SectionEditor::SortButClick() {
  if (!record_ || records_.size() <= 1 || !Guarded()) return false;
  const std::vector<RecordEntry> sorted = SortEntriesByMask(records_);
  const std::string section = WithoutBackslash(sectionFolder_);
  const std::string old = section + "_old" + kDelim;

  // A leftover "_old" folder is emptied first so that the section folder can be renamed to it.
  if (IsFolder(old)) ClearDir(old, true);
  if (RenameFolder(section, WithoutBackslash(old)) != RenameResult::Renamed) {
    prompts_.Error("Не удалось переименовать папку " + section + ". Записи не отсортированы.");
    return false;
  }
  MakeFolders(sectionFolder_);
  bool allMoved = true;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    allMoved = RenameFile(old + sorted[i].FileName, sectionFolder_ + records_[i].FileName) && allMoved;
  // A record file that could not be moved back must not go with the old
  // folder: the folder stays, and the user is told where.
  if (allMoved)
    ClearDir(old, true);
  else
    prompts_.Error("Не все записи удалось перенести при сортировке. Оставшиеся файлы лежат в папке " +
                   old);
  FormShow();
  return allMoved;
}

bool SectionEditor::ZashablonitButClick() {
  if (!recordLoaded_ || !GenZap()) return false;
  auto path = dialogs_.NameTemplate(templateFolder_);
  if (!path) return false;
  std::string name = NamePartOf(*path);
  // The template's file name without ".zap" becomes its field 1. A name the code page cannot hold
  // is stored as its UTF-8 bytes.
  if (name.size() >= 4) name.resize(name.size() - 4);  // without ".zap"
  const RDmDbStrRec field = TextToZString(Utf8ToCp1251(name).value_or(name));
  record_->SetField(1, field.count, field.bytes);
  record_->Rebuild();
  return SaveThrough(*buffer_, record_->Bytes(), *path);
}

void SectionEditor::ActivateTable() { tableActive_ = true; }
void SectionEditor::DeActivateTable() { tableActive_ = false; }

void SectionEditor::RawButton(int row) {
  auto& raw = grid_.raw[row - 1];
  const RowSpec& rowSpec = schema_.rows[row - 1];
  const Bytes value = raw.value_or(Bytes());
  // The lever's number row expects its 4 bytes; other raw rows their own count.
  const std::size_t length = rowSpec.kind == RowKind::RawInt32 ? 4 : value.size();
  // Cancel leaves the row as it was. Loaded bytes go through SetRawField, which warns on a wrong
  // length for the number row.
  if (auto loaded = dialogs_.EditRawValue(value, length)) SetRawField(row, std::move(*loaded));
}

void SectionEditor::ValuesEdEditButtonClick() {
  // The whole grid must pass its checks before any dialog opens. currentRow_ names the row acted
  // on.
  if (!recordLoaded_ || !GenZap()) return;
  const int row = currentRow_;
  if (row < 1 || row > RowCount() || !schema_.rows[row - 1].button) return;
  const RowSpec& rowSpec = schema_.rows[row - 1];
  switch (rowSpec.kind) {
    case RowKind::Raw:
    case RowKind::RawInt32:
      RawButton(row);
      break;
    case RowKind::Choice: {
      const std::string& cell = grid_.cells[row - 1];
      std::string chosen =
          dialogs_.ChooseValue(std::string(rowSpec.list), ChooserIndex(rowSpec.list, cell));
      // kChooseCancelled marks Cancel, and a choice equal to the cell is not recorded. SetCell
      // followed by FinishCellEdit reports the choice as one change right away.
      if (chosen != kChooseCancelled && chosen != cell) {
        SetCell(row, std::move(chosen));
        FinishCellEdit();
      }
      break;
    }
    case RowKind::SoundList:
      if (auto edited = dialogs_.EditSoundList(grid_.raw[row - 1].value_or(Bytes())))
        SetRawField(row, std::move(*edited));
      break;
    default:
      break;
  }
}

}  // namespace didevu
