// The demo databases must be databases the editor takes without a word:
// well-formed, reproduced exactly by unpacking and building, with every
// record holding its section's fields and the values its editor checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/Database.h"
#include "core/Element.h"
#include "core/FieldCodecs.h"
#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"
#include "demo/Demo.h"
#include "DemoSections.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using testing::TempFolder;

// One record split into its fields, in the order the record loader numbers them. Mask() drops the
// last byte of field 1. The tests check that this byte is the field's single zero, so "sword\0"
// gives the mask "sword".
struct Record {
  std::vector<std::string> fields;  // content of field 1, 2, ... at [0], [1], ...
  // Numbering starts at 1, like GetField. at() throws for a field number outside 1..size, so a
  // wrong number in a table fails the test instead of reading past the vector.
  const std::string& operator[](int n) const { return fields.at(n - 1); }
  std::string Mask() const { return fields.at(0).substr(0, fields.at(0).size() - 1); }
};

// Every record of the demo single set, by file and section number.
std::map<std::string, std::map<int, std::vector<Record>>> SplitSingleSet() {
  // Keyed by file name, then section tag. Because these are std::map, the tests iterate files in
  // name order and sections in tag order, not in demo order.
  std::map<std::string, std::map<int, std::vector<Record>>> all;
  // Built once and reused by every call, since several tests split the same single set.
  static const std::vector<DemoFile> files = DemoDatabases(false);
  for (const DemoFile& file : files) {
    ParsedDatabase parsed = ParseDatabase(file.bytes);
    for (const ParsedSection& section : parsed.sections) {
      for (std::string_view bytes : section.records) {
        // Each record gets its own prompts and loader, so nothing carries over between records.
        // Anything the loader asks is not checked here.
        ScriptedPrompts prompts;
        TZapisBaziDm record(prompts);
        record.Load(bytes, static_cast<std::int32_t>(bytes.size()));
        Record split;
        // Field n is pushed as the n-th entry, which keeps fields[n - 1] equal to GetField(n).
        for (int n = 1; n <= record.FieldCount; ++n) split.fields.push_back(record.GetField(n));
        all[file.name][section.tag].push_back(split);
      }
    }
  }
  return all;
}

// S_Spells, S_Armors and S_Weapons may attach one prototype several times.
// The S_* sections repeat their masks freely; quests only "dummy".
bool MaskMayRepeat(const std::string& file, int section, const std::string& mask) {
  // Spells sections 3 and up skip the distinct-mask check entirely. In quests section 1, only the
  // mask "dummy" may repeat. Every other section, including spells sections 1 and 2, must keep its
  // masks distinct.
  return (file == "spells.sdb" && section >= 3) ||
         (file == "quests.qdb" && section == 1 && mask == "dummy");
}

// Reads elements one after another to the end of content. A count is returned only when the reader
// stops exactly at the end, so trailing bytes that form no element turn the result into -1.
int ElementCount(std::string_view content) {
  ElementReader reader(content);
  Element element;
  int n = 0;
  while (reader.Next(element)) ++n;
  return reader.AtEnd() ? n : -1;  // -1: something was left that is no element
}

// Runs for both sets. The multi set is expected to name six of the single set's eight files, in
// the same order.
TEST(DemoDatabases, EachSetParsesAndUnpackingAndBuildingGiveTheSameBytes) {
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "multi" : "single");
    std::vector<DemoFile> files = DemoDatabases(multi);
    std::vector<std::string> names;
    for (const DemoFile& f : files) names.push_back(f.name);
    if (multi)
      EXPECT_THAT(names, ::testing::ElementsAre("items.idb", "perks.pdb", "prints.db", "levers.ldb",
                                              "spells.sdb", "units.udb"));
    else
      EXPECT_THAT(names, ::testing::ElementsAre("items.idb", "perks.pdb", "acks.db", "prints.db",
                                              "levers.ldb", "quests.qdb", "spells.sdb",
                                              "units.udb"));

    // One prompts object serves the whole set, so the IsEmpty check at the end covers unpacking
    // and building of every file.
    TempFolder temp;
    ScriptedPrompts prompts;
    ASSERT_TRUE(WriteDemoDatabases(temp("in"), multi));
    for (const DemoFile& file : files) {
      SCOPED_TRACE(file.name);
      ParsedDatabase parsed = ParseDatabase(file.bytes);
      ASSERT_EQ(parsed.status, ParsedDatabase::Status::Ok) << parsed.problem;
      EXPECT_FALSE(parsed.nonStandardRootTag);
      // The section count comes from kFieldCounts. Tags must run 1, 2, 3, ... in file order.
      ASSERT_EQ(parsed.sections.size(), kFieldCounts.at(file.name).size());
      for (std::size_t s = 0; s < parsed.sections.size(); ++s) {
        EXPECT_EQ(parsed.sections[s].tag, s + 1);
        // Each section holds between 3 and 5 records.
        EXPECT_GE(parsed.sections[s].records.size(), 3u);
        EXPECT_LE(parsed.sections[s].records.size(), 5u);
      }
      // The last ten bytes of each file must equal the database trailer.
      EXPECT_EQ(file.bytes.substr(file.bytes.size() - 10), std::string(kDatabaseTrailer));

      std::string original = temp("in/" + file.name);
      std::string rebuilt = temp("out/" + file.name);
      ASSERT_EQ(testing::ReadFile(original), file.bytes);
      // Unpacks into src/, then builds from the folder named after the file's base. Rebuilding
      // must reproduce the original byte for byte.
      UnpackDatabase(original, temp("src/"), prompts);
      BuildDatabase(temp("src/") + FileBaseOf(file.name) + kDelim, rebuilt, prompts);
      EXPECT_EQ(testing::ReadFile(rebuilt), file.bytes);
    }
    EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
  }
}

// Each multi-set file must be byte-identical to the single-set file of the same name. at() throws
// if the multi set names a file the single set lacks.
TEST(DemoDatabases, MultiSetHoldsTheSingleSetsRecords) {
  std::map<std::string, std::string> single;
  for (const DemoFile& f : DemoDatabases(false)) single[f.name] = f.bytes;
  for (const DemoFile& f : DemoDatabases(true)) EXPECT_EQ(f.bytes, single.at(f.name)) << f.name;
}

TEST(DemoDatabases, EveryRecordSplitsIntoItsSectionsFieldsWithDistinctMasks) {
  for (const auto& [file, sections] : SplitSingleSet()) {
    for (const auto& [tag, records] : sections) {
      SCOPED_TRACE(file + " section " + std::to_string(tag));
      std::set<std::string> masks;
      for (const Record& record : records) {
        // tag - 1 because tags start at 1 and the count vector at 0. For example, units.udb
        // section 2 needs kFieldCounts entry [1], which is 39 fields.
        EXPECT_EQ(static_cast<int>(record.fields.size()), kFieldCounts.at(file).at(tag - 1));
        // The field must not be empty, must end in a zero, and that zero must be its only one.
        // This is what lets Mask() return the whole name.
        ASSERT_FALSE(record[1].empty());
        EXPECT_EQ(record[1].back(), '\0');
        EXPECT_EQ(record[1].find('\0'), record[1].size() - 1);
        // Masks are collected per section. A repeat that MaskMayRepeat does not allow fails the
        // insert and names the mask.
        if (!MaskMayRepeat(file, tag, record.Mask())) {
          EXPECT_TRUE(masks.insert(record.Mask()).second) << record.Mask();
        }
      }
    }
  }
  // And the record element ends exactly where its fields end.
  for (const DemoFile& file : DemoDatabases(false))
    for (const ParsedSection& section : ParseDatabase(file.bytes).sections)
      for (std::string_view bytes : section.records) {
        // Second pass, over raw record bytes: each record must be exactly one element with tag 1,
        // with nothing after it.
        ElementReader reader(bytes);
        Element record;
        ASSERT_TRUE(reader.Next(record)) << file.name;
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(record.tag, 1);
        // The header is 2 bytes for content under 128 bytes and 5 otherwise. Content of 127 bytes
        // expects 2; content of 128 expects 5.
        EXPECT_EQ(record.headerSize, record.content.size() < 128 ? 2u : 5u);
        // The record's content must itself be a run of at least one element with nothing left
        // over. Both 0 and -1 fail here.
        EXPECT_GT(ElementCount(record.content), 0) << file.name;
      }
}

// Fields that hold several values have the length their editor writes;
// element fields hold the number of elements their rows take.
TEST(DemoDatabases, FieldsHoldTheSizesAndElementsTheirEditorsExpect) {
  struct Size {
    const char* file;
    int section, field;
    std::size_t bytes;
  };
  const Size sizes[] = {
      {"items.idb", 1, 4, 4},    {"items.idb", 1, 12, 28},  {"items.idb", 1, 14, 4},
      {"items.idb", 2, 3, 4},    {"items.idb", 2, 16, 1},   {"items.idb", 2, 22, 28},
      {"items.idb", 3, 17, 36},  {"items.idb", 3, 18, 36},  {"items.idb", 3, 19, 1},
      {"items.idb", 4, 16, 1},   {"items.idb", 4, 17, 4},   {"items.idb", 6, 17, 4},
      {"perks.pdb", 2, 6, 4},    {"perks.pdb", 2, 16, 1},   {"levers.ldb", 1, 2, 16},
      {"levers.ldb", 1, 3, 4},   {"levers.ldb", 1, 5, 4},   {"quests.qdb", 1, 7, 4},
      {"spells.sdb", 1, 12, 4},  {"spells.sdb", 1, 21, 5},  {"spells.sdb", 1, 23, 4},
      {"spells.sdb", 2, 2, 4},   {"units.udb", 1, 2, 28},   {"units.udb", 1, 3, 28},
      {"units.udb", 2, 8, 16},   {"units.udb", 2, 12, 28},  {"units.udb", 2, 25, 24},
      {"units.udb", 2, 28, 28},  {"units.udb", 2, 34, 1},   {"units.udb", 3, 26, 24},
      {"units.udb", 3, 27, 24},  {"units.udb", 3, 31, 12},  {"units.udb", 4, 7, 3},
      {"units.udb", 4, 8, 8},    {"units.udb", 4, 15, 1},
  };
  // Expected element count of a field in every record of a section, using ElementCount, so
  // leftover bytes (-1) also fail.
  struct Elements {
    const char* file;
    int section, field, count;
  };
  const Elements elements[] = {
      {"prints.db", 1, 2, 3}, {"prints.db", 1, 3, 3},  {"prints.db", 2, 4, 3},
      {"prints.db", 3, 3, 3}, {"units.udb", 2, 13, 4}, {"units.udb", 2, 18, 4},
      {"units.udb", 2, 24, 16}, {"units.udb", 3, 28, 4}, {"units.udb", 3, 29, 4},
  };
  auto all = SplitSingleSet();
  for (const Size& s : sizes)
    for (const Record& record : all.at(s.file).at(s.section))
      EXPECT_EQ(record[s.field].size(), s.bytes) << s.file << " " << s.section << ":" << s.field;
  for (const Elements& e : elements)
    for (const Record& record : all.at(e.file).at(e.section))
      EXPECT_EQ(ElementCount(record[e.field]), e.count) << e.file << " " << e.section << ":" << e.field;

  // Levers: a name of 24 characters, then the description and one zero.
  for (const Record& record : all.at("levers.ldb").at(1)) {
    // Field 8 must be longer than 25 bytes: 24 for the name, at least one description byte, and
    // the closing zero. The zero must be the last byte and the only one.
    EXPECT_GT(record[8].size(), 25u);
    EXPECT_EQ(record[8].find('\0'), record[8].size() - 1);
  }
  // Sound lists: every sound is four values, and at least one list is not empty.
  int sounds = 0;
  // In every acks.db section, fields 2 onward are lists of sounds.
  for (const auto& [tag, records] : all.at("acks.db"))
    for (const Record& record : records)
      for (std::size_t n = 2; n <= record.fields.size(); ++n) {
        // A copy, because the loop below consumes it.
        Bytes list = record[static_cast<int>(n)];
        // The list must read to its end first, so the loop only walks a list made wholly of
        // elements.
        ASSERT_GE(ElementCount(list), 0);
        while (!list.empty()) {
          // TakeElement takes the leading element off the list on each pass, which is how the loop
          // reaches empty. Each sound element must hold exactly four elements.
          EXPECT_EQ(ElementCount(TakeElement(list)), 4);
          ++sounds;
        }
      }
  // Counts sounds across all sections and fields, so this also shows some list is not empty.
  EXPECT_GT(sounds, 10);
}

// The values that the editors check on loading or fill in from another
// field agree with what the editors compute, so nothing is rewritten or
// refused when a demo record is opened and saved.
TEST(DemoDatabases, CheckedValuesAgreeWithTheEditors) {
  auto all = SplitSingleSet();
  auto intOf = [](const std::string& field) { return BytesToInt(field); };
  auto textOf = [](const std::string& field) { return TextBeforeZero(field); };

  const auto& materials = all.at("items.idb").at(1);
  // Field 4 of the k-th material must hold k, starting at 0. In quests, field 7 of the k-th record
  // holds k + 1, starting at 1.
  for (std::size_t k = 0; k < materials.size(); ++k) EXPECT_EQ(intOf(materials[k][4]), int(k));
  const auto& quests = all.at("quests.qdb").at(1);
  for (std::size_t k = 0; k < quests.size(); ++k) EXPECT_EQ(intOf(quests[k][7]), int(k + 1));

  // The text in typeField picks the number numberField must hold. For example, an items section 2
  // record typed "bow" must hold 5 in field 3. For perks, "none" maps to the largest 32-bit int.
  struct TypeRule {
    const char* file;
    int section, typeField, numberField;
    std::map<std::string, int> numbers;
  };
  const TypeRule rules[] = {
      {"items.idb", 2, 2, 3, {{"sword", 0}, {"axe", 1}, {"dagger", 2}, {"spear", 3}, {"hammer", 4},
                              {"bow", 5}, {"crossbow", 6}}},
      {"items.idb", 3, 2, 3, {{"helm", 0}, {"plate", 1}, {"leggings", 2}, {"shirt", 3},
                              {"pants", 4}, {"boots", 5}, {"gloves", 6}}},
      {"items.idb", 4, 2, 17, {{"dangersensor", 0}, {"wand", 5}, {"scroll", 8}}},
      {"items.idb", 6, 2, 17, {{"treasure", 0}, {"material", 1}, {"instruction", 2}}},
      {"perks.pdb", 2, 5, 6, {{"melee", 0}, {"archery", 1}, {"elemental", 3}, {"sense", 4},
                              {"astral", 5}, {"none", 2147483647}}},
  };
  for (const TypeRule& rule : rules)
    for (const Record& record : all.at(rule.file).at(rule.section)) {
      std::string type = textOf(record[rule.typeField]);
      // Stops on a type the table lacks, before at() on the next line would throw.
      ASSERT_TRUE(rule.numbers.count(type)) << rule.file << " " << type;
      EXPECT_EQ(intOf(record[rule.numberField]), rule.numbers.at(type)) << type;
    }

  // The field's number must be one of the listed values. The weapon set leaves out 6 and 7.
  struct ListRule {
    const char* file;
    int section, field;
    std::set<int> numbers;
  };
  const std::set<int> weapons{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const ListRule lists[] = {
      {"units.udb", 2, 2, {50, 51, 52}},
      {"spells.sdb", 1, 5, {0, 1, 2}},
      {"spells.sdb", 2, 4, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"units.udb", 3, 19, weapons},
      {"units.udb", 3, 40, weapons},
  };
  for (const ListRule& rule : lists)
    for (const Record& record : all.at(rule.file).at(rule.section))
      EXPECT_TRUE(rule.numbers.count(intOf(record[rule.field]))) << rule.file << ":" << rule.field;
}

}  // namespace
}  // namespace didevu
