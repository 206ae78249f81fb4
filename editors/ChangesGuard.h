// The question an editor asks before its unsaved edits would be dropped,
// and the title marker that shows there are some. The section editor and
// the sound list editor both go through it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Prompts.h"

namespace didevu {

// Asked before edits would be dropped (Yes/No/Cancel).
inline constexpr std::string_view kRecordChangedQuestion = "Запись изменена. Сохранить изменения?";

// Whether the edits may be left behind: without edits nothing is asked;
// otherwise Yes runs save (a refused save keeps the user where they were:
// false), No runs discard, Cancel keeps everything as it is.
inline bool MayDropChanges(Prompts& prompts, bool modified, const std::function<bool()>& save,
                           const std::function<void()>& discard) {
  if (!modified) return true;
  switch (prompts.Show(Icon::Question, std::string(kRecordChangedQuestion), {}, Buttons::YesNoCancel)) {
    case Answer::Yes:
      return save();
    case Answer::No:
      discard();
      return true;
    default:
      return false;
  }
}

// A window's title, led by "*" while it holds unsaved edits.
inline std::string MarkedTitle(std::string_view caption, bool modified) {
  return (modified ? "*" : "") + std::string(caption);
}

}  // namespace didevu
