// The stand-in archive tool, run as the editor runs it: a program in the
// program folder, started with an argument list and a working folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "support/TempFolder.h"
#include "tools/TreeSnapshot.h"

namespace didevu {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::TreeSnapshot;
using testing::WriteFile;

// Builds the tool's path from the DIDEVU_BIN environment variable; when it is unset, the returned
// name points at no program, so the start fails and RunTool reports it instead of a test silently
// running something else.
std::string Tool() {
  const char* bin = std::getenv("DIDEVU_BIN");
  return bin ? std::string(bin) + "/resbuild.exe" : std::string("resbuild.exe-needs-DIDEVU_BIN");
}

// Runs the tool with these arguments in the given working folder and waits for it. The tests read
// the result as 0 for success, 1 for a refused command line and 2 for a refused archive or file;
// -1 means no exit code came back.
int RunTool(std::vector<std::string> args, const std::string& folder) {
  RunResult r = RunAndWait(Command{Tool(), std::move(args), folder, false}, nullptr);
  // The command in the failure message is rebuilt without arguments or folder; it only has to name
  // the program that failed to start.
  EXPECT_TRUE(r.start.Started()) << StartFailureText(Command{Tool(), {}, {}, false}, r.start);
  return r.exitCode.value_or(-1);
}

// Creates every missing folder along the path, so a test can ask for "src/sub/deeper" in one call.
void MakeFolder(const std::string& path) { std::filesystem::create_directories(PathFromUtf8(path)); }

// The fixed seed 42 gives the same bytes on every run, so a failing comparison can be reproduced;
// each char keeps the low byte of one 32-bit draw.
std::string RandomBytes(std::size_t n) {
  std::mt19937 gen(42);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// Archives written by hand from the format in the tool's README.
std::uint32_t Crc32(const std::string& bytes) {
  // The usual reflected CRC-32 as in zlib: start at all ones, polynomial 0xEDB88320, final
  // inversion. "123456789" gives 0xCBF43926, and an empty string gives 0.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// Appends v in little-endian order, lowest byte first, using exactly sizeof(T) bytes; for example
// Le<std::uint16_t>(out, 0x0102) appends 0x02 then 0x01.
template <typename T>
void Le(std::string& out, T v) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The kind byte is written as it is. The tests use 0 for a file, 1 for a folder and 7 for a kind
// the tool must refuse.
struct HandEntry {
  std::string path;
  std::string data;
  std::uint8_t kind = 0;
};

// The layout is an 8-byte magic, a u32 version 1 and a u32 entry count, 16 bytes in all. Each
// entry then holds a kind byte, a u16 path length, the path, a u64 data size, the CRC-32 of the
// data and the data itself. A folder entry "dir" with no data takes 1+2+3+8+4 = 18 bytes.
std::string HandArchive(const std::vector<HandEntry>& entries) {
  std::string out = "DVRESARC";
  Le<std::uint32_t>(out, 1);
  Le<std::uint32_t>(out, static_cast<std::uint32_t>(entries.size()));
  for (const auto& e : entries) {
    out.push_back(static_cast<char>(e.kind));
    Le<std::uint16_t>(out, static_cast<std::uint16_t>(e.path.size()));
    out += e.path;
    Le<std::uint64_t>(out, e.data.size());
    Le<std::uint32_t>(out, Crc32(e.data));
    out += e.data;
  }
  return out;
}

// The source holds an empty folder, an empty file, a non-ASCII name with a blank, CRLF bytes that
// must not be changed, and 70003 binary bytes ending in zeros, more than fits in 16 bits.
TEST(Resbuild, ExtractsWhatItPackedByteForByteWithSubfolders) {
  TempFolder tmp;
  MakeFolder(tmp("src/sub/deeper"));
  MakeFolder(tmp("src/empty"));
  WriteFile(tmp("src/a.txt"), "hello\r\n");
  WriteFile(tmp("src/zero"), "");
  WriteFile(tmp("src/Данные файл.txt"), "текст");
  WriteFile(tmp("src/sub/deeper/b.bin"), RandomBytes(70000) + std::string(3, '\0'));
  const std::string archive = tmp("out.res");

  // "*" packs the whole working folder; the working folder is given with a trailing "/".
  ASSERT_EQ(RunTool({"a", archive, "*"}, tmp("src/")), 0);
  const std::string packed = ReadFile(archive);
  MakeFolder(tmp("dst"));
  ASSERT_EQ(RunTool({"e", archive, "*"}, tmp("dst/")), 0);
  // The snapshots map each path to its bytes, so equality proves byte-for-byte contents, empty
  // folders included.
  EXPECT_EQ(TreeSnapshot(tmp("dst/")), TreeSnapshot(tmp("src/")));
  // Seven entries: sub, sub/deeper, empty, a.txt, zero, the Cyrillic name and sub/deeper/b.bin.
  // This guards against both snapshots being equally empty or short.
  EXPECT_EQ(TreeSnapshot(tmp("dst/")).size(), 7u);

  // Optimising a compact archive keeps it as it is; both forms of the line work.
  ASSERT_EQ(RunTool({"o", archive, "*"}, {}), 0);
  // The second form leaves out the mask.
  ASSERT_EQ(RunTool({"o", archive}, {}), 0);
  // Neither optimise run may change a single byte of what the first pack wrote.
  EXPECT_EQ(ReadFile(archive), packed);
}

TEST(Resbuild, PackingIntoAnExistingArchiveAddsAndReplaces) {
  TempFolder tmp;
  MakeFolder(tmp("one"));
  MakeFolder(tmp("two/sub"));
  MakeFolder(tmp("dst"));
  WriteFile(tmp("one/keep.txt"), "kept");
  WriteFile(tmp("one/same.txt"), "old");
  WriteFile(tmp("two/same.txt"), "new");
  WriteFile(tmp("two/sub/added.txt"), "added");
  const std::string archive = tmp("two/inside.res");  // lies in the folder it packs

  ASSERT_EQ(RunTool({"a", archive, "*"}, tmp("one/")), 0);
  // The second pack goes into an archive that already exists and lies inside the packed folder.
  // The expected tree has no inside.res, so the archive is not stored into itself; same.txt holds
  // "new", so the later pack replaces the earlier entry.
  ASSERT_EQ(RunTool({"a", archive, "*"}, tmp("two/")), 0);
  ASSERT_EQ(RunTool({"e", archive, "*"}, tmp("dst/")), 0);
  EXPECT_EQ(TreeSnapshot(tmp("dst/")), (std::map<std::string, std::string>{{"keep.txt", "kept"},
                                                                          {"same.txt", "new"},
                                                                          {"sub", "<folder>"},
                                                                          {"sub/added.txt", "added"}}));
}

TEST(Resbuild, RefusesDamagedArchivesWithoutWritingAnything) {
  TempFolder tmp;
  // A folder entry, a file inside it and a top-level file; the first entry, "dir", ends at byte
  // 34.
  const std::string good = HandArchive({{"dir", "", 1}, {"dir/a.txt", "alpha"}, {"b.txt", "beta"}});
  std::string badCrc = good;
  // Flips one bit in the last byte, which is part of "beta", so only that entry's checksum
  // disagrees.
  badCrc[badCrc.size() - 1] ^= 0x01;
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::vector<std::pair<std::string, std::string>> cases = {
      {"bad magic", badMagic},
      {"checksum", badCrc},
      {"trailing bytes", good + "x"},
      {"parent", HandArchive({{"ok.txt", "fine"}, {"../evil.txt", "evil"}})},
      {"inner parent", HandArchive({{"a/../../evil.txt", "evil"}})},
      {"absolute", HandArchive({{"/tmp/evil.txt", "evil"}})},
      {"drive", HandArchive({{"C:evil.txt", "evil"}})},
      {"backslash", HandArchive({{"..\\evil.txt", "evil"}})},
      {"empty name", HandArchive({{"", "x"}})},
      {"folder with data", HandArchive({{"dir", "x", 1}})},
      {"kind", HandArchive({{"a", "x", 7}})},
  };
  // The cuts trace through the first entry: 15 ends inside the count, 17 just after the kind byte,
  // 20 inside the name "dir" (bytes 19 to 21), and 30 right after the data size, before the CRC.
  for (std::size_t cut : {0u, 4u, 8u, 12u, 15u, 17u, 20u, 30u})
    cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
  cases.push_back({"cut in the last data", good.substr(0, good.size() - 1)});

  // dst/inner exists beforehand and must be all that dst holds after every refused run.
  MakeFolder(tmp("dst/inner"));
  for (const auto& [what, bytes] : cases) {
    WriteFile(tmp("bad.res"), bytes);
    // All three commands must refuse the same damage: extract, optimise, and pack into it.
    EXPECT_EQ(RunTool({"e", tmp("bad.res"), "*"}, tmp("dst/inner/")), 2) << what;
    EXPECT_EQ(RunTool({"o", tmp("bad.res"), "*"}, {}), 2) << what;
    EXPECT_EQ(RunTool({"a", tmp("bad.res"), "*"}, tmp("dst/inner/")), 2) << what;
    // Not even optimise or pack may rewrite the damaged file.
    EXPECT_EQ(ReadFile(tmp("bad.res")), bytes) << what;
    EXPECT_EQ(TreeSnapshot(tmp("dst/")), (std::map<std::string, std::string>{{"inner", "<folder>"}})) << what;
  }
  // The hand-made archive itself is sound.
  WriteFile(tmp("good.res"), good);
  // A control run: the same archive undamaged extracts, so the refusals above come from the damage
  // alone.
  EXPECT_EQ(RunTool({"e", tmp("good.res"), "*"}, tmp("dst/inner/")), 0);
  EXPECT_EQ(TreeSnapshot(tmp("dst/inner/")),
            (std::map<std::string, std::string>{{"b.txt", "beta"}, {"dir", "<folder>"}, {"dir/a.txt", "alpha"}}));
}

#ifndef _WIN32
// Extraction never writes through a link or half an archive: every entry
// is checked against the others and against the destination first.
TEST(Resbuild, ExtractionRefusesLinksConflictsAndLongNamesBeforeWritingAnything) {
  // prepare is optional and runs after dest and outside exist, before the archive is written, to
  // plant links inside dest.
  struct Case {
    const char* what;
    std::vector<HandEntry> entries;
    std::function<void(const TempFolder&)> prepare;
  } cases[] = {
      {"a link to a folder outside", {{"a.txt", "first"}, {"link/evil.txt", "x"}},
       [](const TempFolder& t) { std::filesystem::create_directory_symlink(PathFromUtf8(t("outside")), PathFromUtf8(t("dest/link"))); }},
      {"a link to a file outside", {{"a.txt", "first"}, {"victim.txt", "x"}},
       [](const TempFolder& t) { std::filesystem::create_symlink(PathFromUtf8(t("outside/victim.txt")), PathFromUtf8(t("dest/victim.txt"))); }},
      {"a file that is also a folder", {{"a", "file"}, {"a/b", "x"}}, nullptr},
      {"a name too long", {{"a.txt", "first"}, {std::string(300, 'n'), "x"}}, nullptr},
  };
  // Each case gets a fresh TempFolder, so a link or file left by one case cannot affect the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    MakeFolder(tmp("dest"));
    MakeFolder(tmp("outside"));
    WriteFile(tmp("outside/victim.txt"), "mine");
    if (c.prepare) c.prepare(tmp);
    WriteFile(tmp("bad.res"), HandArchive(c.entries));
    // Taken after prepare, so the planted link counts as part of the state that must stay
    // unchanged.
    const auto before = TreeSnapshot(tmp("dest/"));
    // Each archive holds an entry that could be written before the offending one, except "a file
    // that is also a folder", where the file comes first. An unchanged dest therefore shows that
    // every entry is checked before anything is written.
    EXPECT_EQ(RunTool({"e", tmp("bad.res"), "*"}, tmp("dest/")), 2);
    EXPECT_EQ(TreeSnapshot(tmp("dest/")), before);
    EXPECT_EQ(ReadFile(tmp("outside/victim.txt")), "mine");
    // outside must still hold only victim.txt, so nothing was created through the folder link.
    EXPECT_EQ(TreeSnapshot(tmp("outside/")).size(), 1u);
  }
}

// Packing stores no link, none of the editor's temporary files, and never
// writes through a link at the part file's place.
TEST(Resbuild, PackingSkipsLinksAndTemporariesAndReplacesALinkedPartFile) {
  // Nothing may be stored through a link: link.txt points at a file outside src, and sub/up points
  // back at the temp root, which contains src itself.
  TempFolder tmp;
  MakeFolder(tmp("src/sub"));
  WriteFile(tmp("src/kept.txt"), "kept");
  WriteFile(tmp("outside.txt"), "secret");
  std::filesystem::create_symlink(PathFromUtf8(tmp("outside.txt")), PathFromUtf8(tmp("src/link.txt")));
  std::filesystem::create_directory_symlink(PathFromUtf8(tmp("")), PathFromUtf8(tmp("src/sub/up")));
  // Files named like the editor's ".~didevu-…tmp" temporaries, at the top and one level down, must
  // both be left out.
  WriteFile(tmp("src/.~didevu-12-0.tmp"), "half a database");
  WriteFile(tmp("src/sub/.~didevu-12-1.tmp"), "half a record");
  WriteFile(tmp("victim"), "mine");
  // out.res.part is a link to victim; writing the part file through it would overwrite "mine".
  std::filesystem::create_symlink(PathFromUtf8(tmp("victim")), PathFromUtf8(tmp("out.res.part")));
  ASSERT_EQ(RunTool({"a", tmp("out.res"), "*"}, tmp("src/")), 0);
  EXPECT_EQ(ReadFile(tmp("victim")), "mine");
  MakeFolder(tmp("check"));
  ASSERT_EQ(RunTool({"e", tmp("out.res"), "*"}, tmp("check/")), 0);
  // Only kept.txt and the now-empty sub survive: no link, no linked folder and no temporary.
  const std::map<std::string, std::string> expected{{"kept.txt", "kept"}, {"sub", "<folder>"}};
  EXPECT_EQ(TreeSnapshot(tmp("check/")), expected);
}
#endif

TEST(Resbuild, WrongCommandLinesAreRefused) {
  TempFolder tmp;
  // A valid empty archive, so every 1 below comes from the command line and not from the file.
  WriteFile(tmp("x.res"), HandArchive({}));
  const std::vector<std::vector<std::string>> lines = {
      {}, {"a"}, {"x", tmp("x.res"), "*"}, {"e", tmp("x.res"), "*.txt"}, {"e", tmp("x.res")}, {"a", tmp("x.res"), "*", "more"}};
  // The argument count is printed with a failure to help tell the lines apart.
  for (const auto& line : lines) EXPECT_EQ(RunTool(line, tmp.Folder()), 1) << line.size();
  // A well-formed line with a missing archive is an archive failure, 2, not a command-line
  // failure.
  EXPECT_EQ(RunTool({"e", tmp("missing.res"), "*"}, tmp.Folder()), 2);
}

}  // namespace
}  // namespace didevu
