// The few file operations the editors need beyond support/FsHelpers.h,
// on UTF-8 paths. They report by their result and never throw.
#pragma once

#include <filesystem>
#include <string>

namespace didevu {

std::filesystem::path FsPath(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);
bool RenameFile(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);

}  // namespace didevu
