/*
 * Pins the behaviour of TAnIniFile, an INI text held in memory, through tables of cases. Each read
 * case loads a text, asks for one key as a string, an integer and a boolean, and checks that
 * reading leaves the text unchanged. Each write case applies its writes in order, compares the
 * whole result with a golden text, and then reads back every value that no later write replaced.
 * Further tests cover LF-only and CR-only line breaks, loading, editing and saving through a
 * temporary folder, CP1251 and UTF-8 files, and a missing file. ScriptedPrompts records any
 * message the class shows.
 */
#include "support/AnIniFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/ScriptedPrompts.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using ::testing::IsEmpty;

// Texts are written with "|" for CR LF, so that the tables read as files.
std::string Crlf(std::string_view text) {
  std::string out;
  // Each '|' becomes two bytes, so "[S]|k=1|" (8 characters) becomes the 10 bytes
  // "[S]\r\nk=1\r\n"; every other character is copied as it is.
  for (char c : text) {
    if (c == '|')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

// --- Reading ---------------------------------------------------------------

struct ReadCase {
  // Turned into the test's name by the generator below.
  const char* name;
  // The INI text in '|' notation, passed through Crlf before loading.
  const char* text;
  const char* section;
  // Looked up exactly as given, with nothing trimmed, so a trailing blank is part of the key, as
  // in "blank before =".
  const char* key;
  // Expected ReadString result; "" when the section or key is not found.
  const char* value;
  // Expected ReadInteger result; 0 when the key is missing or its value is not a whole 32-bit
  // number, as with "12a" or "99999999999".
  std::int32_t integer;
  // Expected ReadBool result; the table has it true only where the value is exactly "1", so "2",
  // "5", "7" and "-3" all read as false.
  bool flag;
};

// The cases fix the lookup rules. Header names match in any case but keys only exactly. The key is
// everything before the first '=' and the value everything after it, blanks and later '='
// included. The first matching section and the first matching key win. A key that appears only
// under a later header is not found.
const ReadCase kReads[] = {
    {"plain", "[MainSettings]|Ver=1|", "MainSettings", "Ver", "1", 1, true},
    {"header in other case", "[mainsettings]|Ver=1|", "MainSettings", "Ver", "1", 1, true},
    {"key in other case", "[MainSettings]|ver=1|", "MainSettings", "Ver", "", 0, false},
    {"text after the header", "[S] ; note|k=v|", "S", "k", "v", 0, false},
    {"blank before =", "[S]|k =v|", "S", "k ", "v", 0, false},
    {"blank not trimmed", "[S]|k =v|", "S", "k", "", 0, false},
    {"value keeps blanks and =", "[S]|k= a=b |", "S", "k", " a=b ", 0, false},
    {"comment", "[S]|//Ver=5|", "S", "//Ver", "", 0, false},
    {"single slash key", "[S]|/x=1|", "S", "/x", "1", 1, true},
    {"lone slash is a comment", "[S]|/|x=7|", "S", "x", "7", 7, false},
    {"= first is no key", "[S]|=x|", "S", "", "", 0, false},
    {"blank lines skipped", "[S]||k=-3||", "S", "k", "-3", -3, false},
    {"not an integer", "[S]|n=12a|", "S", "n", "12a", 0, false},
    {"too big for 32 bits", "[S]|n=99999999999|", "S", "n", "99999999999", 0, false},
    {"two is not true", "[S]|b=2|", "S", "b", "2", 2, false},
    {"first key counts", "[S]|k=1|k=2|", "S", "k", "1", 1, true},
    {"first section counts", "[S]|k=1|[S]|j=3|", "S", "j", "", 0, false},
    {"key of the next section", "[S]|a=1|[T]|k=1|", "S", "k", "", 0, false},
    {"missing section", "[S]|k=1|", "T", "k", "", 0, false},
    {"last line without break", "[S]|k=5", "S", "k", "5", 5, false},
    {"lone CR at the end", "[S]|k=5\r", "S", "k", "5", 5, false},
    {"header too short", "[S|k=1|", "S", "k", "", 0, false},
    {"empty text", "", "S", "k", "", 0, false},
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, ReadsAndLeavesTheTextAlone) {
  const ReadCase& c = GetParam();
  ScriptedPrompts prompts;
  TAnIniFile ini(prompts);
  // Crlf is needed so the text reaches the class with real CR LF breaks.
  ini.SetText(Crlf(c.text));
  // A lone CR ends a line like CR LF does, and is held as CR LF.
  const std::string held = ini.Text();
  const std::string_view text = c.text;
  // For "[S]|k=5\r", Crlf gives "[S]\r\nk=5\r" and the held text gains a final "\n". Every other
  // case must be held byte for byte.
  EXPECT_EQ(held, !text.empty() && text.back() == '\r' ? Crlf(text) + "\n" : Crlf(text));
  EXPECT_EQ(ini.ReadString(c.section, c.key), c.value);
  EXPECT_EQ(ini.ReadInteger(c.section, c.key), c.integer);
  EXPECT_EQ(ini.ReadBool(c.section, c.key), c.flag);
  // Three reads must leave the text exactly as it was first held.
  EXPECT_EQ(ini.Text(), held);
}

// gtest names allow only letters, digits and '_', so "= first is no key" becomes
// "__first_is_no_key".
INSTANTIATE_TEST_SUITE_P(Cases, IniRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

TEST(IniReadQuirk, LookingIntoAnEmptySectionAddsABlankLine) {
  ScriptedPrompts prompts;
  TAnIniFile ini(prompts);
  ini.SetText(Crlf("[S]|[T]|k=1|"));
  // [S] has no lines before [T], so looking into it inserts an empty line after its header; the
  // value found is still empty.
  EXPECT_EQ(ini.ReadString("S", "k"), "");
  EXPECT_EQ(ini.Text(), Crlf("[S]||[T]|k=1|"));
  EXPECT_EQ(ini.ReadString("T", "k"), "1");
}

// --- Writing: golden texts -------------------------------------------------

struct Write {
  // Header name to write under; it is matched to an existing header in any case.
  const char* section;
  const char* key;
  // New value text, stored after '=' as given.
  const char* value;
};

// A text before, the writes applied in order, and the exact text expected after them.
struct WriteCase {
  const char* name;
  const char* before;
  std::vector<Write> writes;
  const char* after;
};

// An existing key has only its value replaced; comment lines and the header's own case stay. A new
// key goes after its section's last non-blank line, and a blank line is added before a following
// header when none is there. A new section is appended, preceded by a blank line unless the text
// already ends with one. Every result ends with CR LF.
const WriteCase kWrites[] = {
    {"into an empty text", "", {{"MainSettings", "Ver", "1"}}, "[MainSettings]|Ver=1|"},
    {"several into an empty text",
     "",
     {{"S", "A", "-5"}, {"S", "B", "1"}, {"S", "A", "6"}},
     "[S]|A=6|B=1|"},
    {"existing key: only its line changes",
     "; top|[A]|//x=0|x=1|y=2||[B]|x=9|",
     {{"A", "x", "5"}},
     "; top|[A]|//x=0|x=5|y=2||[B]|x=9|"},
    {"header in other case", "[mainsettings]|Ver=1|", {{"MainSettings", "Ver", "2"}},
     "[mainsettings]|Ver=2|"},
    {"new key before the next header",
     "[A]|x=1|[B]|y=2|",
     {{"A", "z", "3"}},
     "[A]|x=1|z=3||[B]|y=2|"},
    {"new key before a kept blank line",
     "[A]|x=1||[B]|",
     {{"A", "z", "3"}},
     "[A]|x=1|z=3||[B]|"},
    {"new key into an empty section before another",
     "[A]|[B]|y=2|",
     {{"A", "x", "1"}},
     "[A]|x=1||[B]|y=2|"},
    {"new key at the end of the last section",
     "[A]|x=1||[B]|z=0|",
     {{"B", "x", "2"}},
     "[A]|x=1||[B]|z=0|x=2|"},
    {"last line without break", "[A]|x=1", {{"A", "y", "2"}}, "[A]|x=1|y=2|"},
    {"header as the last line", "[A]|", {{"A", "y", "2"}}, "[A]|y=2|"},
    {"new section after a line", "[A]|x=1|", {{"B", "y", "2"}}, "[A]|x=1||[B]|y=2|"},
    {"new section after a blank line", "[A]|x=1||", {{"B", "y", "2"}}, "[A]|x=1||[B]|y=2|"},
    {"new section after a text without break", "[A]|x=1", {{"B", "y", "2"}},
     "[A]|x=1||[B]|y=2|"},
    {"new section after a short text", "|", {{"B", "y", "2"}}, "|[B]|y=2|"},
    // A last line ending in a lone CR is completed with its LF only, so
    // that it stays a line of its own.
    {"lone CR: new key", "[A]|x=1\r", {{"A", "y", "2"}}, "[A]|x=1|y=2|"},
    {"lone CR: new section", "[A]|x=1\r", {{"B", "y", "2"}}, "[A]|x=1||[B]|y=2|"},
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ProducesTheGoldenText) {
  const WriteCase& c = GetParam();
  ScriptedPrompts prompts;
  TAnIniFile ini(prompts);
  ini.SetText(Crlf(c.before));
  // Writes run in table order, so a later write of the same key replaces an earlier one.
  for (const Write& w : c.writes) ini.WriteString(w.section, w.key, w.value);
  EXPECT_EQ(ini.Text(), Crlf(c.after));
  // What was written reads back.
  for (const Write& w : c.writes) {
    // A write is read back only if no later entry writes the same section and key. For example
    // {"S","A","-5"} is skipped because {"S","A","6"} follows it. The entries sit in one vector,
    // so a higher address means a later write.
    bool overwritten = false;
    for (const Write& later : c.writes)
      if (&later > &w && std::string_view(later.section) == w.section &&
          std::string_view(later.key) == w.key)
        overwritten = true;
    if (!overwritten) {
      EXPECT_EQ(ini.ReadString(w.section, w.key), w.value) << w.key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, IniWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

TEST(IniWriteTyped, IntegersAndBooleans) {
  ScriptedPrompts prompts;
  TAnIniFile ini(prompts);
  ini.Clear();
  // -2147483647 - 1 is the smallest 32-bit int, written without the literal 2147483648, which is
  // too large for an int; it must round-trip through the text "-2147483648".
  ini.WriteInteger("S", "n", -2147483647 - 1);
  // Booleans are stored as "1" and "0".
  ini.WriteBool("S", "t", true);
  ini.WriteBool("S", "f", false);
  EXPECT_EQ(ini.Text(), Crlf("[S]|n=-2147483648|t=1|f=0|"));
  EXPECT_EQ(ini.ReadInteger("S", "n"), -2147483647 - 1);
  EXPECT_TRUE(ini.ReadBool("S", "t"));
  EXPECT_FALSE(ini.ReadBool("S", "f"));
}

// --- The file --------------------------------------------------------------

TEST(IniFile, LoadEditSaveKeepsEveryOtherByte) {
  testing::TempFolder dir;
  ScriptedPrompts prompts;
  // A comment line, a line with leading blanks and no '=', and a value ending in a backslash must
  // all come back from the save unchanged.
  const std::string original = Crlf("// settings|[MainSettings]|Ver=1|  odd line|Path=C:\\x\\|");
  testing::WriteFile(dir("DiDevu.ini"), original);

  TAnIniFile ini(prompts);
  ASSERT_TRUE(ini.LoadFromFile(dir("DiDevu.ini")));
  ini.WriteString("MainSettings", "Ver", "2");
  ASSERT_TRUE(ini.SaveToFile(dir("DiDevu.ini")));
  EXPECT_EQ(testing::ReadFile(dir("DiDevu.ini")),
            Crlf("// settings|[MainSettings]|Ver=2|  odd line|Path=C:\\x\\|"));
  // A successful load and save must show no message.
  EXPECT_THAT(prompts.shown, IsEmpty());
}

TEST(IniFile, LinesEndingInLfOrCrAloneAreReadAndWrittenWithCrLf) {
  // These texts use LF alone, CR alone, a mix, and LF followed by CR; each must still yield Ver
  // and DMPath.
  const char* const texts[] = {
      "[MainSettings]\nVer=1\nDMPath=/x/\n",
      "[MainSettings]\rVer=1\rDMPath=/x/\r",
      "[MainSettings]\r\nVer=1\nDMPath=/x/\r",
      "[MainSettings]\n\rVer=1\r\rDMPath=/x/",  // LF CR is two breaks
  };
  for (const char* text : texts) {
    ScriptedPrompts prompts;
    TAnIniFile ini(prompts);
    ini.SetText(text);
    EXPECT_EQ(ini.ReadInteger("MainSettings", "Ver"), 1) << text;
    EXPECT_EQ(ini.ReadString("MainSettings", "DMPath"), "/x/") << text;
    ini.WriteString("MainSettings", "Ver", "2");
    ini.WriteString("MainSettings", "New", "n");
    // After the writes, every CR must be followed by LF and every LF preceded by CR, so the edited
    // text keeps only CR LF breaks.
    for (std::size_t i = 0; i < ini.Text().size(); ++i) {
      const char c = ini.Text()[i];
      const bool crOfPair = c == '\r' && i + 1 < ini.Text().size() && ini.Text()[i + 1] == '\n';
      const bool lfOfPair = c == '\n' && i > 0 && ini.Text()[i - 1] == '\r';
      ASSERT_TRUE((c != '\r' && c != '\n') || crOfPair || lfOfPair) << text << " at " << i;
    }
    EXPECT_EQ(ini.ReadInteger("MainSettings", "Ver"), 2) << text;
    EXPECT_EQ(ini.ReadString("MainSettings", "New"), "n") << text;
  }
}

TEST(IniFile, ASettingsFileInCp1251IsReadAndSavedInCp1251) {
  testing::TempFolder dir;
  ScriptedPrompts prompts;
  // "C:\Игры\ДМ\" as the Windows program writes it.
  const std::string cp1251Path = "C:\\\xC8\xE3\xF0\xFB\\\xC4\xCC\\";
  testing::WriteFile(dir("DiDevu.ini"), Crlf("[MainSettings]|DMPath=") + cp1251Path + "\r\n");

  TAnIniFile ini(prompts);
  ASSERT_TRUE(ini.LoadFromFile(dir("DiDevu.ini")));
  // The bytes were taken as CP1251, and ReadString returns the value as UTF-8 text.
  EXPECT_TRUE(ini.IsCp1251());
  EXPECT_EQ(ini.ReadString("MainSettings", "DMPath"), "C:\\Игры\\ДМ\\");
  ini.WriteString("MainSettings", "Work", "D:\\Моды\\");
  ASSERT_TRUE(ini.SaveToFile(dir("DiDevu.ini")));
  // The untouched DMPath line keeps its original bytes, and the new Work line is stored in the
  // file's CP1251 as well.
  EXPECT_EQ(testing::ReadFile(dir("DiDevu.ini")),
            Crlf("[MainSettings]|DMPath=") + cp1251Path + "\r\nWork=D:\\\xCC\xEE\xE4\xFB\\\r\n");

  // A UTF-8 file stays UTF-8, with its byte order mark if it had one; a
  // character CP1251 has not keeps the file in UTF-8 rather than losing it.
  struct Case {
    std::string before, work, after;
  };
  // The first case is UTF-8 and stays UTF-8. In the second, the new value has a character CP1251
  // lacks, so the whole file, old DMPath included, is saved as UTF-8. The third keeps its byte
  // order mark.
  const Case keptAsUtf8[] = {
      {Crlf("[MainSettings]|DMPath=C:\\Игры\\|"), "D:\\Моды\\",
       Crlf("[MainSettings]|DMPath=C:\\Игры\\|Work=D:\\Моды\\|")},
      {Crlf("[MainSettings]|DMPath=") + cp1251Path + "\r\n", "D:\\游戏\\",
       Crlf("[MainSettings]|DMPath=C:\\Игры\\ДМ\\|Work=D:\\游戏\\|")},
      {"\xEF\xBB\xBF" + Crlf("[MainSettings]|DMPath=C:\\Игры\\|"), "D:\\Моды\\",
       "\xEF\xBB\xBF" + Crlf("[MainSettings]|DMPath=C:\\Игры\\|Work=D:\\Моды\\|")},
  };
  for (const Case& c : keptAsUtf8) {
    testing::WriteFile(dir("DiDevu.ini"), c.before);
    TAnIniFile again(prompts);
    ASSERT_TRUE(again.LoadFromFile(dir("DiDevu.ini")));
    // DMPath differs between the cases, so only the common start is compared.
    EXPECT_EQ(again.ReadString("MainSettings", "DMPath").substr(0, 3), "C:\\");
    again.WriteString("MainSettings", "Work", c.work);
    ASSERT_TRUE(again.SaveToFile(dir("DiDevu.ini")));
    EXPECT_EQ(testing::ReadFile(dir("DiDevu.ini")), c.after);
  }
  EXPECT_THAT(prompts.shown, IsEmpty());
}

TEST(IniFile, AMissingFileIsToldAndReadsEmpty) {
  testing::TempFolder dir;
  ScriptedPrompts prompts;
  TAnIniFile ini(prompts);
  EXPECT_FALSE(ini.LoadFromFile(dir("DiDevu.ini")));
  // The failed load shows exactly one message.
  EXPECT_EQ(prompts.shown.size(), 1u);
  // After a failed load, every read returns empty.
  EXPECT_EQ(ini.ReadString("MainSettings", "Ver"), "");
  // A fresh file: cleared, written whole, saved.
  ini.Clear();
  ini.WriteInteger("MainSettings", "Ver", 1);
  EXPECT_TRUE(ini.SaveToFile(dir("DiDevu.ini")));
  EXPECT_EQ(testing::ReadFile(dir("DiDevu.ini")), Crlf("[MainSettings]|Ver=1|"));
}

}  // namespace
}  // namespace didevu
