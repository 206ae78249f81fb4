#include <gtest/gtest.h>

#include <random>

#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"

namespace didevu {
namespace {

std::string B(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

class Record : public ::testing::Test {
 protected:
  ScriptedPrompts prompts;
  TZapisBaziDm rec{prompts};
  void Load(const std::string& bytes) { rec.Load(bytes, static_cast<std::int32_t>(bytes.size())); }
};

TEST_F(Record, LoadGetSetRebuild) {
  const std::string loaded = B({0x01, 0x0E, 0x01, 0x02, 0x07, 0x02, 0x04, 0x41, 0x42});
  Load(loaded);
  EXPECT_EQ(rec.ByteCount, 9);
  EXPECT_EQ(rec.ContentLength, 7);
  EXPECT_EQ(rec.FieldCount, 2);
  EXPECT_EQ(rec.GetField(2), "AB");
  EXPECT_EQ(rec.LastFieldLength, 2);
  rec.SetField(1, 2, B({0xAA, 0xBB}));
  EXPECT_EQ(rec.ByteCount, 9);  // Bytes describe the old record until Rebuild
  EXPECT_EQ(rec.Bytes(), loaded);
  EXPECT_EQ(rec.Content(), B({0x01, 0x04, 0xAA, 0xBB, 0x02, 0x04, 0x41, 0x42}));
  rec.Rebuild();
  EXPECT_EQ(rec.Bytes(), B({0x01, 0x10, 0x01, 0x04, 0xAA, 0xBB, 0x02, 0x04, 0x41, 0x42}));
  EXPECT_EQ(rec.ByteCount, 10);
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(Record, FieldNumberOutOfRange) {
  Load(B({0x01, 0x06, 0x01, 0x02, 0x07}));
  rec.GetField(1);
  for (std::int32_t n : {0, 2, -1}) {
    prompts.Reset();
    EXPECT_EQ(rec.GetField(n), "ERROR!");
    EXPECT_EQ(rec.LastFieldLength, 1);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Неправильный номер поля базы!");
    EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
    EXPECT_EQ(prompts.shown[0].buttons, Buttons::Ok);
  }
  const std::string before(rec.Content());
  rec.SetField(5, 1, "x");
  EXPECT_EQ(rec.Content(), before);
}

TEST_F(Record, EmptyFieldsAndLengthForms) {
  // Field 1 empty, field 2 in the long form for two bytes, field 3 four bytes.
  const std::string record =
      B({0x05, 0x1E, 0x01, 0x00, 0x02, 0x05, 0x00, 0x00, 0x00, 0x41, 0x42, 0x03, 0x08, 1, 2, 3, 4});
  Load(record);
  EXPECT_EQ(rec.FieldCount, 3);
  EXPECT_EQ(rec.GetField(1), "");
  EXPECT_EQ(rec.LastFieldLength, 0);
  EXPECT_EQ(rec.GetField(2), "AB");

  rec.SetField(3, 200, std::string(200, 'z'));
  EXPECT_EQ(rec.Content().substr(0, 9), record.substr(2, 9));  // the long form of field 2 is kept
  EXPECT_EQ(rec.Content().substr(9, 5), B({0x03, 0x91, 0x01, 0x00, 0x00}));
  EXPECT_EQ(rec.ContentLength, 214);
  rec.Rebuild();
  // 214 content bytes: the record's own length is now long, 2 * 214 + 1 = 429.
  EXPECT_EQ(rec.Bytes().substr(0, 5), B({0x01, 0xAD, 0x01, 0x00, 0x00}));
  EXPECT_EQ(rec.ByteCount, 5 + 214);
}

TEST_F(Record, RebuildStartsWithTagOneAndShortForm) {
  Load(B({0x05, 0x0F, 0x00, 0x00, 0x00, 0x01, 0x02, 0x07}));  // tag 05, long form for 3 bytes
  rec.Rebuild();
  EXPECT_EQ(rec.Bytes(), B({0x01, 0x06, 0x01, 0x02, 0x07}));
  const std::string plain = B({0x01, 0x0C, 0x01, 0x02, 0x07, 0x02, 0x02, 0x08});
  Load(plain);
  rec.Rebuild();
  EXPECT_EQ(rec.Bytes(), plain);
}

// Every prefix of a record and random bytes: fields never reach past the
// content, and a field set to itself leaves the content as it was.
void CheckNeverReadsPast(TZapisBaziDm& rec, ScriptedPrompts& prompts, const std::string& bytes) {
  rec.Load(bytes, static_cast<std::int32_t>(bytes.size()));
  ASSERT_EQ(rec.ByteCount, static_cast<std::int32_t>(rec.Bytes().size()));
  ASSERT_EQ(rec.ContentLength, static_cast<std::int32_t>(rec.Content().size()));
  ASSERT_LE(rec.Content().size(), bytes.size());
  // Each field takes at least its tag and first length byte besides its content.
  std::size_t total = 0;
  for (std::int32_t n = 1; n <= rec.FieldCount; ++n) {
    const std::string field = rec.GetField(n);
    ASSERT_EQ(rec.LastFieldLength, static_cast<std::int32_t>(field.size()));
    total += field.size() + 2;
  }
  ASSERT_LE(total, rec.Content().size());
  EXPECT_TRUE(prompts.shown.empty());
  if (rec.FieldCount > 0) {
    const std::string last = rec.GetField(rec.FieldCount);
    rec.SetField(rec.FieldCount, static_cast<std::int32_t>(last.size()), last);
    EXPECT_EQ(rec.GetField(rec.FieldCount), last);
    rec.Rebuild();
    EXPECT_EQ(rec.ByteCount, static_cast<std::int32_t>(rec.Bytes().size()));
  }
}

TEST_F(Record, CutAndGarbageRecords) {
  const std::string good = B({0x01, 0x38, 0x01, 0x00, 0x02, 0x05, 0x00, 0x00, 0x00, 0x41, 0x42, 0x03, 0x08,
                              1, 2, 3, 4, 0x04, 0x0B, 0x00, 0x00, 0x00, 9, 9, 9, 9, 9, 0x05, 0x02, 0x00});
  for (std::size_t cut = 0; cut <= good.size(); ++cut) {
    SCOPED_TRACE(cut);
    CheckNeverReadsPast(rec, prompts, good.substr(0, cut));
  }
  std::mt19937 random(12345);
  for (int round = 0; round < 2000; ++round) {
    std::string garbage(random() % 48, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    SCOPED_TRACE(round);
    CheckNeverReadsPast(rec, prompts, garbage);
  }
}

TEST_F(Record, ByteCountIsNeverTrustedBeyondTheBytes) {
  const std::string bytes = B({0x01, 0x06, 0x01, 0x02, 0x07});
  rec.Load(bytes, 1000);
  EXPECT_EQ(rec.ByteCount, 5);
  EXPECT_EQ(rec.FieldCount, 1);
  rec.Load(bytes, -3);
  EXPECT_EQ(rec.ByteCount, 0);
  EXPECT_EQ(rec.FieldCount, 0);
  rec.Load(bytes, 3);  // the count cuts the record down to a field's lone tag
  EXPECT_EQ(rec.FieldCount, 0);
}

}  // namespace
}  // namespace didevu
