// The observer that long database operations report to. The progress
// window shows every call at once (the work runs on the UI thread); the
// command line draws a bar on a terminal; tests record the calls.
#pragma once

#include <cstdint>
#include <string>

namespace didevu {

class ProgressObserver {
 public:
  virtual ~ProgressObserver() = default;
  virtual void ProgressBegin() {}
  virtual void ProgressTitle(const std::string& text) {}
  virtual void ProgressStep(const std::string& text) {}
  virtual void ProgressMax(std::int64_t max) {}
  virtual void ProgressPosition(std::int64_t position) {}
  virtual void ProgressEnd() {}
};

// An observer that ignores every report.
inline ProgressObserver& NoProgress() {
  static ProgressObserver none;
  return none;
}

}  // namespace didevu
