// Talking to the Wine server of a prefix. While a wineserver runs for a
// prefix it holds the prefix's registry in memory and writes it back to the
// registry files now and then and when it ends, over any change made to the
// files meanwhile; so a change has to go through Wine itself then.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace didevu {

// Whether a wineserver serves the prefix at this moment: the server's lock
// in its folder for the prefix is held. Always false on Windows.
bool WineServerRuns(const std::string& prefixFolder);

// Runs `wine <arguments>` in the prefix and waits for it. Its output is
// thrown away and Wine kept quiet; arguments are passed as UTF-8. The exit
// code, or nothing when wine could not be started.
std::optional<int> RunWineTool(const std::string& prefixFolder, const std::vector<std::string>& arguments);

}  // namespace didevu
