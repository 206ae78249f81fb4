// Where windows go and how large they open: the main window's stored place
// fitted to the screen, the opening size of a window that shows a grid of
// rows, and the places of the other window classes, remembered in a layout
// file of their own beside DiDevu.ini (whose keys stay as they are).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Prompts.h"

namespace didevu {

struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const WindowRect&) const = default;
};

// The place shrunk to at most the available size and moved so that it lies
// wholly inside the available area. A place that fits is kept as it is.
WindowRect FitToScreen(WindowRect place, const WindowRect& available);

// What a window showing a name/value grid is made of, in pixels.
struct GridWindowMetrics {
  int rowCount = 0;
  int rowHeight = 0;
  // Everything above and below the rows: the frame, the lists, the
  // grid's header and border, the buttons.
  int chromeHeight = 0;
  int nameColumnWidth = 0;   // fits the longest grid name
  int valueColumnWidth = 0;  // the least the values get
  int chromeWidth = 0;       // the frame and the grid's border
  int minWidth = 0;          // what the buttons and lists need side by side
};

struct WindowSize {
  int width = 0;
  int height = 0;

  bool operator==(const WindowSize&) const = default;
};

// Large enough to show every row and both columns, but never beyond the
// workspace (a workspace of no size bounds nothing).
WindowSize GridWindowSize(const GridWindowMetrics& metrics, WindowSize workspace);

// A compact row: the font's line spacing and a little room for a cell
// editor's frame, in place of the style's taller default.
int CompactRowHeight(int fontLineSpacing);

// The layout file: one section per window class, its Left, Top, Width and
// Height. Each read takes the file afresh and each change loads, writes
// and saves it, as the settings file is kept, so that several windows and
// runs never undo each other's entries. A layout that cannot be read or
// written costs only the remembered places, so it says nothing to the user.
class WindowLayout {
 public:
  explicit WindowLayout(std::string path) : path_(std::move(path)) {}
  // DiDevuLayout.ini in the program folder (ending in a delimiter).
  static std::string PathIn(const std::string& programFolder);

  const std::string& Path() const { return path_; }
  // The class's remembered place; none when it has none or a broken one.
  std::optional<WindowRect> Place(std::string_view windowClass) const;
  void Remember(std::string_view windowClass, const WindowRect& place);

 private:
  std::string path_;
};

}  // namespace didevu
