// The source manager window for the program's main().
#pragma once

#include "app/AppContext.h"
#include "app/ToolWindows.h"

namespace didevu {

void RegisterSourcesWindows(ToolWindows& tools, AppContext& context);

}  // namespace didevu
