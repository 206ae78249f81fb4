/*
 * Formats a row's bytes with ShowRow once and keeps the text, keyed by the row's address, its
 * bytes packed into one 64-bit word, and their count. When the map reaches its bound it is
 * emptied, so references it returned earlier are then no longer valid.
 */
#include "editors/ShownValueCache.h"

#include <cstring>
#include <functional>

#include "editors/RowKinds.h"

namespace didevu {

std::size_t ShownValueCache::KeyHash::operator()(const Key& k) const {
  const std::size_t h = std::hash<const void*>()(k.row);
  return h ^ (std::hash<std::uint64_t>()(k.bytes + k.size) + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2));
}

const std::string& ShownValueCache::Show(const RowSpec& row, std::string_view bytes) {
  Key key{&row, 0, bytes.size()};
  if (!bytes.empty()) std::memcpy(&key.bytes, bytes.data(), bytes.size());
  if (shown_.size() >= kMaxEntries) shown_.clear();
  auto [it, added] = shown_.try_emplace(key);
  if (added) it->second = ShowRow(row, bytes);
  return it->second;
}

}  // namespace didevu
