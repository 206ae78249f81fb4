// The text editor's entry in the main window: the factory of TTextEdF.
#pragma once

#include "app/AppContext.h"
#include "app/ToolWindows.h"

namespace didevu {

void RegisterTextsWindows(ToolWindows& tools, AppContext& context);

}  // namespace didevu
