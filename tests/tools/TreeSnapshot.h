// A folder's whole content as one comparable value: relative path (with
// "/") to the file's bytes, or to "<folder>" for a subfolder.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/FsHelpers.h"

namespace didevu::testing {

inline std::map<std::string, std::string> TreeSnapshot(const std::string& folder) {
  std::map<std::string, std::string> tree;
  const std::filesystem::path root = PathFromUtf8(folder);
  if (!std::filesystem::is_directory(root)) return tree;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    std::u8string rel = e.path().lexically_relative(root).generic_u8string();
    std::string key(rel.begin(), rel.end());
    if (e.is_directory()) {
      tree[key] = "<folder>";
    } else {
      std::ifstream in(e.path(), std::ios::binary);
      tree[key] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return tree;
}

}  // namespace didevu::testing
