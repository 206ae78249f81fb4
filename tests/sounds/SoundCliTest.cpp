// didevu-cli sounds: a sound row listed as text and JSON, and replaced from
// JSON only when every sound passes the editor's checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "sounds/SoundCli.h"
#include "editors/RowKinds.h"
#include "sounds/SoundListJson.h"
#include "sounds/SoundTestData.h"

namespace didevu {
namespace {

using test::SoundElement;
using test::Z;

// Record 1 ("villager") holds the two talk sounds and record 2 ("child") holds empty lists; a
// record's fields are its name, then the sound lists.
class SoundsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.PutRecord("acks", 3, 1, test::Record({Z("villager"), talk, ""}));
    tree.PutRecord("acks", 3, 2, test::Record({Z("child"), "", ""}));
  }
  // Section "3" of "acks" in the tree's "single" folder.
  SectionAddress Address() const { return {(tree.Root() / "single").string(), "acks", "3"}; }
  // Writes the JSON to a file, then replaces the villager row's TalkVoice list from it; returns
  // the exit code, 0 on success and 1 when refused.
  int Set(const std::string& json) {
    const auto path = tree.Root() / "sounds.json";
    test::WriteAll(path, json);
    return SetSoundRow(Address(), "villager", "TalkVoice", path.string(), prompts, out);
  }

  test::TempTree tree;
  ScriptedPrompts prompts;
  std::ostringstream out;
  // The first sound's file has a backslash and its text has a tab; the second text has quotes.
  // Together they exercise escaping in both output forms.
  const std::string talk = SoundElement("a\\1.wav", 3, "\xC4\xE0\t!", "t1") +
                           SoundElement("b.wav", -4, "say \"hi\"", "t2");
};

TEST_F(SoundsCommand, ListsARowByNumberOrNameAsTextOrJson) {
  // The row and column are given by number here. In text output each sound is one tab-separated
  // line, so the tab inside the text is written as a literal \x09.
  EXPECT_EQ(ShowSoundRow(Address(), "1", "2", false, prompts, out), 0);
  EXPECT_EQ(out.str(), "1\ta\\1.wav\t3\tДа\\x09!\tt1\n2\tb.wav\t-4\tsay \"hi\"\tt2\n");
  out.str("");
  // In JSON the same tab becomes \t, the backslash is doubled and the quotes are escaped.
  EXPECT_EQ(ShowSoundRow(Address(), "villager", "TalkVoice", true, prompts, out), 0);
  EXPECT_EQ(out.str(),
            "[\n{\"position\":1,\"file\":\"a\\\\1.wav\",\"unknown1\":3,\"text\":\"Да\\t!\",\"code\":\"t1\"},\n"
            "{\"position\":2,\"file\":\"b.wav\",\"unknown1\":-4,\"text\":\"say \\\"hi\\\"\",\"code\":\"t2\"}\n]\n");
  out.str("");
  EXPECT_EQ(ShowSoundRow(Address(), "child", "RestVoice", true, prompts, out), 0);
  // An empty sound list is listed as an empty array.
  EXPECT_EQ(out.str(), "[]\n");
  // Listing reports nothing through prompts when it succeeds.
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SoundsCommand, TheListedJsonSetsTheSameBytesAndAnEditedOneIsSaved) {
  const std::string before = tree.RecordBytes("acks", 3, 1);
  // Round trip: JSON printed by the listing sets back exactly the same record bytes.
  ASSERT_EQ(ShowSoundRow(Address(), "1", "TalkVoice", true, prompts, out), 0);
  EXPECT_EQ(Set(out.str()), 0);
  EXPECT_EQ(tree.RecordBytes("acks", 3, 1), before);

  out.str("");
  EXPECT_EQ(Set(R"([{"file":"new.wav","unknown1":"-7","text":"\u041f\u0440\u0438\u0432\u0435\u0442","code":"n"},
                   {"code":"m","text":"","unknown1":2147483647,"file":"\ud83d\ude00"}])"),
            1);  // an emoji has no place in CP1251
  EXPECT_EQ(tree.RecordBytes("acks", 3, 1), before);
  EXPECT_EQ(Set(R"([{"file":"new.wav","unknown1":"-7","text":"\u041f\u0440\u0438\u0432\u0435\u0442","code":"n"},
                   {"code":"m","text":"","unknown1":2147483647,"file":"x"}])"),
            0);
  // On success the name of the written record file is printed.
  EXPECT_EQ(out.str(), "0000001.zap\n");
  // The text is stored converted to CP1251, and the name field is left as it was.
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("acks", 3, 1), 2),
            SoundElement("new.wav", -7, "\xCF\xF0\xE8\xE2\xE5\xF2", "n") +
                SoundElement("x", 2147483647, "", "m"));
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("acks", 3, 1), 1), Z("villager"));
}

TEST_F(SoundsCommand, ARefusedListWritesNothingAndSaysWhy) {
  const std::string before = tree.RecordBytes("acks", 3, 1);
  struct Case {
    std::string json;
    std::string message;
  };
  // Cases in order: unknown1 one past the int32 maximum, a non-integer, a NUL in text, a Code
  // repeated, a missing key, a misspelt key, an unclosed array, an object instead of an array,
  // trailing text, and an unknown escape.
  const Case cases[] = {
      {R"([{"file":"a","unknown1":2147483648,"text":"","code":"x"}])",
       "Звук 1, Unknown1: Выделенное поле имеет неправильный формат."},
      {R"([{"file":"a","unknown1":"1.5","text":"","code":"x"}])",
       "Звук 1, Unknown1: Выделенное поле имеет неправильный формат."},
      {R"([{"file":"a","unknown1":1,"text":"a\u0000b","code":"x"}])",
       "Звук 1, Text: " + std::string(kCodePageMessage)},
      {R"([{"file":"a","unknown1":1,"text":"","code":"x"},{"file":"b","unknown1":2,"text":"","code":"x"}])",
       "Звук 2: Code \"x\" уже есть у звука 1. ОШИБКА! Такая запись уже есть в базе! Введите уникальную маску!"},
      {R"([{"file":"a","unknown1":1,"text":""}])", "нет ключа \"code\""},
      {R"([{"file":"a","unknown1":1,"text":"","code":"x","cod":"y"}])", "неизвестный ключ \"cod\""},
      {R"([{"file":"a","unknown1":1,"text":"","code":"x"})", "ожидалось ']'"},
      {R"({"file":"a"})", "ожидалось '['"},
      {"[] x", "лишнее после массива"},
      {R"([{"file":"a\q","unknown1":1,"text":"","code":"x"}])", "неизвестная escape-последовательность"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Cleared per case, so exactly one error box is counted for each refused list.
    prompts.Reset();
    EXPECT_EQ(Set(c.json), 1);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
    EXPECT_THAT(prompts.shown[0].text, ::testing::HasSubstr(c.message));
    EXPECT_EQ(tree.RecordBytes("acks", 3, 1), before);
  }
}

TEST_F(SoundsCommand, ARowThatHoldsNoSoundsIsRefused) {
  // Column "Name" is not a sound list and row 9 does not exist; both give exit code 1, with the
  // messages in this order.
  EXPECT_EQ(ShowSoundRow(Address(), "1", "Name", false, prompts, out), 1);
  EXPECT_EQ(ShowSoundRow(Address(), "1", "9", false, prompts, out), 1);
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre("Строка 1 (Name) не список звуков.",
                                                      "Нет строки 9 в разделе."));
}

}  // namespace
}  // namespace didevu
