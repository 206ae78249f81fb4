// A game folder, a program folder and two source roots in a fresh
// temporary folder, with the real stand-in archive tool from DIDEVU_BIN.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/Settings.h"
#include "archives/ArchiveTool.h"
#include "core/ScriptedPrompts.h"
#include "demo/Demo.h"
#include "support/FsHelpers.h"

namespace didevu::testing {

// Reads in binary mode; a file that cannot be opened reads as an empty string.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  // Parent folders are created first, so a path deep inside a fresh tree can be written; the
  // temporary stream is closed when the statement ends.
  std::filesystem::create_directories(PathFromUtf8(path).parent_path());
  std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes;
}

// Every file under folder by its relative path, with its bytes.
inline std::map<std::string, std::string> FilesUnder(const std::string& folder) {
  std::map<std::string, std::string> files;
  // A missing folder gives an empty map instead of letting the directory iterator fail.
  if (!IsFolder(folder)) return files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(PathFromUtf8(folder))) {
    if (e.is_regular_file())
      files[Utf8FromPath(std::filesystem::relative(e.path(), PathFromUtf8(folder)))] =
          ReadAll(Utf8FromPath(e.path()));
  }
  return files;
}

inline std::string BinFolder() {
  const char* bin = std::getenv("DIDEVU_BIN");
  // An unset variable gives an empty string, which SetUp rejects before any test runs.
  return bin ? WithBackslash(bin) : std::string();
}

class SourcesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(BinFolder().empty()) << "DIDEVU_BIN is not set";
    ASSERT_TRUE(IsFile(BinFolder() + "resbuild.exe"));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The root is unique per run and per test, from the steady clock count and the suite and test
    // names, and ends with the separator like the other folder paths.
    root = Utf8FromPath(std::filesystem::temp_directory_path()) + kDelim + "didevu-sources-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" + info->test_suite_name() + "-" + info->name() + kDelim;
    ClearDir(root, true);
    ASSERT_TRUE(MakeFolders(root + "game" + kDelim + "res" + kDelim));
    settings.programFolder = root;
    // Both archives sit in game/res/, while the two source roots sit under bases/.
    settings.DatabaseResPath = root + "game" + kDelim + "res" + kDelim + "database.res";
    settings.DatabaselmpResPath = root + "game" + kDelim + "res" + kDelim + "databaselmp.res";
    settings.DatabaseResIsh = root + "bases" + kDelim + "database" + kDelim;
    settings.DatabaselmpResIsh = root + "bases" + kDelim + "databaselmp" + kDelim;
  }
  void TearDown() override {
    // The error_code overloads keep TearDown from throwing when root is already gone or partly
    // unreadable.
    std::error_code ec;
    // Read-only files left by a test must not keep the folder.
    for (const auto& e : std::filesystem::recursive_directory_iterator(PathFromUtf8(root), ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    ClearDir(root, true);
  }

  // Packs the demo databases of the set into its archive, plus extra files.
  void MakeArchive(bool multi, const std::map<std::string, std::string>& extra = {}) {
    // Each set has its own staging folder, so one test can build both archives.
    const std::string staging = root + (multi ? "staging-lmp" : "staging") + kDelim;
    ASSERT_TRUE(WriteDemoDatabases(staging, multi));
    for (const auto& [name, bytes] : extra) WriteAll(staging + name, bytes);
    ScriptedPrompts quiet;
    ArchiveTool packer(BinFolder(), quiet);
    const std::string archive = multi ? settings.DatabaselmpResPath : settings.DatabaseResPath;
    // PackArchive reports success as an empty string; staging is removed afterwards so only the
    // archive remains.
    ASSERT_EQ(packer.PackArchive(archive, staging), "");
    ASSERT_TRUE(IsFile(archive));
    ClearDir(staging, true);
  }

  // What an archive holds, by extracting it into a scratch folder.
  std::map<std::string, std::string> ArchiveContents(const std::string& archive) {
    const std::string scratch = root + "scratch" + kDelim;
    // The scratch folder is emptied before extracting and again after reading, so leftovers never
    // mix into the result.
    ClearDir(scratch, true);
    ScriptedPrompts quiet;
    ArchiveTool tool(BinFolder(), quiet);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros only work in functions
    // returning void.
    EXPECT_EQ(tool.UnpackArchive(archive, scratch), "");
    auto files = FilesUnder(scratch);
    ClearDir(scratch, true);
    return files;
  }

  std::map<std::string, std::string> DemoFiles(bool multi) {
    std::map<std::string, std::string> files;
    // Keyed by file name; a repeated name would keep the later bytes.
    for (const DemoFile& f : DemoDatabases(multi)) files[f.name] = f.bytes;
    return files;
  }

  std::string root;
  Settings settings;
  ScriptedPrompts prompts;
};

}  // namespace didevu::testing
