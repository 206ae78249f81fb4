// The whole-tree check and changes windows for the program's main().
#pragma once

#include "app/AppContext.h"
#include "app/ToolWindows.h"

namespace didevu {

void RegisterReviewWindows(ToolWindows& tools, AppContext& context);

}  // namespace didevu
