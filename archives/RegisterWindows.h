// The archives module's windows for the program's main(): the resource
// archives window, and the archive tool with its status window, which the
// source manager and the text editor use as well.
#pragma once

#include "app/AppContext.h"
#include "app/ToolWindows.h"
#include "archives/ArchiveTool.h"

namespace didevu {

void RegisterArchivesWindows(ToolWindows& tools, AppContext& context);

// The one archive tool of the run, showing TResbuildF while the tool works.
// Made on first use; needs the QApplication.
ArchiveTool& GuiArchiveTool(AppContext& context);

}  // namespace didevu
