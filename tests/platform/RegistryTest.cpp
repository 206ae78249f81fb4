/*
 * Tests the registry view over a Wine prefix, checking key lookup, value reads, key deletion and
 * Windows path mapping against registry text written to a temporary folder. OpenWineRegistry reads
 * user.reg for the current-user root and system.reg for the local-machine root, and SetRoot
 * switches between them. The fixture writes both files fresh for each test, so a DeleteKey that
 * rewrites a file affects only that test. Key and value names match without regard to case, and
 * OpenKey takes an absolute path or one relative to the open key. Reads with no key open come back
 * empty, and damaged text must give sections inside the text and leave the file untouched on
 * delete.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Registry.h"
#include "platform/WineRegFile.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Follows the Wine file layout: a header line, a comment naming the root, an arch line, then
// sections of a bracketed key with doubled backslashes and a timestamp, each followed by
// name=value lines. It holds escaped strings, a str(2) value, dwords, a hex list continued onto a
// second line by a trailing backslash, and the default value @.
const std::string kUserReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000

#arch=win32

[Software\\Greyfen Works\\Duskmoor\\Path Settings] 1700000000
#time=1d9a0c4b2e3f000
"CD-ROM PATH"="D:\\"
"Escapes"="a\"b\\c\nd"
"Expand"=str(2):"%WINDIR%\\x"
"Cyrillic"="\x414\x41c-\x0430bc"
"RESOURCES PATH"="C:\\Games\\Duskmoor\\res\\"
"Version"=dword:0000000a
"WORK PATH"="C:\\Games\\Duskmoor\\"
@="default"

[Software\\Other] 1700000001
"Long"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,\
  18,19,1a
"Negative"=dword:ffffffff
"Hex4"=hex(4):0a,00,00,00
)";

// VaDadode, its Sub subkey and VaDadodeX sit side by side, so a delete can be shown to take the
// subkey but not a key whose name only begins the same.
const std::string kSystemReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win32

[Software\\VaDadode] 1600000000
#time=1d0
"DMPath"="C:\\Old\\"
"MfHeight"=dword:00000258

[Software\\VaDadode\\Sub] 1600000000
"x"="y"

[Software\\VaDadodeX] 1600000000
"keep"="me"

[Software\\Zeta] 1600000000
"z"=dword:00000001
)";

class WineRegistryTest : public ::testing::Test {
 protected:
  // Both files are written before the registry is opened, so it sees them when it reads the
  // prefix.
  void SetUp() override {
    WriteFile(prefix_("user.reg"), kUserReg);
    WriteFile(prefix_("system.reg"), kSystemReg);
    reg_ = OpenWineRegistry(prefix_.Folder());
  }
  TempFolder prefix_;
  std::unique_ptr<Registry> reg_;
};

TEST_F(WineRegistryTest, FindsTheGameKeyAndReadsItsValues) {
  // The game key has no values of its own, so the file holds only its subkey.
  EXPECT_TRUE(reg_->KeyExists("\\Software\\Greyfen Works\\Duskmoor\\"));
  // Every part differs in case and the trailing backslash is left off; the key still matches.
  EXPECT_TRUE(reg_->KeyExists("\\software\\GREYFEN WORKS\\duskmoor\\path settings"));
  EXPECT_FALSE(reg_->KeyExists("\\Software\\Greyfen"));  // a part of a name is no key
  // A level deeper than any section is no key.
  EXPECT_FALSE(reg_->KeyExists("\\Software\\Greyfen Works\\Duskmoor\\Path Settings\\More"));

  ASSERT_TRUE(reg_->OpenKey("\\Software\\Greyfen Works\\Duskmoor\\"));
  ASSERT_TRUE(reg_->OpenKey("Path Settings"));  // relative to the open key
  const std::pair<const char*, const char*> texts[] = {
      {"WORK PATH", "C:\\Games\\Duskmoor\\"},
      {"resources path", "C:\\Games\\Duskmoor\\res\\"},
      {"CD-ROM PATH", "D:\\"},
      {"Escapes", "a\"b\\c\nd"},
      {"Expand", "%WINDIR%\\x"},
      {"Cyrillic", "ДМ-аbc"},
      {"", "default"},
      {"Missing", ""},
      {"Version", ""},  // a dword is no text
  };
  for (const auto& [name, expected] : texts) EXPECT_EQ(reg_->ReadString(name), expected) << name;
  // Hex 0000000a is 10.
  EXPECT_EQ(reg_->ReadInteger("Version"), 10);
  // A string value is no integer, so the result is std::nullopt, not 0.
  EXPECT_EQ(reg_->ReadInteger("WORK PATH"), std::nullopt);
  EXPECT_EQ(reg_->ReadInteger("Missing"), std::nullopt);

  // With the key closed, reads come back empty, and a failed OpenKey afterwards opens nothing
  // either.
  reg_->CloseKey();
  EXPECT_EQ(reg_->ReadString("WORK PATH"), "");
  EXPECT_FALSE(reg_->OpenKey("\\Software\\Nothing"));
  EXPECT_EQ(reg_->ReadString("WORK PATH"), "");
}

// Long runs over two lines through a trailing backslash; the values after it must still be found.
TEST_F(WineRegistryTest, ReadsIntegersAfterAValueSpreadOverLines) {
  ASSERT_TRUE(reg_->OpenKey("\\Software\\Other"));
  // The dword ffffffff is read as a signed 32-bit value, -1.
  EXPECT_EQ(reg_->ReadInteger("Negative"), -1);
  // hex(4) is the dword type given as raw little-endian bytes, so 0a,00,00,00 is 10.
  EXPECT_EQ(reg_->ReadInteger("Hex4"), 10);
  // Twenty-six bytes of plain hex are neither an integer nor text.
  EXPECT_EQ(reg_->ReadInteger("Long"), std::nullopt);
  EXPECT_EQ(reg_->ReadString("Long"), "");
}

TEST_F(WineRegistryTest, EachRootReadsItsOwnFile) {
  // LocalMachine reads system.reg, where the user's game key does not exist.
  reg_->SetRoot(RegistryRoot::LocalMachine);
  EXPECT_FALSE(reg_->KeyExists("\\Software\\Greyfen Works\\Duskmoor\\"));
  ASSERT_TRUE(reg_->OpenKey("\\Software\\VaDadode"));
  EXPECT_EQ(reg_->ReadString("DMPath"), "C:\\Old\\");
  // Hex 00000258 is 600.
  EXPECT_EQ(reg_->ReadInteger("MfHeight"), 600);
  reg_->SetRoot(RegistryRoot::CurrentUser);  // closes the key
  EXPECT_EQ(reg_->ReadString("DMPath"), "");
  EXPECT_FALSE(reg_->KeyExists("\\Software\\VaDadode"));
}

TEST_F(WineRegistryTest, DeleteKeyRewritesTheFileWithoutTheKeyAndItsSubkeys) {
  reg_->SetRoot(RegistryRoot::LocalMachine);
  ASSERT_TRUE(reg_->OpenKey("\\Software\\VaDadode\\Sub"));
  // The parent of the open key is deleted, named in a different case and with a trailing
  // backslash. Sub goes with it and VaDadodeX stays, though its name begins the same. The rest of
  // the file keeps every byte, timestamps included, while the #time line of the deleted section
  // goes too.
  EXPECT_TRUE(reg_->DeleteKey("\\SOFTWARE\\vadadode\\"));
  EXPECT_EQ(ReadFile(prefix_("system.reg")), R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win32

[Software\\VaDadodeX] 1600000000
"keep"="me"

[Software\\Zeta] 1600000000
"z"=dword:00000001
)");
  EXPECT_EQ(reg_->ReadString("x"), "");  // the deleted key was closed
  EXPECT_FALSE(reg_->KeyExists("\\Software\\VaDadode"));
  EXPECT_TRUE(reg_->KeyExists("\\Software\\VaDadodeX"));
  // Deleting the same key again finds nothing and returns false.
  EXPECT_FALSE(reg_->DeleteKey("\\Software\\VaDadode"));
  EXPECT_FALSE(reg_->DeleteKey("\\"));  // the root stays
  // Only the file of the current root is rewritten.
  EXPECT_EQ(ReadFile(prefix_("user.reg")), kUserReg);

  // Only user.reg and system.reg may remain in the prefix folder.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(PathFromUtf8(prefix_.Folder()))) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // no temporary file left behind
}

// The arch line marks a 64-bit prefix, where a 32-bit program's machine keys sit under
// Software\Wow6432Node. Lookup, read and delete of Software\VaDadode all reach that section.
TEST(WineRegistry, MachineKeysOfA32BitProgramAreFoundUnderWow6432Node) {
  TempFolder prefix;
  WriteFile(prefix("system.reg"), "WINE REGISTRY Version 2\n\n#arch=win64\n\n"
                                  "[Software\\\\Wow6432Node\\\\VaDadode] 1\n\"DMPath\"=\"C:\\\\Dm\\\\\"\n\n"
                                  "[Software\\\\Keep] 1\n");
  auto reg = OpenWineRegistry(prefix.Folder());
  reg->SetRoot(RegistryRoot::LocalMachine);
  ASSERT_TRUE(reg->KeyExists("\\Software\\VaDadode"));
  ASSERT_TRUE(reg->OpenKey("\\Software\\VaDadode"));
  EXPECT_EQ(reg->ReadString("DMPath"), "C:\\Dm\\");
  EXPECT_TRUE(reg->DeleteKey("\\Software\\VaDadode"));
  // The deleted section takes its following blank line with it, leaving the header, the arch line
  // and Keep.
  EXPECT_EQ(ReadFile(prefix("system.reg")), "WINE REGISTRY Version 2\n\n#arch=win64\n\n[Software\\\\Keep] 1\n");
}

TEST(WineRegistry, AKeyInBothViewsIsDeletedFromBoth) {
  // Deleting only the 64-bit one would leave the 32-bit one to be found
  // under the same name right afterwards.
  TempFolder prefix;
  WriteFile(prefix("system.reg"), "WINE REGISTRY Version 2\n\n"
                                  "[Software\\\\VaDadode] 1\n\"a\"=\"64\"\n\n"
                                  "[Software\\\\Keep] 1\n\n"
                                  "[Software\\\\Wow6432Node\\\\VaDadode\\\\Sub] 1\n\"a\"=\"32\"\n");
  auto reg = OpenWineRegistry(prefix.Folder());
  reg->SetRoot(RegistryRoot::LocalMachine);
  EXPECT_TRUE(reg->DeleteKey("\\Software\\VaDadode"));
  EXPECT_FALSE(reg->KeyExists("\\Software\\VaDadode"));
  // Both the 64-bit section and the Wow6432Node subkey are gone; Keep stays with the blank line
  // that followed it.
  EXPECT_EQ(ReadFile(prefix("system.reg")), "WINE REGISTRY Version 2\n\n[Software\\\\Keep] 1\n\n");
}

TEST(WineRegistry, WithoutAPrefixTheRegistryIsEmpty) {
  TempFolder parent;
  const std::string missing = parent("no-prefix/");
  // A prefix folder that does not exist and an empty prefix string both give a registry that is
  // empty at either root. Every lookup fails, every read comes back empty and every delete returns
  // false.
  for (const std::string& prefix : {missing, std::string()}) {
    auto reg = OpenWineRegistry(prefix);
    for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
      reg->SetRoot(root);
      EXPECT_FALSE(reg->KeyExists("\\Software\\Greyfen Works\\Duskmoor\\"));
      EXPECT_FALSE(reg->OpenKey("\\Software\\VaDadode"));
      EXPECT_EQ(reg->ReadString("DMPath"), "");
      EXPECT_EQ(reg->ReadInteger("MfHeight"), std::nullopt);
      EXPECT_FALSE(reg->DeleteKey("\\Software\\VaDadode"));
    }
  }
  // Not even DeleteKey creates the missing prefix folder.
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(missing)));
}

TEST(WineRegistry, DamagedFilesAreReadWithoutHarm) {
  // Every cut of the fixture, and lines that end too early or hold nonsense.
  std::string damaged = kUserReg +
                        "[Software\\\\Broken\n\"a\"=\"open\n\"b\"=dword:zz\n\"c\"=dword:123456789\n"
                        "\"d\"=\"\\x\"\n\"e\"=hex(4):0a,00\n\"f\"=\"\\xd800\"\n\"g\n@\n";
  // Every prefix of the damaged text, from empty to complete, is parsed; each section's begin and
  // end must be in order and lie inside the parsed text.
  for (std::size_t cut = 0; cut <= damaged.size(); ++cut) {
    winereg::File f = winereg::Parse(damaged.substr(0, cut));
    for (const auto& s : f.sections) {
      ASSERT_LE(s.begin, s.end);
      ASSERT_LE(s.end, f.text.size());
    }
  }
  TempFolder prefix;
  WriteFile(prefix("user.reg"), damaged);
  auto reg = OpenWineRegistry(prefix.Folder());
  // The intact sections before the damage are still read.
  ASSERT_TRUE(reg->OpenKey("\\Software\\Other"));
  EXPECT_EQ(reg->ReadInteger("Hex4"), 10);
  // A header without its closing bracket opens no key.
  EXPECT_FALSE(reg->KeyExists("\\Software\\Broken"));
  // The nonsense after the broken header belongs to no key.
  EXPECT_EQ(reg->ReadInteger("b"), std::nullopt);
}

TEST(WineRegistry, AValueLineEndingInABackslashNeverSwallowsTheNextKey) {
  // The old program key, then a key of someone else's right after a line
  // that claims to go on. Deleting the old key must not take the other with
  // it: the other key is read as a key, and the damaged file stays as it is.
  const std::string head = "WINE REGISTRY Version 2\n\n[Software\\\\VaDadode] 1\n";
  const std::string tail = "[Software\\\\Keep] 1\n\"k\"=\"v\"\n";
  // Each stray line ends in a backslash that would continue onto the next header. The cases are a
  // hex list cut after one line, one cut after two, a string left open after an escaped backslash,
  // and a continuation followed by a new value line.
  const std::string strayLines[] = {
      "\"h\"=hex:01,02,\\\n",
      "\"h\"=hex:01,02,\\\n  03,04,\\\n",
      "\"p\"=\"C:\\\\\\\n",
      "\"h\"=hex:01,\\\n\"q\"=dword:00000001\n",
  };
  for (const std::string& stray : strayLines) {
    const std::string text = head + stray + tail;
    // The parser reports the damage by leaving clean false.
    EXPECT_FALSE(winereg::Parse(text).clean) << stray;
    TempFolder prefix;
    WriteFile(prefix("system.reg"), text);
    auto reg = OpenWineRegistry(prefix.Folder());
    reg->SetRoot(RegistryRoot::LocalMachine);
    // Keep is still read as a key of its own.
    ASSERT_TRUE(reg->OpenKey("\\Software\\Keep")) << stray;
    EXPECT_EQ(reg->ReadString("k"), "v");
    // In a file that did not parse cleanly, the delete is refused and the file stays exactly as
    // written.
    EXPECT_FALSE(reg->DeleteKey("\\Software\\VaDadode")) << stray;
    EXPECT_EQ(ReadFile(prefix("system.reg")), text);
  }
  // Both fixtures parse clean, so the other tests do not run on damaged text.
  EXPECT_TRUE(winereg::Parse(kUserReg).clean);
  EXPECT_TRUE(winereg::Parse(kSystemReg).clean);
}

// Each input ends in the closing quote because Unescape reads from pos up to the given quote
// character, appends the decoded bytes to out and leaves pos just past the quote. pos must
// therefore equal the input size. Octal escapes also decode, so \101 is 'A' and \7 is the bell
// character.
TEST(WineRegistry, UnescapeDecodesWineEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(plain")", "plain"},
      {R"(a\\b\"c")", "a\\b\"c"},
      {R"(\n\r\t\0")", std::string("\n\r\t\0", 4)},
      {R"(\x41\x042f")", "AЯ"},
      {R"(\xd83d\xde00")", "\xF0\x9F\x98\x80"},  // a surrogate pair is one character
      {R"(\101\7")", "A\a"},
      {R"(raw ДМ")", "raw ДМ"},
  };
  for (const auto& [in, expected] : cases) {
    std::size_t pos = 0;
    std::string out;
    EXPECT_TRUE(winereg::Unescape(in, pos, '"', out)) << in;
    EXPECT_EQ(out, expected) << in;
    EXPECT_EQ(pos, in.size()) << in;
  }
  std::size_t pos = 0;
  std::string out;
  // Input that ends before any closing quote fails, here just after a lone backslash.
  EXPECT_FALSE(winereg::Unescape("no end\\", pos, '"', out));
}

TEST(WineRegistry, APrefixEndingInADelimiterMapsAsOneWithout) {
  const std::string delimiter(1, static_cast<char>(std::filesystem::path::preferred_separator));
  // A prefix without a delimiter, with /, or with the platform separator all map the same way. The
  // drive letter becomes a lower-case folder under dosdevices and backslashes become /.
  for (const std::string& prefix : {std::string("pre"), std::string("pre/"), "pre" + delimiter})
    EXPECT_EQ(WinePathToLocal(prefix, "D:\\Games\\"), "pre/dosdevices/d:/Games/") << prefix;
}

// Windows has no folder named "c:", and the prefix's folders are mapped
// only where the Wine prefix is read from outside Wine.
#ifndef _WIN32
TEST(WineRegistry, WindowsPathsMapIntoTheDosDevicesOfThePrefix) {
  TempFolder prefix;
  // Folders on disk whose spelling the mapping must pick up, including Cyrillic names.
  std::filesystem::create_directories(PathFromUtf8(prefix("dosdevices/c:/Games/Duskmoor/res")));
  std::filesystem::create_directories(PathFromUtf8(prefix("dosdevices/c:/старые базы/ёлка")));
  const std::string p = prefix.Folder() + "dosdevices/";
  // Leading parts that exist on disk take the disk's spelling, matched without case, and the rest
  // is kept as written; C:\Games\New\Sub has no New folder, so New/Sub stays. Forward slashes are
  // accepted too. A path without a drive letter, a UNC path and the empty string come back
  // unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Games\\Duskmoor\\", p + "c:/Games/Duskmoor/"},
      {"c:\\GAMES\\duskmoor\\RES", p + "c:/Games/Duskmoor/res"},  // matched as Wine matches
      {"C:\\Старые Базы\\ЁЛКА\\", p + "c:/старые базы/ёлка/"},      // every letter, not only ASCII
      {"C:\\Games\\New\\Sub\\", p + "c:/Games/New/Sub/"},
      {"C:/Games/Duskmoor", p + "c:/Games/Duskmoor"},
      {"D:\\", p + "d:/"},
      {"relative\\path", "relative\\path"},
      {"\\\\server\\share", "\\\\server\\share"},
      {"", ""},
  };
  auto reg = OpenWineRegistry(prefix.Folder());
  for (const auto& [windows, local] : cases) {
    EXPECT_EQ(WinePathToLocal(prefix.Folder(), windows), local) << windows;
    // The registry's LocalPath gives the same result for its own prefix.
    EXPECT_EQ(reg->LocalPath(windows), local) << windows;
  }
}
#endif

#ifndef _WIN32
TEST(WineRegistry, DefaultPrefixFollowsWineprefixElseHome) {
  const char* oldPrefix = std::getenv("WINEPREFIX");
  const std::string saved = oldPrefix ? oldPrefix : "";
  // A set WINEPREFIX is used as it is, while one set to the empty string falls back to HOME/.wine.
  setenv("WINEPREFIX", "/opt/games/prefix", 1);
  EXPECT_EQ(DefaultWinePrefix(), "/opt/games/prefix");
  setenv("WINEPREFIX", "", 1);
  const char* home = std::getenv("HOME");
  if (home) {
    EXPECT_EQ(DefaultWinePrefix(), std::string(home) + "/.wine");
  }
  // The caller's environment is restored, so later tests see the old WINEPREFIX.
  if (oldPrefix) setenv("WINEPREFIX", saved.c_str(), 1);
  else unsetenv("WINEPREFIX");
}
#endif

}  // namespace
}  // namespace didevu
