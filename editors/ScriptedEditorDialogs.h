// EditorDialogs for tests and the command line: every dialog's answer comes
// from a queue, and each dialog runs its real logic class on that answer,
// so the overwrite and delete questions, the length warning and the saving
// of DefalDir happen exactly as behind the real dialogs. An empty queue
// answers Cancel. Everything asked is logged.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editors/EditorDialogs.h"
#include "editors/SmallDialogs.h"
#include "editors/Templates.h"

namespace didevu {

class ScriptedEditorDialogs : public EditorDialogs {
 public:
  ScriptedEditorDialogs(Settings& settings, Prompts& prompts)
      : prompts_(prompts), rawAsker_(settings, prompts) {}

  // TAskFnForm: the typed texts; nullopt or an empty queue is Cancel.
  std::deque<std::optional<std::string>> texts;
  // TShablonimF: each entry is a name typed before pressing OK; while the
  // dialog stays open (overwrite refused, bad name) the next entry is typed.
  // nullopt or an empty queue is Cancel.
  std::deque<std::optional<std::string>> templateNames;
  // TCheckShablF: the name of the template clicked before OK.
  std::deque<std::optional<std::string>> templateChoices;
  // TUncAskF: Save or Load then OK, or Cancel; the file comes from the
  // prompts' chosenPaths. A refused file keeps the dialog open: the next
  // action is taken.
  enum class RawAction { Save, Load, Cancel };
  std::deque<RawAction> rawActions;
  // TValueSelectorF: a line index to pick, or a text to type, then OK;
  // nullopt is Cancel.
  struct Selection {
    int pick = -1;
    std::string typed;
  };
  std::deque<std::optional<Selection>> selections;
  // The sound list editor's results; nullopt is Cancel.
  std::deque<std::optional<Bytes>> soundLists;

  // What was asked.
  std::vector<std::string> askedPrompts;
  std::vector<std::string> askedTexts;  // what the text box held when it opened
  std::vector<std::string> templateFolders;
  struct RawCall {
    Bytes value;
    std::size_t length;
  };
  std::vector<RawCall> rawCalls;
  struct ChooseCall {
    std::string items;
    int index;
  };
  std::vector<ChooseCall> chooseCalls;
  std::vector<Bytes> soundListCalls;

  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial = {}) override {
    askedPrompts.push_back(prompt);
    askedTexts.push_back(initial);
    asker_.Show(prompt, initial);
    auto text = Next(texts);
    if (!text || !*text) return std::nullopt;
    asker_.SetText(**text);
    if (!asker_.OkClick()) return std::nullopt;
    return asker_.Answer();
  }

  std::optional<std::string> NameTemplate(const std::string& shabFolder) override {
    templateFolders.push_back(shabFolder);
    state_.ShabFolder = shabFolder;
    TemplateNamer namer(state_, prompts_);
    namer.Show();
    for (;;) {
      auto name = Next(templateNames);
      if (!name || !*name) return std::nullopt;
      namer.SetName(**name);
      if (namer.OkClick()) return state_.ShabPath;
    }
  }

  std::optional<std::string> ChooseTemplate(const std::string& shabFolder) override {
    templateFolders.push_back(shabFolder);
    state_.ShabFolder = shabFolder;
    TemplateChooser chooser(state_);
    chooser.Show();
    auto name = Next(templateChoices);
    if (!name || !*name) return std::nullopt;
    const auto& items = chooser.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i] == **name) chooser.ClickItem(static_cast<int>(i));
    if (!chooser.OkClick()) return std::nullopt;
    return state_.ShabPath;
  }

  std::optional<Bytes> EditRawValue(const Bytes& value, std::size_t length) override {
    rawCalls.push_back({value, length});
    rawAsker_.SetValue(value, length);
    for (;;) {
      auto action = Next(rawActions);
      if (!action || *action == RawAction::Cancel) return std::nullopt;
      rawAsker_.SetSaveMode(*action == RawAction::Save);
      if (rawAsker_.OkClick()) {
        if (rawAsker_.SaveMode() || !rawAsker_.Loaded()) return std::nullopt;
        return rawAsker_.Value();
      }
    }
  }

  std::string ChooseValue(const std::string& items, int index) override {
    chooseCalls.push_back({items, index});
    selector_.Show(items, index);
    auto selection = Next(selections);
    if (!selection || !*selection) return std::string(kChooseCancelled);
    if ((*selection)->pick >= 0)
      selector_.SelectItem((*selection)->pick);
    else
      selector_.SetText((*selection)->typed);
    return selector_.OkClick();
  }

  std::optional<Bytes> EditSoundList(const Bytes& bytes) override {
    soundListCalls.push_back(bytes);
    auto result = Next(soundLists);
    if (!result) return std::nullopt;
    return *result;
  }

  RawValueAsker& RawAsker() { return rawAsker_; }
  const ValueSelector& Selector() const { return selector_; }

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }

  Prompts& prompts_;
  TemplateDialogState state_;
  TextAsker asker_;
  RawValueAsker rawAsker_;
  ValueSelector selector_;
};

}  // namespace didevu
