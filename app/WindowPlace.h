// Where the main window goes on start: the stored place, fitted into the
// part of the screen that windows may use, so that a place saved on a
// larger screen (or written by hand) never opens the window beyond it.
#pragma once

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

}  // namespace didevu
