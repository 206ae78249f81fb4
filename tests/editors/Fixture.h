// Small source trees in a temporary folder, and record bytes built by hand.
#pragma once

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <random>
#include <vector>

#include "app/Settings.h"
#include "core/Conversions.h"
#include "core/Database.h"
#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"
#include "editors/ScriptedEditorDialogs.h"
#include "support/FsHelpers.h"

namespace didevu::test {

// Wraps content as one element: a tag byte, then the length doubled. Under 128 bytes the length
// takes one byte with the low bit clear, so 3 bytes give 01 06. Longer content takes four
// little-endian bytes of length*2+1, so 200 bytes give 401, written 91 01 00 00.
inline std::string Element(std::uint8_t tag, const std::string& content) {
  std::string out(1, static_cast<char>(tag));
  if (content.size() < 128) {
    out.push_back(static_cast<char>(content.size() * 2));
  } else {
    const std::uint32_t v = static_cast<std::uint32_t>(content.size() * 2 + 1);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  return out + content;
}

// A record: fields tagged 1, 2, 3, ... in order.
inline std::string Record(std::initializer_list<std::string> fields) {
  std::string content;
  std::uint8_t tag = 1;
  for (const auto& f : fields) content += Element(tag++, f);
  // The tagged fields are wrapped again as one element tagged 1, and that element is the whole
  // record.
  return Element(1, content);
}
// Same as above, for a list built at run time.
inline std::string Record(const std::vector<std::string>& fields) {
  std::string content;
  std::uint8_t tag = 1;
  for (const auto& f : fields) content += Element(tag++, f);
  return Element(1, content);
}

// Appends the terminating zero byte that text fields carry.
inline std::string Z(const std::string& text) { return text + std::string(1, '\0'); }
inline std::string I(std::int32_t n) { return IntToBytes(n); }
inline std::string F(double x) { return FloatToBytes(x); }

// Field n of a record's bytes.
inline std::string FieldOf(const std::string& record, int n) {
  // Parsing goes through the program's own record class, with prompts that nobody reads.
  ScriptedPrompts prompts;
  TZapisBaziDm r(prompts);
  r.Load(record, static_cast<std::int32_t>(record.size()));
  return r.GetField(n);
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  // Parent folders are created first; an existing file is overwritten.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A program folder and a source root in a fresh temporary folder.
class TempTree {
 public:
  TempTree() {
    // The random number and the process-wide counter keep trees from separate runs, and from one
    // run, apart. remove_all clears anything left at that path.
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("didevu-editors-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "program");
    std::filesystem::create_directories(root_ / "single");
    std::filesystem::create_directories(root_ / "multi");
    // Settings get the folders with a trailing delimiter, and the program folder gets an ini file
    // holding only its main section header.
    settings.programFolder = (root_ / "program").string() + kDelim;
    WriteAll(root_ / "program" / "DiDevu.ini", "[MainSettings]\r\n");
    settings.DatabaseResIsh = (root_ / "single").string() + kDelim;
    settings.DatabaselmpResIsh = (root_ / "multi").string() + kDelim;
  }
  ~TempTree() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code e;
    std::filesystem::remove_all(root_, e);
  }
  std::filesystem::path Root() const { return root_; }
  std::filesystem::path Section(const std::string& db, int n, bool multi = false) const {
    return root_ / (multi ? "multi" : "single") / db / std::to_string(n);
  }
  std::filesystem::path Templates(const std::string& db, int n) const {
    return root_ / "program" / "shablons" / db / std::to_string(n);
  }
  void PutRecord(const std::string& db, int section, int k, const std::string& bytes,
                 bool multi = false) const {
    // Files are named by ZapNumber; record 1 becomes 0000001.zap, as the list output shows.
    WriteAll(Section(db, section, multi) / (ZapNumber(k) + ".zap"), bytes);
  }
  std::string RecordBytes(const std::string& db, int section, int k, bool multi = false) const {
    return ReadAll(Section(db, section, multi) / (ZapNumber(k) + ".zap"));
  }
  std::vector<std::string> Files(const std::string& db, int section) const {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(Section(db, section)))
      names.push_back(e.path().filename().string());
    // Names are sorted, since directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
  }

  Settings settings;

 private:
  std::filesystem::path root_;
};

}  // namespace didevu::test
