// The texts of rows shown by their own few bytes, kept by row and bytes.
// A walk over thousands of records (find across a source tree) meets the
// same numbers again and again; each is formatted once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "editors/SectionSchema.h"

namespace didevu {

class ShownValueCache {
 public:
  // Whether the row's text follows from its bytes alone, small enough to
  // be kept: rows that read another row's value are shown afresh.
  static bool Keeps(const RowSpec& row, std::string_view bytes) {
    return row.other == 0 && bytes.size() <= kMaxBytes;
  }
  // ShowRow's text for the row and bytes (Keeps must hold).
  const std::string& Show(const RowSpec& row, std::string_view bytes);

 private:
  static constexpr std::size_t kMaxBytes = 8;
  static constexpr std::size_t kMaxEntries = 1 << 16;  // a bound on memory; cleared when reached

  struct Key {
    const RowSpec* row = nullptr;
    std::uint64_t bytes = 0;
    std::size_t size = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, std::string, KeyHash> shown_;
};

}  // namespace didevu
