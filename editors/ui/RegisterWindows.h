// The section editors' entry in the main window: a factory for every
// editor window class whose section has a schema. A window class without
// one gets no factory, so its menu item stays disabled until the schema is
// written and named in the schema table.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/ToolWindows.h"

namespace didevu {

class EditorDialogs;

void RegisterEditorsWindows(ToolWindows& tools, AppContext& context);

// The same with the dialogs given (the program makes them on first use);
// the windows say what their buttons did through showStatus.
void RegisterEditorsWindows(ToolWindows& tools, Settings& settings, Prompts& prompts,
                            std::shared_ptr<EditorDialogs> dialogs,
                            std::function<void(const std::string&)> showStatus = {});

}  // namespace didevu
