// Prompts for the command line: messages go to stderr as "error: ...",
// "warning: ...", "information: ..."; a question is answered Yes only when
// the user allowed it with --yes, otherwise it is printed and answered No,
// and the command stops with status 1. A message without an error icon
// after which the command fails is labelled "error:": it is held until the
// next message or the end of the command, when Finish says how it ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Progress.h"
#include "core/Prompts.h"

namespace didevu::cli {

class ConsolePrompts : public Prompts {
 public:
  bool assumeYes = false;
  int errors = 0;
  int questionsRefused = 0;

  ~ConsolePrompts() override { Finish(false); }

  Answer Show(Icon icon, const std::string& text, const std::string& caption,
              Buttons buttons) override;
  // The command ended; failed: with a non-zero status. Prints a held message.
  void Finish(bool failed);
  void Beep() override {}
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }

 private:
  void Print(const char* word, const std::string& text);
  std::optional<std::string> held_;
};

// A progress bar on stderr, drawn only when stderr is a terminal.
class ConsoleProgress : public ProgressObserver {
 public:
  ConsoleProgress();
  void ProgressBegin() override;
  void ProgressTitle(const std::string& text) override;
  void ProgressStep(const std::string& text) override;
  void ProgressMax(std::int64_t max) override;
  void ProgressPosition(std::int64_t position) override;
  void ProgressEnd() override;

 private:
  void Draw(bool force);
  bool terminal_;
  std::string title_, step_;
  std::int64_t max_ = 0, position_ = 0;
  int lastPercent_ = -1;
  bool drawn_ = false;
};

}  // namespace didevu::cli
