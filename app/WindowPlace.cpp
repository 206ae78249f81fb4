#include "app/WindowPlace.h"

#include <algorithm>

#include "support/AnIniFile.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// One axis: a span of `size` at `start`, fitted into [areaStart, areaStart + areaSize).
void FitSpan(int& start, int& size, int areaStart, int areaSize) {
  if (areaSize <= 0) return;  // no screen to fit to: keep the stored place
  size = std::clamp(size, 1, areaSize);
  start = std::clamp(start, areaStart, areaStart + areaSize - size);
}

// The layout is a convenience: its read and write failures stay unspoken.
class QuietPrompts : public Prompts {
 public:
  Answer Show(Icon, const std::string&, const std::string&, Buttons) override { return Answer::Cancel; }
  void Beep() override {}
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> OpenFile(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  std::optional<std::string> SaveFile(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
};

constexpr std::string_view kLeft = "Left", kTop = "Top", kWidth = "Width", kHeight = "Height";

}  // namespace

WindowRect FitToScreen(WindowRect place, const WindowRect& available) {
  FitSpan(place.left, place.width, available.left, available.width);
  FitSpan(place.top, place.height, available.top, available.height);
  return place;
}

WindowSize GridWindowSize(const GridWindowMetrics& m, WindowSize workspace) {
  const int rows = std::max(0, m.rowCount);
  WindowSize size{
      std::max(m.minWidth, m.chromeWidth + m.nameColumnWidth + m.valueColumnWidth),
      m.chromeHeight + rows * std::max(0, m.rowHeight),
  };
  if (workspace.width > 0) size.width = std::min(size.width, workspace.width);
  if (workspace.height > 0) size.height = std::min(size.height, workspace.height);
  return size;
}

int CompactRowHeight(int fontLineSpacing) { return std::max(1, fontLineSpacing) + 8; }

std::string WindowLayout::PathIn(const std::string& programFolder) {
  return programFolder + "DiDevuLayout.ini";
}

std::optional<WindowRect> WindowLayout::Place(std::string_view windowClass) const {
  if (windowClass.empty() || !IsFile(path_)) return std::nullopt;
  QuietPrompts quiet;
  TAnIniFile ini(quiet);
  if (!ini.LoadFromFile(path_)) return std::nullopt;
  const WindowRect place{ini.ReadInteger(windowClass, kLeft), ini.ReadInteger(windowClass, kTop),
                         ini.ReadInteger(windowClass, kWidth), ini.ReadInteger(windowClass, kHeight)};
  // A missing section reads as zeros; a size of nothing is no place.
  if (place.width <= 0 || place.height <= 0) return std::nullopt;
  return place;
}

void WindowLayout::Remember(std::string_view windowClass, const WindowRect& place) {
  if (windowClass.empty() || place.width <= 0 || place.height <= 0) return;
  QuietPrompts quiet;
  TAnIniFile ini(quiet);
  if (IsFile(path_)) {
    if (!ini.LoadFromFile(path_)) return;  // never overwrite a file not understood
  } else {
    ini.SetText({});  // a new layout file
  }
  ini.WriteInteger(windowClass, kLeft, place.left);
  ini.WriteInteger(windowClass, kTop, place.top);
  ini.WriteInteger(windowClass, kWidth, place.width);
  ini.WriteInteger(windowClass, kHeight, place.height);
  ini.SaveToFile(path_);
}

}  // namespace didevu
