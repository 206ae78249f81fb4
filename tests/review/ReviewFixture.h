// The demo databases in an unpack folder and their source tree, in a fresh
// temporary folder; record files read and written by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/Database.h"
#include "core/ScriptedPrompts.h"
#include "demo/Demo.h"
#include "support/FsHelpers.h"

namespace didevu::testing {

class ReviewFixture : public ::testing::Test {
 public:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers name the base folder, so separate runs get separate folders.
    base_ = std::filesystem::temp_directory_path() /
            ("didevu-review-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    // Both folders end in the delimiter because file names and relative paths are appended to them
    // directly.
    unpackFolder = Utf8FromPath(base_ / "database_res") + kDelim;
    sourceRoot = Utf8FromPath(base_ / "sources") + kDelim;
    // multi_ picks the demo set; a test sets it, then calls TearDown and SetUp to get the other
    // set.
    ASSERT_TRUE(WriteDemoDatabases(unpackFolder, multi_));
    ScriptedPrompts prompts;
    for (const DemoFile& file : DemoDatabases(multi_))
      UnpackDatabase(unpackFolder + file.name, sourceRoot, prompts);
    // Any prompt shown during unpacking fails the setup.
    ASSERT_TRUE(prompts.shown.empty());
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }

  // Relative paths are written with / and turned into the platform delimiter here.
  std::string Path(std::string relative) const {
    for (char& c : relative)
      if (c == '/') c = kDelim;
    return sourceRoot + relative;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(PathFromUtf8(Path(relative)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(PathFromUtf8(Path(relative)).parent_path());
    // The file is truncated, so writing fewer bytes shortens it.
    std::ofstream(PathFromUtf8(Path(relative)), std::ios::binary | std::ios::trunc) << bytes;
  }

  bool multi_ = false;
  std::filesystem::path base_;
  std::string unpackFolder, sourceRoot;
};

}  // namespace didevu::testing
