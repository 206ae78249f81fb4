// Database files: unpacking one into a source tree (one folder per section,
// one record file per record) and building one back from such a tree.
//
// Paths use the platform's folder delimiter; a folder path ends with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Progress.h"
#include "core/Prompts.h"

namespace didevu {

inline constexpr std::string_view kDatabaseTrailer{"\x00\x00\x02\x0C\x02\x08\x01\x00\x00\x00", 10};
inline constexpr int kMaxSections = 10;

// 0000001 for 1: seven digits with leading zeros.
std::string ZapNumber(std::int64_t n);

// The pure parse of a database file: no disk, no prompts.
struct ParsedSection {
  std::uint8_t tag = 0;
  std::vector<std::string_view> records;  // each record element whole
};
struct ParsedDatabase {
  enum class Status { Ok, FirstByteZero, WrongLength };
  Status status = Status::Ok;
  bool nonStandardRootTag = false;  // first byte neither 00 nor 01
  std::vector<ParsedSection> sections;
  std::string problem;  // for WrongLength: which element, at which offset
};
// Views point into file, which must outlive the result.
ParsedDatabase ParseDatabase(std::string_view file);

// recordCount, when given, receives the number of records written (0 when
// nothing was).
bool UnpackDatabase(const std::string& databaseFile, const std::string& sourceRoot,
                    Prompts& prompts, ProgressObserver& progress = NoProgress(),
                    std::int64_t* recordCount = nullptr);
bool BuildDatabase(const std::string& databaseFolder, const std::string& databaseFile,
                   Prompts& prompts, ProgressObserver& progress = NoProgress(),
                   std::int64_t* recordCount = nullptr);

}  // namespace didevu
