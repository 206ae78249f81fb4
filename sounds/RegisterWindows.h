// The sound list editor's entry in the program: its dialog, made on first
// use and kept for the run, behind the section editors' EditSoundList.
#pragma once

#include "app/AppContext.h"
#include "app/ToolWindows.h"

namespace didevu {

void RegisterSoundsWindows(ToolWindows& tools, AppContext& context);

}  // namespace didevu
