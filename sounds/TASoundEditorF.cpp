/*
 * Holds the sound list editor's logic, apart from any widget. FormShow decodes the input into
 * sounds_ and keeps a copy in loadedSounds_ so that Modified can compare against it. The grid
 * edits values_, a UTF-8 copy of one sound. SaveMZ checks values_ through CheckSoundValues and
 * writes it into sounds_ only when every row passes. Each change to the list rebuilds or refreshes
 * the two display lists and then reselects through Select, which keeps current_, loaded_ and
 * values_ in step. FormClose encodes sounds_ only after result_ has been set.
 */
#include "sounds/TASoundEditorF.h"

#include <algorithm>
#include <utility>

#include "core/Cp1251.h"
#include "editors/ChangesGuard.h"
#include "editors/RowKinds.h"
#include "editors/SectionEditor.h"  // kNewMaskTakenMessage
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {

std::string SoundTemplateFolder(const std::string& programFolder) {
  return WithBackslash(programFolder) + "shablons" + kDelim + "ASounds" + kDelim;
}

// Unknown1 is checked before any text, so a bad row 2 is reported even when row 1 also fails.
// *sound is written only when all four rows pass.
std::optional<SoundProblem> CheckSoundValues(const std::array<std::string, 4>& values,
                                             ASoundRec* sound) {
  // IsIntText also refuses a number outside the signed 32-bit range.
  const auto unknown1 = TextToInt(values[1]);
  if (!unknown1) return SoundProblem{2, std::string(kGenericMessage)};
  std::array<std::string, 4> texts;
  // These are grid rows 1, 3 and 4 (File, Text, Code), stored at index row-1. Row 2 is Unknown1.
  for (int row : {1, 3, 4}) {
    auto bytes = Utf8ToCp1251(values[row - 1]);
    // A zero byte would end the text early when the list is read back.
    if (!bytes || bytes->find('\0') != std::string::npos)
      return SoundProblem{row, std::string(kCodePageMessage)};
    texts[row - 1] = std::move(*bytes);
  }
  if (sound) *sound = {std::move(texts[0]), *unknown1, std::move(texts[2]), std::move(texts[3])};
  return std::nullopt;
}

void TASoundEditorF::FormShow() {
  result_ = false;
  values_ = {};
  selectedRow_ = 0;
  // loadedSounds_ is the baseline for Modified(). Any later difference from it, including a pure
  // reorder, counts as a change.
  sounds_ = DecodeSoundList(input_);
  loadedSounds_ = sounds_;
  RebuildLists();
  current_ = 0;
  loaded_ = false;
  if (!sounds_.empty()) Select(1);
}

void TASoundEditorF::RebuildLists() {
  maskiItems_.clear();
  filesItems_.clear();
  maskiItems_.reserve(sounds_.size());
  filesItems_.reserve(sounds_.size());
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    maskiItems_.push_back(Cp1251ToUtf8(sounds_[i].Code));
    // The entry joins the 1-based position and the text with three spaces, for example "3   some
    // text". A move therefore renumbers entries, and that needs a full rebuild.
    filesItems_.push_back(IntText(static_cast<std::int64_t>(i + 1)) + "   " +
                          Cp1251ToUtf8(sounds_[i].Text));
  }
}

// Refreshes only the entry at 1-based position after one sound was stored. The order and count
// must be unchanged.
void TASoundEditorF::RefreshEntry(int position) {
  const ASoundRec& sound = sounds_[position - 1];
  maskiItems_[position - 1] = Cp1251ToUtf8(sound.Code);
  filesItems_[position - 1] = IntText(position) + "   " + Cp1251ToUtf8(sound.Text);
}

void TASoundEditorF::MaskiBoxClick(int index) {
  if (index < 0 || index >= Count()) return;
  // Picking the sound already shown asks nothing and reloads its stored values into the grid.
  if (index + 1 != current_ && !MayLeaveSound()) return;
  current_ = index + 1;
  LoadMZ();
}

void TASoundEditorF::FilesBoxClick(int index) { MaskiBoxClick(index); }

void TASoundEditorF::Select(int position) {
  // When the position is out of range (0, or any position on an empty list), nothing is selected,
  // the grid is blanked and every edit button is disabled.
  if (position < 1 || position > Count()) {
    current_ = 0;
    loaded_ = false;
    values_ = {};
    return;
  }
  current_ = position;
  LoadMZ();
}

std::array<std::string, 4> TASoundEditorF::StoredValues() const {
  if (current_ < 1 || current_ > Count()) return {};
  const ASoundRec& sound = sounds_[current_ - 1];
  return {Cp1251ToUtf8(sound.File), IntText(sound.Unknown1), Cp1251ToUtf8(sound.Text),
          Cp1251ToUtf8(sound.Code)};
}

// selectedRow_ is reset so that a cell chosen by an earlier failed check is not selected again.
void TASoundEditorF::LoadMZ() {
  if (current_ < 1 || current_ > Count()) return;
  values_ = StoredValues();
  selectedRow_ = 0;
  loaded_ = true;
}

bool TASoundEditorF::Modified() const { return sounds_ != loadedSounds_ || SoundEdited(); }

std::string TASoundEditorF::Title() const { return MarkedTitle(kSoundEditorCaption, Modified()); }

bool TASoundEditorF::MayLeaveSound() {
  if (!GuardChanges) return true;
  // The first callback stores the grid and updates the entry's list texts. It returns false when
  // the check refuses the values. The second callback throws the edits away by reloading the
  // stored values.
  return MayDropChanges(
      prompts_, SoundEdited(),
      [this] {
        if (!SaveMZ()) return false;
        RefreshEntry(current_);
        return true;
      },
      [this] { LoadMZ(); });
}

bool TASoundEditorF::MayClose() {
  if (result_) return true;  // OK was pressed
  return MayDropChanges(
      prompts_, Modified(),
      [this] {
        // When no sound is loaded, there is no grid to store, and only the list is kept.
        if (loaded_ && !SaveMZ()) return false;
        result_ = true;
        return true;
      },
      [this] { result_ = false; });
}

void TASoundEditorF::SetValue(int row, std::string utf8) {
  if (row >= 1 && row <= 4) values_[row - 1] = std::move(utf8);
}

bool TASoundEditorF::SaveMZ() {
  if (current_ < 1 || current_ > Count()) return false;
  // On failure the record is left as it was, and selectedRow_ points the widget at the 1-based row
  // at fault.
  if (auto problem = CheckSoundValues(values_, &sounds_[current_ - 1])) {
    selectedRow_ = problem->row;
    prompts_.Beep();
    prompts_.Error(problem->message, std::string(kErrorCaption));
    return false;
  }
  return true;
}

void TASoundEditorF::SaveButClick() {
  if (!loaded_ || !SaveMZ()) return;
  RefreshEntry(current_);
}

bool TASoundEditorF::AskCode(std::string& code) {
  std::string last;  // a refused code comes back for correcting
  for (;;) {
    auto typed = dialogs_.AskText(std::string(kNewCodePrompt), last);
    if (!typed) return false;
    // A refused code is offered again as the default text. Cancelling at any round gives false.
    last = *typed;
    auto bytes = Utf8ToCp1251(*typed);
    if (!bytes) {
      prompts_.Error(std::string(kCodePageMessage));
      continue;
    }
    // Codes are compared as exact CP1251 bytes, so the new code must differ from every existing
    // one.
    const bool taken = std::any_of(sounds_.begin(), sounds_.end(),
                                   [&](const ASoundRec& s) { return s.Code == *bytes; });
    if (taken) {
      prompts_.Error(std::string(kNewMaskTakenMessage));
      continue;
    }
    code = std::move(*bytes);
    return true;
  }
}

bool TASoundEditorF::AppendFromTemplate(const std::string& code) {
  auto path = dialogs_.ChooseTemplate(SoundTemplateFolder(programFolder_));
  if (!path) return false;
  TTextFileInString file(prompts_);
  if (!file.LoadFromFile(*path)) return false;
  // A template is three lines: File, Unknown1, Text. Code is never read from it; it is the code
  // the user was just asked for.
  file.Position = 1;
  ASoundRec sound;
  sound.File = TextBeforeZero(file.ReadLine());
  const std::string number = file.ReadLine();
  sound.Text = TextBeforeZero(file.ReadLine());
  // A template that does not hold a number where Unknown1 belongs would
  // store garbage; it is refused instead.
  const auto unknown1 = TextToInt(number);
  if (!unknown1) {
    prompts_.Error("Шаблон звука " + *path +
                       " испорчен: во второй строке должно быть целое число от -2147483648 до "
                       "2147483647 (Unknown1), а там \"" +
                       Cp1251ToUtf8(number) + "\".",
                   std::string(kErrorCaption));
    return false;
  }
  sound.Unknown1 = *unknown1;
  sound.Code = code;
  sounds_.push_back(std::move(sound));
  return true;
}

void TASoundEditorF::CreateButClick() {
  std::string code;
  // The order matters. The current sound is settled first, and the list changes only after both a
  // code and a readable template are obtained.
  if (!MayLeaveSound() || !AskCode(code) || !AppendFromTemplate(code)) return;
  RebuildLists();
  Select(Count());
}

void TASoundEditorF::DeleteButClick() {
  if (!loaded_) return;
  if (prompts_.ShowDestructive(Icon::Question, std::string(kSoundDeleteQuestion),
                    std::string(kSoundDeleteCaption), Buttons::YesNo) != Answer::Yes)
    return;
  const int removed = current_;
  sounds_.erase(sounds_.begin() + (removed - 1));
  RebuildLists();
  // The selection moves to the previous sound, or to the first when the first was removed. For
  // example, removing 3 of 5 selects 2, and removing 1 selects the new 1. When the list becomes
  // empty, Select(1) is out of range and clears.
  Select(std::max(removed - 1, 1));
}

// Both current_ and position must be 1..Count(). The selection follows the moved sound to its new
// place.
void TASoundEditorF::SwapWith(int position) {
  std::swap(sounds_[current_ - 1], sounds_[position - 1]);
  RebuildLists();
  Select(position);
}

void TASoundEditorF::UpButClick() {
  if (UpEnabled() && MayLeaveSound()) SwapWith(current_ - 1);
}

void TASoundEditorF::DownButClick() {
  if (DownEnabled() && MayLeaveSound()) SwapWith(current_ + 1);
}

void TASoundEditorF::ToNumerButClick() {
  if (!loaded_ || !MayLeaveSound()) return;
  for (;;) {
    auto typed = dialogs_.AskText(std::string(kSwapPrompt));
    if (!typed) return;
    const auto number = TextToInt(*typed);
    if (!number) {
      prompts_.Error(std::string(kNotANumberMessage), std::string(kNotANumberCaption));
      continue;
    }
    // For example, with 5 sounds and current 2, only 1, 3, 4 and 5 are accepted. Anything else
    // asks again until a valid number or a cancel.
    if (*number < 1 || *number > Count() || *number == current_) {
      prompts_.Error("Число должно быть в пределах от 1 до " + IntText(Count()) +
                         ", и не должно быть равно " + IntText(current_) + ".",
                     "Ошибка!");
      continue;
    }
    SwapWith(*number);
    return;
  }
}

void TASoundEditorF::ZashablonitButClick() {
  if (!loaded_) return;
  // When the check fails and the user goes on, the template is written from the record as last
  // stored, not from the grid.
  if (SaveMZ()) {
    // The lists show what is stored, as after remembering.
    RefreshEntry(current_);
  } else if (prompts_.Show(Icon::Warning, std::string(kNotSavedTemplateQuestion),
                           std::string(kNotSavedCaption), Buttons::YesNo) != Answer::Yes) {
    return;
  }
  const std::string text = SoundTemplateText(sounds_[current_ - 1]);
  const std::string folder = SoundTemplateFolder(programFolder_);
  auto path = dialogs_.NameTemplate(folder);
  if (!path) return;
  MakeFolders(FileDirOf(*path));
  TFileInString file(prompts_);
  file.Data = text;
  file.Loaded = true;
  file.SaveToFile(*path);
}

bool TASoundEditorF::OkButClick() {
  // A refused sound with the answer No keeps the dialog open. With Yes, the list is kept without
  // that sound's edits.
  if (loaded_ && !SaveMZ() &&
      prompts_.Show(Icon::Warning, std::string(kNotSavedOkQuestion), std::string(kNotSavedCaption),
                    Buttons::YesNo) != Answer::Yes)
    return false;
  result_ = true;
  return true;
}

Bytes TASoundEditorF::FormClose() const {
  return result_ ? EncodeSoundList(sounds_) : Bytes(kNoResult);
}

}  // namespace didevu
