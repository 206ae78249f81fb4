// Writes an items.idb of about the given number of records for the check
// and diff benchmark: the demo database's records repeated over its six
// sections, each copy under its own mask, so that every record passes its
// section's checks as a modder's tree mostly does. A section's load
// correction (a field holding the record's number) is kept true.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "core/Conversions.h"
#include "core/Database.h"
#include "core/Element.h"
#include "core/FieldCodecs.h"
#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"
#include "demo/Demo.h"
#include "editors/EditorWindows.h"

namespace {

std::string ElementOf(std::uint8_t tag, const std::string& content) {
  return std::string(1, static_cast<char>(tag)) + didevu::EncodeLength(content.size()) + content;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace didevu;
  if (argc != 3) {
    std::cerr << "usage: gen_review_tree <items.idb> <records>\n";
    return 2;
  }
  const long records = std::atol(argv[2]);
  std::string demo;
  for (const DemoFile& f : DemoDatabases())
    if (f.name == "items.idb") demo = f.bytes;
  const ParsedDatabase parsed = ParseDatabase(demo);
  if (parsed.status != ParsedDatabase::Status::Ok || parsed.sections.empty()) return 1;

  ScriptedPrompts quiet;
  const long perSection = records / static_cast<long>(parsed.sections.size());
  std::string sections;
  for (const ParsedSection& s : parsed.sections) {
    const SectionSchema* schema = FindSchema("items", s.tag);
    std::string content;
    for (long k = 1; k <= perSection; ++k) {
      TZapisBaziDm record(quiet);
      const std::string_view source = s.records[(k - 1) % s.records.size()];
      record.Load(source, static_cast<std::int32_t>(source.size()));
      std::string mask = record.GetField(1);
      if (!mask.empty()) mask.pop_back();
      const RDmDbStrRec name = TextToZString(mask + "_" + std::to_string(k));
      record.SetField(1, name.count, name.bytes);
      if (schema && schema->loadCorrection.field > 0) {
        const std::string number = IntToBytes(static_cast<std::int32_t>(k + schema->loadCorrection.offset));
        record.SetField(schema->loadCorrection.field, 4, number);
      }
      record.Rebuild();
      content += record.Bytes();
    }
    sections += ElementOf(s.tag, content);
  }
  std::string file = ElementOf(1, sections) + std::string(kDatabaseTrailer);
  std::ofstream(argv[1], std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
  std::printf("%s: %ld records, %zu bytes\n", argv[1], perSection * static_cast<long>(parsed.sections.size()),
              file.size());
  return 0;
}
