// Prompts for tests and scripted runs: answers come from a queue, and
// everything shown is kept in a log that a test can compare exactly.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/Prompts.h"

namespace didevu {

class ScriptedPrompts : public Prompts {
 public:
  struct Shown {
    Icon icon;
    std::string text;
    std::string caption;
    Buttons buttons;
    std::string detail = {};  // the explaining line of ShowDetailed
    bool operator==(const Shown&) const = default;
  };

  // Answers handed out in order. When the queue is empty a question is
  // answered with its first button (Yes for Yes/No, OK for OK).
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> chosenPaths;  // for the choosers

  std::vector<Shown> shown;
  int beeps = 0;
  std::vector<std::string> chooserTitles;

  Answer Show(Icon icon, const std::string& text, const std::string& caption,
              Buttons buttons) override {
    shown.push_back({icon, text, caption, buttons, std::exchange(detail_, {})});
    if (!answers.empty()) {
      Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
  }
  // Goes through Show, so that a test's own Show sees detailed boxes too.
  Answer ShowDetailed(Icon icon, const std::string& text, const std::string& detail,
                      const std::string& caption, Buttons buttons) override {
    detail_ = detail;
    return Show(icon, text, caption, buttons);
  }
  void Beep() override { ++beeps; }
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string&) override {
    return NextPath(title);
  }
  std::optional<std::string> OpenFile(const std::string& title, const std::string&,
                                      const std::string&) override {
    return NextPath(title);
  }
  std::optional<std::string> SaveFile(const std::string& title, const std::string&,
                                      const std::string&) override {
    return NextPath(title);
  }

  // The texts shown, in order; handy for EXPECT_THAT(..., ElementsAre(...)).
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& s : shown) t.push_back(s.text);
    return t;
  }
  void Reset() {
    shown.clear();
    beeps = 0;
    chooserTitles.clear();
  }

 private:
  std::string detail_;
  std::optional<std::string> NextPath(const std::string& title) {
    chooserTitles.push_back(title);
    if (chosenPaths.empty()) return std::nullopt;
    auto p = chosenPaths.front();
    chosenPaths.pop_front();
    return p;
  }
};

}  // namespace didevu
