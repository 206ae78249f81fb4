/*
 * Tests the database file format: a tree of tagged elements (a root, then sections, then records)
 * followed by a fixed trailer. The format is parsed in memory, unpacked into one folder per
 * section with one numbered .zap file per record, and built back from such folders. Helpers at the
 * top build database bytes by hand with the same length encoding, so every test states its input
 * exactly, and the fixtures cover standard, minimal, odd-tag and empty layouts. The OnDisk fixture
 * gives each test a fresh temporary folder, the paths of the source root, the database and the
 * target folder, and recorders whose messages and progress calls the tests compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "core/Database.h"
#include "core/Element.h"
#include "core/ScriptedPrompts.h"
#include "support/FsHelpers.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace didevu {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// ---- building database bytes by hand ----

std::string Element(std::uint8_t tag, const std::string& content, bool longForm = false) {
  // Builds a tag byte, then the length, then the content. The long form is four little-endian
  // bytes holding size*2+1, so its lowest bit is set: 4 bytes of content give 9, written 09 00 00
  // 00. Otherwise EncodeLength chooses the form, and the 150-byte record in StandardSections makes
  // its section need the long form.
  std::string out(1, static_cast<char>(tag));
  if (longForm) {
    const auto v = static_cast<std::uint32_t>(content.size() * 2 + 1);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  } else {
    out += EncodeLength(content.size());
  }
  return out + content;
}

std::string Record(const std::string& content, bool longForm = false) { return Element(1, content, longForm); }

std::string Section(std::uint8_t tag, const std::vector<std::string>& records) {
  std::string content;
  for (const auto& r : records) content += r;
  return Element(tag, content);
}

// The root wraps all sections. rootTag and trailer can be changed to build files that are not
// standard.
std::string Database(const std::vector<std::string>& sections, std::uint8_t rootTag = 1,
                     std::string_view trailer = kDatabaseTrailer) {
  std::string content;
  for (const auto& s : sections) content += s;
  return Element(rootTag, content) + std::string(trailer);
}

// Sections 1 to 3 in the shortest forms and the standard trailer, one
// record with a long length for short content, one section and the root
// long enough for the long form.
const std::vector<std::string>& StandardSections() {
  static const std::vector<std::string> sections = {
      Section(1, {Record("\x01\x02\x07"), Record(std::string("\x02\x04\x41\x42", 4), true)}),
      Section(2, {Record(std::string(150, 'w'))}),
      Section(3, {Record("\x01\x02\x05"), Record("\x01\x02\x06"), Record("\x01\x00")}),
  };
  return sections;
}

struct Fixture {
  const char* name;
  std::string bytes;
};

// Every fixture must parse as Ok, because the truncation and round-trip tests run over all of
// them.
const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"standard", Database(StandardSections())},
      {"small", Database({Section(1, {Record("\x01\x02\x07")})})},
      {"odd tags and trailer", Database({Section(7, {Record("\x01\x02\x07")}), Section(2, {Record("ab")})}, 1,
                                        "0123456789")},
      {"empty section and record", Database({Section(1, {}), Section(2, {Record("")})})},
      {"empty root", Database({})},
  };
  return fixtures;
}

// ---- disk helpers ----

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, std::string_view bytes) {
  // Creates the parent folders first, so tests can write straight into section folders that do not
  // exist yet.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file and folder under root, relative, sorted.
std::vector<std::string> Tree(const fs::path& root) {
  // A set sorts the names, and folders get a trailing slash, so ElementsAre can compare whole
  // trees in order whatever order the iterator gives.
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root))
    names.insert(fs::relative(e.path(), root).generic_string() + (e.is_directory() ? "/" : ""));
  return {names.begin(), names.end()};
}

// Records each progress call as a line of text, in order, so a test can compare the whole
// sequence.
class RecordingProgress : public ProgressObserver {
 public:
  std::vector<std::string> log;
  void ProgressBegin() override { log.push_back("Begin"); }
  void ProgressTitle(const std::string& t) override { log.push_back("Title " + t); }
  void ProgressStep(const std::string& t) override { log.push_back("Step " + t); }
  void ProgressMax(std::int64_t n) override { log.push_back("Max " + std::to_string(n)); }
  void ProgressPosition(std::int64_t n) override { log.push_back("Position " + std::to_string(n)); }
  void ProgressEnd() override { log.push_back("End"); }
};

class OnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A random number and the test name keep tests, and repeated runs of one test, out of each
    // other's folders; anything left from before is removed first.
    dir_ = fs::temp_directory_path() / ("didevu-core-" + std::to_string(std::random_device{}()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // dbFile lives in database_res, outside the source root. dbFolder is the folder that unpacking
    // the items file replaces.
    root = dir_.string() + kDelim + "src" + kDelim;
    fs::create_directories(root);
    dbFile = dir_.string() + kDelim + "database_res" + kDelim + "items.idb";
    dbFolder = root + "items" + kDelim;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing in TearDown.
    fs::remove_all(dir_, ec);
  }
  // Unpack and Build return true even when they refuse with a message, so the tests judge the
  // outcome by the prompts and the files.
  bool Unpack() { return UnpackDatabase(dbFile, root, prompts, progress); }
  bool Build() { return BuildDatabase(dbFolder, dbFile, prompts, progress); }

  fs::path dir_;
  std::string root, dbFile, dbFolder;
  ScriptedPrompts prompts;
  RecordingProgress progress;
};

// ---- the pure parse ----

TEST(ZapNumber, SevenDigits) {
  EXPECT_EQ(ZapNumber(0), "0000000");
  EXPECT_EQ(ZapNumber(1), "0000001");
  EXPECT_EQ(ZapNumber(10), "0000010");
  EXPECT_EQ(ZapNumber(100000), "0100000");
  EXPECT_EQ(ZapNumber(999999), "0999999");
}

// Records are kept whole with their tag and length bytes: the second record of section 1 equals
// the full long-form element, and the 150-byte record is 155 bytes, that is 1 tag byte, 4 length
// bytes and the content.
TEST(ParseDatabase, FindsSectionsAndRecordsWhole) {
  const std::string file = Database(StandardSections());
  const ParsedDatabase db = ParseDatabase(file);
  ASSERT_EQ(db.status, ParsedDatabase::Status::Ok) << db.problem;
  EXPECT_FALSE(db.nonStandardRootTag);
  ASSERT_EQ(db.sections.size(), 3u);
  EXPECT_EQ(db.sections[0].tag, 1);
  ASSERT_EQ(db.sections[0].records.size(), 2u);
  EXPECT_EQ(db.sections[0].records[1], Record(std::string("\x02\x04\x41\x42", 4), true));
  EXPECT_EQ(db.sections[1].records[0].size(), 155u);
  EXPECT_EQ(db.sections[2].records.size(), 3u);
}

// A first byte of 00 has its own status, while any other tag passes but is flagged as not
// standard. The root length plus the trailer must match the file exactly, so one byte more or less
// is WrongLength. A long-form length near 2^32 must not wrap around into a match.
TEST(ParseDatabase, RootChecks) {
  using S = ParsedDatabase::Status;
  const std::string good = Database({Section(1, {Record("x")})});
  std::string zero = good, five = good;
  zero[0] = '\0';
  five[0] = '\x05';
  struct Case {
    const char* what;
    std::string bytes;
    S status;
  } cases[] = {
      {"first byte 00", zero, S::FirstByteZero},
      {"first byte 05", five, S::Ok},
      {"one byte longer", good + "x", S::WrongLength},
      {"one byte shorter", good.substr(0, good.size() - 1), S::WrongLength},
      {"empty", "", S::WrongLength},
      {"long root form", Element(1, Section(1, {Record("x")}), true) + std::string(kDatabaseTrailer), S::Ok},
      {"root length near 2^32", std::string("\x01\xFF\xFF\xFF\xFF", 5) + std::string(kDatabaseTrailer), S::WrongLength},
  };
  for (const auto& c : cases) {
    const ParsedDatabase db = ParseDatabase(c.bytes);
    EXPECT_EQ(db.status, c.status) << c.what << ": " << db.problem;
  }
  EXPECT_TRUE(ParseDatabase(five).nonStandardRootTag);
}

// A nesting error drops every section found so far, and the problem text names the place by
// record, section or byte offset. In the second case the record claims 4 bytes (08 is twice 4) but
// only 2 remain; it starts at offset 4, after the two-byte headers of the root and the section.
TEST(ParseDatabase, RefusesBrokenNestingAndSaysWhere) {
  struct Case {
    const char* what;
    std::string rootContent;
    const char* where;
  } cases[] = {
      {"stray byte after the last record", Element(1, Record("ab") + "\x05"), "record 2 of section 1 (tag 1)"},
      {"record longer than its section", Element(1, std::string("\x01\x08xy", 4)), "offset 4"},
      {"section longer than the root", std::string("\x01\x08\x01\x02x", 5), "section 1"},
      {"cut long length", Element(2, std::string("\x01\x01\x00", 3)), "offset 4"},
      {"second section cut", Section(1, {Record("a")}) + "\x02", "section 2"},
  };
  for (const auto& c : cases) {
    const ParsedDatabase db = ParseDatabase(Element(1, c.rootContent) + std::string(kDatabaseTrailer));
    EXPECT_EQ(db.status, ParsedDatabase::Status::WrongLength) << c.what;
    EXPECT_THAT(db.problem, ::testing::HasSubstr(c.where)) << c.what;
    EXPECT_TRUE(db.sections.empty()) << c.what;
  }
}

// Truncating a valid file at any length must give WrongLength, never Ok and never a read past the
// end.
TEST(ParseDatabase, EveryCutOfEveryFixtureIsRefusedCleanly) {
  for (const Fixture& f : Fixtures()) {
    ASSERT_EQ(ParseDatabase(f.bytes).status, ParsedDatabase::Status::Ok) << f.name;
    for (std::size_t cut = 0; cut < f.bytes.size(); ++cut) {
      // A heap copy of exactly the cut length, so a read past it is caught.
      const std::string piece = f.bytes.substr(0, cut);
      EXPECT_EQ(ParseDatabase(piece).status, ParsedDatabase::Status::WrongLength) << f.name << " cut " << cut;
    }
    // Cut the root's content, and give the root the length that matches:
    // only a cut between two sections still nests.
    const ParsedDatabase whole = ParseDatabase(f.bytes);
    // An odd first length byte marks the five-byte long header, and an even one marks the two-byte
    // short header.
    const std::size_t header = f.bytes[1] & 1 ? 5 : 2;
    const std::string content = f.bytes.substr(header, f.bytes.size() - header - kDatabaseTrailer.size());
    // Offsets within the root content where a section with records ends, taken from the end of its
    // last record; 0 stands for the empty cut. Sections without records are left out, so cuts just
    // after them fall to the branch below.
    std::set<std::size_t> sectionEnds = {0};
    for (const auto& s : whole.sections)
      if (!s.records.empty())
        sectionEnds.insert(s.records.back().data() + s.records.back().size() - f.bytes.data() - header);
    for (std::size_t cut = 0; cut < content.size(); ++cut) {
      const std::string file = Element(1, content.substr(0, cut)) + std::string(kDatabaseTrailer);
      const ParsedDatabase db = ParseDatabase(file);
      if (sectionEnds.count(cut)) {
        EXPECT_EQ(db.status, ParsedDatabase::Status::Ok) << f.name << " cut " << cut << ": " << db.problem;
      } else if (db.status == ParsedDatabase::Status::Ok) {
        // A cut right after an empty section nests as well.
        EXPECT_TRUE(cut >= 2 && content.substr(cut - 1, 1) == std::string(1, '\0')) << f.name << " cut " << cut;
      } else {
        EXPECT_FALSE(db.problem.empty());
      }
    }
  }
}

// ---- unpacking ----

TEST_F(OnDisk, UnpackWritesEveryRecordByteForByteIntoAFreshFolder) {
  // The target already holds stale files, a deeper subfolder and a read-only record. All of them
  // must be gone afterwards, so the unpacker replaces the folder rather than writing into it.
  const std::string file = Database(StandardSections());
  WriteAll(dbFile, file);
  WriteAll(dbFolder + "9" + kDelim + "0000001.zap", "old");
  WriteAll(dbFolder + "1" + kDelim + "0000007.zap", "old");
  WriteAll(dbFolder + "sub" + kDelim + "deeper" + kDelim + "x", "old");
  fs::permissions(dbFolder + "1" + kDelim + "0000007.zap", fs::perms::owner_read);

  EXPECT_TRUE(Unpack());
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_THAT(Tree(dbFolder), ElementsAre("1/", "1/0000001.zap", "1/0000002.zap", "2/", "2/0000001.zap", "3/",
                                          "3/0000001.zap", "3/0000002.zap", "3/0000003.zap"));
  EXPECT_EQ(ReadAll(dbFolder + "1" + kDelim + "0000002.zap"), Record(std::string("\x02\x04\x41\x42", 4), true));
  EXPECT_EQ(ReadAll(dbFolder + "2" + kDelim + "0000001.zap"), Record(std::string(150, 'w')));
  EXPECT_EQ(ReadAll(dbFolder + "3" + kDelim + "0000003.zap"), Record("\x01\x00"));

  // After two fixed positions comes one position per record, the byte offset where that record
  // ends in the file, against a maximum equal to the file size.
  std::vector<std::string> expected = {"Begin",
                                       "Title " + dbFile,
                                       "Step Открытие файла и подготовка папки...",
                                       "Position 0",
                                       "Step Распаковка базы и запись исходника...",
                                       "Max " + std::to_string(file.size()),
                                       "Position 1",
                                       "Position 2"};
  const ParsedDatabase db = ParseDatabase(file);
  for (const auto& s : db.sections)
    for (auto r : s.records) expected.push_back("Position " + std::to_string(r.data() + r.size() - file.data()));
  expected.push_back("End");
  EXPECT_EQ(progress.log, expected);
}

TEST_F(OnDisk, UnpackOddTagsNonStandardStartAndEmptySections) {
  // Root tag 5 passes with one warning. Section folders are named by their tag rather than their
  // order, and an empty section still gets its folder.
  std::string file = Database({Section(7, {Record("a")}), Section(2, {Record("b")}), Section(4, {}),
                               Section(5, {Record("")})},
                              5, "0123456789");
  WriteAll(dbFile, file);
  EXPECT_TRUE(Unpack());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].icon, Icon::Warning);
  EXPECT_EQ(prompts.shown[0].text, "База начинается не на <01>. Нестандартно...");
  EXPECT_THAT(Tree(dbFolder), ElementsAre("2/", "2/0000001.zap", "4/", "5/", "5/0000001.zap", "7/", "7/0000001.zap"));
  // An empty record is stored as its tag and a zero length byte.
  EXPECT_EQ(ReadAll(dbFolder + "5" + kDelim + "0000001.zap"), std::string("\x01\x00", 2));
}

// Each refusal still returns true, shows exactly one error and leaves the target folder existing
// but empty, and progress still ends. A first byte of 00 has its own message, while every length
// or nesting failure shares one.
TEST_F(OnDisk, UnpackRefusalsLeaveAnEmptyFolder) {
  const std::string good = Database(StandardSections());
  std::string zero = good;
  zero[0] = '\0';
  const std::string broken = Element(1, Section(1, {Record("a")}) + "\x02\x04x") + std::string(kDatabaseTrailer);
  const std::string wrongLength = "ДЛ файла неправильное!";
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"first byte 00", zero,
       "Первый байт файла " + dbFile + " равен 00h. Нестандартная база или вообще не база. Нераспакован."},
      {"one byte longer", good + "x", wrongLength},
      {"one byte shorter", good.substr(0, good.size() - 1), wrongLength},
      {"broken nesting", broken, wrongLength},
      {"empty file", "", wrongLength},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(dbFile, c.bytes);
    WriteAll(dbFolder + "1" + kDelim + "0000001.zap", "old");
    prompts.Reset();
    progress.log.clear();
    EXPECT_TRUE(Unpack());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, c.message);
    EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
    EXPECT_TRUE(fs::is_directory(dbFolder));
    EXPECT_TRUE(fs::is_empty(dbFolder));
    EXPECT_EQ(progress.log.back(), "End");
  }
}

// A missing database still empties the target folder, and progress ends right after the first
// step.
TEST_F(OnDisk, UnpackMissingFileEndsAfterTheBuffersMessage) {
  WriteAll(dbFolder + "1" + kDelim + "0000001.zap", "old");
  EXPECT_TRUE(Unpack());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Ошибка! Типа не могу открыть файл, т.к. открывать то нечего. Проверьте пути.");
  EXPECT_TRUE(fs::is_directory(dbFolder));
  EXPECT_TRUE(fs::is_empty(dbFolder));
  EXPECT_THAT(progress.log, ElementsAre("Begin", "Title " + dbFile, "Step Открытие файла и подготовка папки...",
                                        "Position 0", "End"));
}

// Section 1 runs to 0001000.zap and section 2 starts again at 0000001. The tree holds 1000 files,
// two section folders and the one file of section 2.
TEST_F(OnDisk, UnpackNumbersRecordsAfreshInEverySection) {
  std::vector<std::string> many;
  for (int i = 0; i < 1000; ++i) many.push_back(Record(std::to_string(i)));
  WriteAll(dbFile, Database({Section(1, many), Section(2, {Record("z")})}));
  EXPECT_TRUE(Unpack());
  EXPECT_EQ(ReadAll(dbFolder + "1" + kDelim + "0001000.zap"), Record("999"));
  EXPECT_FALSE(fs::exists(dbFolder + "1" + kDelim + "0001001.zap"));
  EXPECT_EQ(ReadAll(dbFolder + "2" + kDelim + "0000001.zap"), Record("z"));
  EXPECT_EQ(Tree(dbFolder).size(), 1000u + 1 + 2);
}

TEST_F(OnDisk, UnpackReportsAFolderThatCannotBeMade) {
  WriteAll(dbFile, Database(StandardSections()));
  WriteAll(dir_ / "plainfile", "x");
  root = (dir_ / "plainfile").string() + kDelim;  // no folder can be made below a file
  EXPECT_TRUE(Unpack());
  ASSERT_EQ(prompts.shown.size(), 1u);
  // The message joins "Error, Saving" directly to the folder path, with no blank between them.
  EXPECT_EQ(prompts.shown[0].text, "Error, Saving" + root + "items" + kDelim);
  EXPECT_EQ(prompts.shown[0].caption, "Error");
  EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
}

#ifndef _WIN32
// A write that fails half way (here: the file size limit) leaves the old
// tree as it was and nothing of the new one.
TEST_F(OnDisk, UnpackThatFailsHalfWayKeepsTheOldTree) {
  WriteAll(dbFile, Database(StandardSections()));
  WriteAll(dbFolder + "1" + kDelim + "0000001.zap", "old");
  // The file size limit is set to 100 bytes so the record of section 2 fails. SIGXFSZ is ignored
  // so that the write fails instead of killing the test. Both are restored before any assertion
  // can return early.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 100;  // the 150-byte record of section 2 cannot be written
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Unpack();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Error, Saving" + dbFolder + "2" + kDelim + "0000001.zap");
  EXPECT_THAT(Tree(dbFolder), ElementsAre("1/", "1/0000001.zap"));
  // Nothing from the failed run is left beside items in the source root.
  EXPECT_THAT(Tree(root), ElementsAre("items/", "items/1/", "items/1/0000001.zap"));
}
#endif

// The unpacker replaces one folder; it refuses before deleting anything
// when that folder would be the source root itself or hold its input.
TEST_F(OnDisk, UnpackRefusesAFolderThatIsTheRootOrHoldsTheInput) {
  const std::string file = Database(StandardSections());
  struct Case {
    const char* what;
    std::string input;
    std::string message;
  } cases[] = {
      {"no base before the extension", root + ".hidden.idb",
       "Имя файла " + root + ".hidden.idb не дает имени папки исходника. Распаковки не было."},
      {"a path ending in a delimiter", dir_.string() + kDelim + "x" + kDelim,
       "Имя файла " + dir_.string() + kDelim + "x" + kDelim + " не дает имени папки исходника. Распаковки не было."},
      {"the input inside its own target folder", dbFolder + "items.idb",
       "Папка " + dbFolder + " содержит " + dbFolder + "items.idb, с которым идет работа; она не будет очищена. "
       "Распаковки не было."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A path that ends in the delimiter gets a file named f below it, so the folder exists. The
    // later checks confirm that neither the unrelated file in the root nor the old record was
    // deleted.
    WriteAll(c.input + (c.input.back() == kDelim ? "f" : ""), file);
    WriteAll(root + "unrelated.txt", "mine");
    WriteAll(dbFolder + "1" + kDelim + "0000001.zap", "old");
    prompts.Reset();
    EXPECT_TRUE(UnpackDatabase(c.input, root, prompts, progress));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
    EXPECT_EQ(prompts.shown[0].text, c.message);
    EXPECT_EQ(ReadAll(root + "unrelated.txt"), "mine");
    EXPECT_EQ(ReadAll(dbFolder + "1" + kDelim + "0000001.zap"), "old");
    // A path ending in the delimiter names no file to read back.
    if (c.input.back() != kDelim) {
      EXPECT_EQ(ReadAll(c.input), file);
    }
  }
}

// What a killed unpack left beside the tree is removed by the next one;
// the tree itself was never touched by it.
TEST_F(OnDisk, UnpackRemovesAHalfTreeLeftByAKilledRun) {
  WriteAll(dbFile, Database(StandardSections()));
  const std::string stale = root + ".~didevu-2147483646-3.tmp" + kDelim;  // no such process
  WriteAll(stale + "1" + kDelim + "0000001.zap", "half");
  // A temporary name carrying this process's id counts as in use and is kept. The one carrying an
  // id with no process is removed before the new tree is made.
  const std::string live = root + ".~didevu-" + std::to_string(getpid()) + "-999.tmp";
  WriteAll(live, "ours, still in use");
  EXPECT_TRUE(Unpack());
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_THAT(Tree(root), ElementsAre(".~didevu-" + std::to_string(getpid()) + "-999.tmp", "items/", "items/1/",
                                      "items/1/0000001.zap", "items/1/0000002.zap", "items/2/",
                                      "items/2/0000001.zap", "items/3/", "items/3/0000001.zap",
                                      "items/3/0000002.zap", "items/3/0000003.zap"));
}

// ---- building ----

TEST_F(OnDisk, UnpackThenBuildGivesTheSameFile) {
  for (const Fixture& f : Fixtures()) {
    // This fixture is skipped because its trailer is not the one the builder writes.
    if (std::string_view(f.name) == "odd tags and trailer") continue;
    SCOPED_TRACE(f.name);
    WriteAll(dbFile, f.bytes);
    Unpack();
    fs::remove(dbFile);
    progress.log.clear();
    EXPECT_TRUE(Build());
    EXPECT_EQ(ReadAll(dbFile), f.bytes);
    EXPECT_TRUE(prompts.shown.empty());
  }
  // Only the last fixture's build is logged here, since the log is cleared before each build.
  EXPECT_THAT(progress.log, ElementsAre("Begin", "Title " + dbFile, "Step Анализ исходника и подсчет ДЛ...",
                                        "Position 0", "Title " + dbFile,
                                        "Step Генерация новой базы и запись ее на диск...", "Position 0", "End"));
}

TEST_F(OnDisk, BuildWritesLengthsInTheShortestForm) {
  struct Case {
    std::size_t recordSize;
    std::string head;  // root tag and length, section tag and length
  } cases[] = {
      {125, std::string("\x01\xFE\x01\xFA", 4)},
      {126, std::string("\x01\x01\x01\x00\x00\x01\xFC", 7)},
      {127, std::string("\x01\x03\x01\x00\x00\x01\xFE", 7)},
      {128, std::string("\x01\x0B\x01\x00\x00\x01\x01\x01\x00\x00", 10)},
  };
  // Records are raw file contents here, so a section's length is its file size. 125 bytes fit the
  // short form as FA, twice 125, and the root's 127 as FE. With 126 the root content reaches 128
  // and takes the long form 01 01 00 00, which is 128*2+1 = 257. With 128 the section itself goes
  // long, and the root's 133 becomes 0B 01 00 00.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recordSize);
    const std::string record(c.recordSize, 'r');  // the builder does not look inside records
    WriteAll(dbFolder + "1" + kDelim + "0000001.zap", record);
    Build();
    EXPECT_EQ(ReadAll(dbFile), c.head + record + std::string(kDatabaseTrailer));
  }
}

TEST_F(OnDisk, BuildTakesOnlyTheRunsWithoutGaps) {
  WriteAll(dbFolder + "1" + kDelim + "0000001.zap", "a");
  WriteAll(dbFolder + "1" + kDelim + "0000002.zap", "\x01\x7E" "bc");  // own length wrong: copied as it is
  WriteAll(dbFolder + "1" + kDelim + "0000004.zap", "d");
  WriteAll(dbFolder + "1" + kDelim + "0000009.zap", "f");
  WriteAll(dbFolder + "1" + kDelim + "notes.txt", "not a record name: ignored");
  fs::create_directories(dbFolder + "2");
  WriteAll(dbFolder + "4" + kDelim + "0000001.zap", "e");
  // Records are read from 0000001 upward only while the numbers continue, so 0000004 and 0000009
  // drop after the gap at 3, and names that are not record numbers are ignored. Sections work the
  // same way: empty folder 2 becomes an empty section, and folder 4 drops after the gap at 3. The
  // root content is 9 bytes: the 2-byte section 1 header, 5 bytes of records, and 02 00.
  EXPECT_TRUE(Build());
  EXPECT_EQ(ReadAll(dbFile),
            std::string("\x01\x12\x01\x0A" "a\x01\x7E" "bc\x02\x00", 11) + std::string(kDatabaseTrailer));
  // The loss is never silent: the first file and folder left out are named.
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].icon, Icon::Warning);
  EXPECT_EQ(prompts.shown[0].text, "В нумерации записей пропуск: файл " + dbFolder + "1" + kDelim +
                                       "0000004.zap и следующие за ним в базу " + dbFile + " не вошли.");
  EXPECT_EQ(prompts.shown[1].text, "В нумерации секций пропуск: папка " + dbFolder + "4" + kDelim +
                                       " и следующие за ней в базу " + dbFile + " не вошли.");
  prompts.Reset();

  // With no source folder at all, the build writes an empty root, 01 00, followed by the trailer,
  // and shows no warning.
  fs::remove_all(dbFolder);
  EXPECT_TRUE(Build());
  EXPECT_EQ(ReadAll(dbFile), std::string("\x01\x00", 2) + std::string(kDatabaseTrailer));
  EXPECT_TRUE(prompts.shown.empty());
}

// A record name that cannot be read stops the build: the old database
// stays, and nothing of ours is left beside it.
TEST_F(OnDisk, BuildRefusesARecordNameThatCannotBeRead) {
  const std::string section = dbFolder + "1" + kDelim;
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string message;
  };
  std::vector<Case> cases = {
      {"a folder", [&] { fs::create_directories(section + "0000002.zap"); },
       "Запись " + section + "0000002.zap не читается: это папка. База не собрана."},
  };
#ifndef _WIN32  // the Windows C++ runtime makes no links
  cases.push_back({"a dangling link", [&] { fs::create_symlink(dir_ / "nowhere", section + "0000002.zap"); },
                   "Запись " + section + "0000002.zap не читается: битая ссылка. База не собрана."});
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dbFolder);
    // The unreadable entry sits at 0000002 between two good records, so the build meets it in the
    // unbroken run. The database folder holding only items.idb afterwards shows that no temporary
    // file was left.
    WriteAll(section + "0000001.zap", "a");
    WriteAll(section + "0000003.zap", "c");
    c.make();
    WriteAll(dbFile, "previous");
    prompts.Reset();
    EXPECT_TRUE(Build());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
    EXPECT_EQ(prompts.shown[0].text, c.message);
    EXPECT_EQ(ReadAll(dbFile), "previous");
    EXPECT_THAT(Tree(fs::path(dbFile).parent_path()), ElementsAre("items.idb"));
  }
#ifndef _WIN32
  if (geteuid() != 0) {  // the super-user reads every folder
    fs::remove_all(dbFolder);
    WriteAll(section + "0000001.zap", "a");
    // Permissions come back before the assertions, so TearDown can still remove the folder if one
    // of them fails.
    fs::permissions(section, fs::perms::none);
    prompts.Reset();
    Build();
    fs::permissions(section, fs::perms::owner_all);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_THAT(prompts.shown[0].text, ::testing::StartsWith("Папка секции " + section + " не читается"));
    EXPECT_EQ(ReadAll(dbFile), "previous");
  }
#endif
}

// The length of a section and of the root must fit the 32-bit long form;
// sparse record files give the sizes without the disk space.
TEST_F(OnDisk, BuildRefusesWhatTheLengthFormCannotHold) {
  auto sparse = [](const std::string& path, std::uintmax_t size) {
    WriteAll(path, "");
    fs::resize_file(path, size);
  };
  // The long form stores twice the length plus one in 32 bits, so 2147483647 is the largest length
  // it holds, and one record of 2^31 bytes exceeds it by one. Two sections of 2^30 bytes each fit,
  // but the root adds their two five-byte headers: 2^31 + 10 = 2147483658.
  sparse(dbFolder + "1" + kDelim + "0000001.zap", 0x80000000u);
  WriteAll(dbFile, "previous");
  EXPECT_TRUE(Build());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text,
            "Секция 1 занимает 2147483648 байт, а длина элемента вмещает не больше 2147483647. База не собрана.");

  fs::resize_file(dbFolder + "1" + kDelim + "0000001.zap", 0x40000000u);
  sparse(dbFolder + "2" + kDelim + "0000001.zap", 0x40000000u);
  prompts.Reset();
  EXPECT_TRUE(Build());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text,
            "База занимает 2147483658 байт, а длина элемента вмещает не больше 2147483647. База не собрана.");
  EXPECT_EQ(ReadAll(dbFile), "previous");
}

TEST_F(OnDisk, BuildRefusesMoreThanTenSectionsAndWritesNothing) {
  // Eleven section folders exceed the limit of ten, and the build refuses before writing anything.
  // With folder 11 removed, the same source builds ten sections with no message.
  for (int n = 1; n <= 11; ++n) WriteAll(dbFolder + std::to_string(n) + kDelim + "0000001.zap", Record("r"));
  WriteAll(dbFile, "previous");
  EXPECT_TRUE(Build());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "В исходнике больше 10 секций! База не собрана.");
  EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
  EXPECT_EQ(ReadAll(dbFile), "previous");
  EXPECT_EQ(progress.log.back(), "End");

  fs::remove_all(dbFolder + "11");
  prompts.Reset();
  EXPECT_TRUE(Build());
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(ParseDatabase(ReadAll(dbFile)).sections.size(), 10u);
}

}  // namespace
}  // namespace didevu
