// The program's version numbers and the texts made of them (the about box
// shows FullText).
#pragma once

#include <cstdint>
#include <string>

namespace didevu {

class TVerInfoTxtFormat {
 public:
  TVerInfoTxtFormat() { Reset(); }

  // 0 alpha, 1 beta, 3 release candidate, 4 release.
  std::int32_t major, minor, release, revision, stage, candidate;

  void Reset();
  std::string StageText(bool longForm, bool compact) const;
  // "1.8.2, revision: 13." for a release.
  std::string FullText() const;

  // The numbers of this build of the program.
  static TVerInfoTxtFormat Program();
};

}  // namespace didevu
