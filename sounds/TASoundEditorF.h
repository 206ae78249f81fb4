// The logic of the sound list editor: one sound list field decoded into
// sounds, browsed by Code and by position and Text, edited one sound at a
// time in a four-row grid (File, Unknown1, Text, Code), reordered, filled
// from sound templates, and encoded back on OK.
//
// TASoundEditorForm (sounds/ui/) owns one and only shows its state: the two
// lists MaskiBoxItems() / FilesBoxItems() with the one selection
// ItemIndex(), the grid's Value(row), and the button states; clicks call the
// *ButClick operations and typing calls SetValue. Messages go through
// Prompts, the text question and the template dialogs through
// EditorDialogs. Texts handed to and from the widget are UTF-8; sounds hold
// CP1251 bytes as the record does.
//
// Modified() while the list differs from the one loaded or the grid from
// the current sound as stored; Title() is the caption with a leading "*"
// then. With GuardChanges on (the dialog sets it), picking another sound,
// Create and the moves first ask whether to remember the edited sound, and
// MayClose() asks before the dialog is left without OK.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Prompts.h"
#include "editors/EditorDialogs.h"
#include "sounds/SoundList.h"

namespace didevu {

inline constexpr std::string_view kSoundEditorCaption = "Список звуков...";
inline constexpr std::string_view kNoResult = "NIL";
inline constexpr std::array<std::string_view, 4> kSoundRowNames{"File", "Unknown1", "Text", "Code"};
inline constexpr std::string_view kNewCodePrompt = "Введите значение поля Code для новой записи:";
inline constexpr std::string_view kSwapPrompt = "С каким элементом поменять выбранный элемент?";
inline constexpr std::string_view kSoundDeleteQuestion = "Уверены???";
inline constexpr std::string_view kSoundDeleteCaption = "Типа вопрос...";
inline constexpr std::string_view kNotSavedCaption = "ВНИМАНИЕ!!!";
inline constexpr std::string_view kNotSavedOkQuestion =
    "Открытый сейчас элемент не был сохранен из-за ошибки. Всеравно продолжить?";
inline constexpr std::string_view kNotSavedTemplateQuestion =
    "Открытый сейчас элемент не был сохранен из-за ошибки. Всеравно продолжить? (будет "
    "использован последний сохраненный вариант)";
inline constexpr std::string_view kNotANumberCaption = "Не пишите бред!";
inline constexpr std::string_view kNotANumberMessage =
    "Вы должны ввести целочисленное число, \"буковки\" не требуются ;)";
inline constexpr std::string_view kErrorCaption = "Ошибка";

// The folder of the sound templates: program folder + "shablons\ASounds\".
std::string SoundTemplateFolder(const std::string& programFolder);

// Why a sound cannot be stored, or nothing: Unknown1 must be an integer
// text within 32 bits, and the texts must fit the record's code page. The
// 1-based grid row at fault goes to *row. Texts are UTF-8.
struct SoundProblem {
  int row = 0;
  std::string message;
};
std::optional<SoundProblem> CheckSoundValues(const std::array<std::string, 4>& values,
                                             ASoundRec* sound);

class TASoundEditorF {
 public:
  TASoundEditorF(std::string programFolder, Prompts& prompts, EditorDialogs& dialogs)
      : programFolder_(std::move(programFolder)), prompts_(prompts), dialogs_(dialogs) {}

  // EditSoundList hands the field's content over before showing.
  void SetInput(Bytes input) { input_ = std::move(input); }

  // ----- events -----
  void FormShow();
  void MaskiBoxClick(int index);  // 0-based list index
  void FilesBoxClick(int index);
  void LoadMZ();
  bool SaveMZ();
  void SaveButClick();
  void CreateButClick();
  void DeleteButClick();
  void UpButClick();
  void DownButClick();
  void ToNumerButClick();
  void ZashablonitButClick();
  bool OkButClick();  // true: the dialog closes
  void CacelButClick() { result_ = false; }
  // Closing other than by OK: Yes keeps the list as OK does (a refused
  // sound keeps the dialog open: false), No drops it, Cancel stays.
  bool MayClose();
  // The result: the list encoded afresh after OK, otherwise "NIL".
  Bytes FormClose() const;

  // ----- state for the widget -----
  const std::vector<ASoundRec>& Sounds() const { return sounds_; }
  int Count() const { return static_cast<int>(sounds_.size()); }
  int Current() const { return current_; }  // 1-based; 0: none
  bool SoundLoaded() const { return loaded_; }
  bool Modified() const;
  std::string Title() const;
  bool GuardChanges = false;
  bool ResultFlag() const { return result_; }
  const std::vector<std::string>& MaskiBoxItems() const { return maskiItems_; }
  const std::vector<std::string>& FilesBoxItems() const { return filesItems_; }
  int ItemIndex() const { return current_ - 1; }  // the selection of both lists; -1: none

  const std::string& Value(int row) const { return values_[row - 1]; }  // rows 1..4
  void SetValue(int row, std::string utf8);
  int SelectedRow() const { return selectedRow_; }  // the value cell a check selected; 0: none

  bool SaveEnabled() const { return loaded_; }
  bool DeleteEnabled() const { return loaded_; }
  bool ZashablonitEnabled() const { return loaded_; }
  bool ToNumerEnabled() const { return loaded_; }
  bool UpEnabled() const { return loaded_ && current_ > 1; }
  bool DownEnabled() const { return loaded_ && current_ < Count(); }

 private:
  void RebuildLists();
  void RefreshEntry(int position);
  void Select(int position);  // selects in both lists and loads; 0 clears
  void SwapWith(int position);
  bool AskCode(std::string& code);
  bool AppendFromTemplate(const std::string& code);
  std::array<std::string, 4> StoredValues() const;  // the current sound's, as the grid shows them
  bool SoundEdited() const { return loaded_ && values_ != StoredValues(); }
  // The guard before an operation that reloads the grid (on when asked for).
  bool MayLeaveSound();

  std::string programFolder_;
  Prompts& prompts_;
  EditorDialogs& dialogs_;

  Bytes input_;
  std::vector<ASoundRec> sounds_;
  std::vector<ASoundRec> loadedSounds_;
  std::vector<std::string> maskiItems_, filesItems_;
  std::array<std::string, 4> values_;
  int current_ = 0;
  int selectedRow_ = 0;
  bool loaded_ = false;
  bool result_ = false;
};

}  // namespace didevu
