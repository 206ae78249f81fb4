/*
 * Implements the command line's side of prompting and progress. Show sorts each message into one
 * of three paths. Plain or information messages with an Ok button are held. Warnings and errors
 * are printed at once. Questions are answered from assumeYes. The errors and questionsRefused
 * counters are read by RunCli after the command has run. ConsoleProgress redraws one line of
 * stderr in place, using CR and an erase-line escape, and only when descriptor 2 is a terminal.
 */
#include "cli/ConsolePrompts.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <io.h>
// Lets the same isatty call compile on both platforms.
#define isatty _isatty
#else
#include <unistd.h>
#endif

namespace didevu::cli {

// Messages break their lines with a bare CR, as message boxes take them; on
// a terminal a CR would overwrite the line, so each break starts a new,
// indented line instead.
void ConsolePrompts::Print(const char* word, const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    // A CR LF pair counts as one break, and a break at the very end adds nothing. For example,
    // "a\r\nb\r" prints "a", then "  b".
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (i + 1 < text.size()) out += "\n  ";
  }
  std::cerr << word << ": " << out << '\n';
}

void ConsolePrompts::Finish(bool failed) {
  if (!held_) return;
  Print(failed ? "error" : "information", *held_);
  if (failed) ++errors;
  held_.reset();
}

Answer ConsolePrompts::Show(Icon icon, const std::string& text, const std::string& caption,
                            Buttons buttons) {
  (void)caption;
  // A message still held when a new one arrives is printed as information, since the command kept
  // going.
  Finish(false);  // the command went on after the held message
  const bool question = buttons != Buttons::Ok;
  if (!question && (icon == Icon::None || icon == Icon::Information)) {
    held_ = text;
    return Answer::Ok;
  }
  const char* word = "question";
  if (!question) word = icon == Icon::Error ? "error" : "warning";
  Print(word, text);
  if (icon == Icon::Error && !question) ++errors;
  if (!question) return Answer::Ok;
  if (assumeYes) {
    std::cerr << "  answered Yes (--yes)\n";
    // OkCancel questions get Ok, and the other kinds get Yes.
    return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
  }
  ++questionsRefused;
  std::cerr << "  not answered: run again with --yes to answer Yes\n";
  // A refused YesNo question gets No, and the others get Cancel.
  return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

ConsoleProgress::ConsoleProgress() : terminal_(isatty(2) != 0) {}

void ConsoleProgress::ProgressBegin() {
  max_ = position_ = 0;
  lastPercent_ = -1;
}
void ConsoleProgress::ProgressTitle(const std::string& text) { title_ = text; }
void ConsoleProgress::ProgressStep(const std::string& text) {
  step_ = text;
  lastPercent_ = -1;
  Draw(true);
}
void ConsoleProgress::ProgressMax(std::int64_t max) { max_ = max; }
void ConsoleProgress::ProgressPosition(std::int64_t position) {
  position_ = position;
  Draw(false);
}
void ConsoleProgress::ProgressEnd() {
  // Clears the bar's line only if something was drawn, so a run without a terminal prints nothing
  // here.
  if (terminal_ && drawn_) std::fputs("\r\033[K", stderr);
  drawn_ = false;
}

void ConsoleProgress::Draw(bool force) {
  if (!terminal_) return;
  // For example, position 37 of max 200 gives 18%, which draws 18 * 30 / 100 = 5 '#' characters. A
  // max of 0 shows 0%, and overshoot is capped at 100.
  int percent = max_ > 0 ? static_cast<int>(position_ * 100 / max_) : 0;
  if (percent > 100) percent = 100;
  if (!force && percent == lastPercent_) return;  // redraw only when it shows
  lastPercent_ = percent;
  const int width = 30;
  std::string bar(static_cast<std::size_t>(percent * width / 100), '#');
  bar.resize(width, '.');
  std::fprintf(stderr, "\r\033[K[%s] %3d%% %s", bar.c_str(), percent, step_.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace didevu::cli
