// Import, find and the section table against floors measured in the same run:
//   importing a CSV that changes 10,000 prints records (limit twice
//   WriteFloor10000, writing the same 10,000 files directly as `set` would);
//   finding a text in a 20,000-record tree (10,000 weapons, 10,000 prints;
//   limit twice ReadFloor20000, reading every record file once);
//   opening a 1,000-weapon section as a table (limit 200 ms).
// Run by hand: build with -DDIDEVU_BENCH=ON, then bin/dataio_bench.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "core/Database.h"
#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"
#include "dataio/DataIoCli.h"
#include "dataio/SectionReader.h"
#include "dataio/SectionTable.h"
#include "demo/Demo.h"
#include "editors/sections/Sections.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

namespace fs = std::filesystem;

// The demo's first record of a section with another mask.
std::string Renamed(const std::string& record, const std::string& mask) {
  ScriptedPrompts quiet;
  TZapisBaziDm r(quiet);
  r.Load(record, static_cast<std::int32_t>(record.size()));
  const RDmDbStrRec field = TextToZString(mask);
  r.SetField(1, field.count, field.bytes);
  r.Rebuild();
  return r.Bytes();
}

struct Tree {
  Tree() {
    root = fs::temp_directory_path() / ("didevu-dataio-bench-" + std::to_string(std::random_device{}()));
    ScriptedPrompts prompts;
    const std::string demo = (root / "demo").string() + "/";
    WriteDemoDatabases(demo);
    for (const char* db : {"items.idb", "prints.db"}) UnpackDatabase(demo + db, demo + "src/", prompts);
    TFileInString weapon(prompts), print(prompts);
    weapon.LoadFromFile(demo + "src/items/2/0000001.zap");
    print.LoadFromFile(demo + "src/prints/1/0000001.zap");
    source = (root / "src").string() + "/";
    table = (root / "table").string() + "/";
    for (int k = 1; k <= 10000; ++k) {
      const std::string name = ZapNumber(k) + ".zap";
      MakeFolders(source + "items/2/");
      MakeFolders(source + "prints/1/");
      WriteFileAtomically(source + "items/2/" + name, Renamed(weapon.Data, "weapon_" + std::to_string(k)));
      WriteFileAtomically(source + "prints/1/" + name, Renamed(print.Data, "print_" + std::to_string(k)));
      if (k <= 1000) {
        MakeFolders(table + "items/2/");
        WriteFileAtomically(table + "items/2/" + name, Renamed(weapon.Data, "weapon_" + std::to_string(k)));
      }
      files.push_back(source + "prints/1/" + name);
    }
    for (int value : {20, 30}) {
      std::ostringstream text;
      text << "file,Clear Weather Lifetime\r\n";
      for (int k = 1; k <= 10000; ++k) text << k << ',' << value << "\r\n";
      const std::string path = (root / ("import" + std::to_string(value) + ".csv")).string();
      WriteFileAtomically(path, text.str());
      imports.push_back(path);
    }
  }
  ~Tree() { fs::remove_all(root); }
  fs::path root;
  std::string source, table;
  std::vector<std::string> files;    // the 10,000 prints records
  std::vector<std::string> imports;  // two CSV files, each changing every print
};

Tree& TheTree() {
  static Tree tree;
  return tree;
}

void Import10000(benchmark::State& state) {
  Tree& tree = TheTree();
  ScriptedPrompts prompts;
  std::ostringstream out;
  static int i = 0;  // across repetitions too: every run changes every record
  for (auto _ : state) {
    ImportRequest request;
    request.file = tree.imports[i++ % 2];
    request.by = "number";
    prompts.Reset();
    out.str("");
    if (ImportIntoSection({tree.source, "prints", "1"}, request, prompts, out) != 0 ||
        out.str().empty())
      state.SkipWithError("import failed or changed nothing");
  }
}
BENCHMARK(Import10000)->Unit(benchmark::kMillisecond);

// What `set` writes per record, done directly: each file whole, through a
// temporary file and a rename, with bytes that differ from the last run's.
void WriteFloor10000(benchmark::State& state) {
  Tree& tree = TheTree();
  ScriptedPrompts prompts;
  std::vector<std::string> bytes;
  for (const auto& f : tree.files) {
    TFileInString b(prompts);
    b.LoadFromFile(f);
    bytes.push_back(b.Data);
  }
  for (auto _ : state)
    for (std::size_t k = 0; k < tree.files.size(); ++k) WriteFileAtomically(tree.files[k], bytes[k]);
}
BENCHMARK(WriteFloor10000)->Unit(benchmark::kMillisecond);

// A mask, as "where is this used" asks; a number, for which every number
// row is formatted and compared too.
void Find20000(benchmark::State& state, const char* text) {
  const std::string& source = TheTree().source;  // the tree is made outside the timing
  for (auto _ : state) {
    const FindResult result = FindInSource(source, text, {});
    benchmark::DoNotOptimize(result.hits.size());
  }
}
BENCHMARK_CAPTURE(Find20000, Mask, "weapon_9999")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Find20000, Number, "150")->Unit(benchmark::kMillisecond);

// Where find's time goes: reading and parsing every record, and filling
// every grid cell, with no comparison.
void LoadGrids20000(benchmark::State& state) {
  const std::string& source = TheTree().source;
  for (auto _ : state)
    for (const SectionSchema* schema : {&sections::kWeapons, &sections::kBloodPrints})
      ForEachRecord(*schema, SectionFolderOf(source, *schema),
                    [](int, const std::string&, TZapisBaziDm&, const RecordGrid& grid) {
                      benchmark::DoNotOptimize(grid.cells.data());
                    });
}
BENCHMARK(LoadGrids20000)->Unit(benchmark::kMillisecond);

void ReadFloor20000(benchmark::State& state) {
  ScriptedPrompts prompts;
  TFileInString buffer(prompts);
  const std::string& source = TheTree().source;
  for (auto _ : state)
    for (const char* folder : {"items/2/", "prints/1/"})
      for (int k = 1; k <= 10000; ++k) {
        buffer.LoadFromFile(source + folder + ZapNumber(k) + ".zap");
        benchmark::DoNotOptimize(buffer.Data.size());
      }
}
BENCHMARK(ReadFloor20000)->Unit(benchmark::kMillisecond);

void OpenTable1000(benchmark::State& state) {
  ScriptedPrompts prompts;
  for (auto _ : state) {
    SectionTable table(sections::kWeapons, TheTree().table + "items/2/", prompts);
    table.Load();
    benchmark::DoNotOptimize(table.View(-1, true, {}).size());
  }
}
BENCHMARK(OpenTable1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace didevu

BENCHMARK_MAIN();
