#include "app/WindowPlace.h"

#include <algorithm>

namespace didevu {
namespace {

// One axis: a span of `size` at `start`, fitted into [areaStart, areaStart + areaSize).
void FitSpan(int& start, int& size, int areaStart, int areaSize) {
  if (areaSize <= 0) return;  // no screen to fit to: keep the stored place
  size = std::clamp(size, 1, areaSize);
  start = std::clamp(start, areaStart, areaStart + areaSize - size);
}

}  // namespace

WindowRect FitToScreen(WindowRect place, const WindowRect& available) {
  FitSpan(place.left, place.width, available.left, available.width);
  FitSpan(place.top, place.height, available.top, available.height);
  return place;
}

}  // namespace didevu
