/*
 * Holds the version numbers, all -1 until set, and turns them into texts; FullText joins the
 * numbers with the long form of StageText.
 */
#include "app/VerInfoTxtFormat.h"

namespace didevu {

void TVerInfoTxtFormat::Reset() {
  major = minor = release = revision = stage = candidate = -1;
}

std::string TVerInfoTxtFormat::StageText(bool longForm, bool compact) const {
  // Any stage other than 0, 1 and 3, release 4 among them, adds nothing, so Program's stage 4
  // gives "1.8.2, revision: 13.".
  switch (stage) {
    case 0:
      return longForm ? " Alpha" : "a";
    case 1:
      return longForm ? " Beta" : "b";
    case 3:
      if (longForm) return " Release Candidat N " + std::to_string(candidate);
      return (compact ? "rc" : " RC") + std::to_string(candidate);
    default:
      return {};
  }
}

std::string TVerInfoTxtFormat::FullText() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release) +
         StageText(true, false) + ", revision: " + std::to_string(revision) + ".";
}

TVerInfoTxtFormat TVerInfoTxtFormat::Program() {
  TVerInfoTxtFormat v;
  v.major = 1;
  v.minor = 8;
  v.release = 2;
  v.revision = 13;
  v.stage = 4;
  v.candidate = -1;
  return v;
}

}  // namespace didevu
