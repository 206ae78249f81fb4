// The section editor's logic against its floors, measured in the same run:
//   FormShow of 1,000 records (limit 100 ms) against reading the same 1,000
//   files whole (ReadFilesFloor);
//   LoadFil of one 92-row race model (limit 2 ms) against reading its file;
//   sorting 1,000 records by mask (limit 50 ms), the pure sort and the
//   whole Sort button with its renames;
//   FormShow of 1,000 weapons (limit 100 ms), and of 1,000 materials whose
//   record numbers are all wrong, so that loading rewrites every file
//   (limit twice WriteMaterialsFloor, writing the same 1,000 files).
// Run by hand: build with -DDIDEVU_BENCH=ON, then bin/editors_bench.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "bench/RaceModel.h"
#include "core/Conversions.h"
#include "core/Database.h"
#include "core/FieldCodecs.h"
#include "core/ScriptedPrompts.h"
#include "editors/ScriptedEditorDialogs.h"
#include "editors/SectionEditor.h"
#include "editors/sections/Sections.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

namespace fs = std::filesystem;
using bench::Record;
using bench::Z;

std::string RaceModel(const std::string& name) { return Record(bench::RaceModelFields(name)); }

std::string Mask(std::mt19937& random) {
  static const char* const syllables[] = {"or", "Ka", "ze", "Mo", "tu", "AR", "li", "\xEC\xE5", "\xC4\xF0"};
  std::string mask;
  for (int i = 0; i < 4; ++i) mask += syllables[random() % 9];
  return mask;
}

// A weapon and a material as the items sections lay them out.
std::string Weapon(const std::string& name) {
  std::vector<std::string> f(26, FloatToBytes(1.5));
  f[0] = Z(name);
  f[1] = Z("sword");
  f[3] = Z("steel");
  for (int n : {3, 6, 7, 12, 14, 17}) f[n - 1] = IntToBytes(n);
  for (int n : {5, 18, 23, 24}) f[n - 1] = std::string(8, '\0');
  f[14] = IntToBytes(5);
  f[15] = "\x01";
  f[21] = std::string(28, '\0');
  return Record(f);
}
std::string Material(const std::string& name, std::int32_t number) {
  std::vector<std::string> f(14, FloatToBytes(0.5));
  f[0] = Z(name);
  f[1] = Z("metal");
  f[2] = Z("MTL");
  f[3] = IntToBytes(number);
  f[7] = f[9] = IntToBytes(2);
  f[11] = std::string(28, '\0');
  f[12] = std::string(8, '\0');
  f[13] = IntToBytes(5);
  return Record(f);
}

struct Tree {
  Tree() {
    root = fs::temp_directory_path() / ("didevu-editors-bench-" + std::to_string(std::random_device{}()));
    fs::remove_all(root);
    fs::create_directories(root / "program");
    std::ofstream(root / "program" / "DiDevu.ini") << "[MainSettings]\r\n";
    settings.programFolder = (root / "program").string() + kDelim;
    settings.DatabaseResIsh = (root / "src").string() + kDelim;
    std::mt19937 random(1);
    fs::create_directories(root / "src" / "units" / "2");
    for (int k = 1; k <= 1000; ++k) Write(k, RaceModel(Mask(random)));
    fs::create_directories(root / "src" / "items" / "1");
    fs::create_directories(root / "src" / "items" / "2");
    for (int k = 1; k <= 1000; ++k) {
      const std::string mask = Mask(random) + std::to_string(k);
      std::ofstream(ItemFolder(2) + ZapNumber(k) + ".zap", std::ios::binary) << Weapon(mask);
      materials.push_back(Material(mask, -1));
    }
    WriteMaterials();
  }
  std::string ItemFolder(int section) const {
    return (root / "src" / "items" / std::to_string(section)).string() + kDelim;
  }
  // The materials with every record number wrong.
  void WriteMaterials() const {
    for (int k = 1; k <= 1000; ++k)
      std::ofstream(ItemFolder(1) + ZapNumber(k) + ".zap", std::ios::binary) << materials[k - 1];
  }
  ~Tree() { fs::remove_all(root); }
  void Write(int k, const std::string& bytes) {
    std::ofstream(root / "src" / "units" / "2" / (ZapNumber(k) + ".zap"), std::ios::binary) << bytes;
  }
  std::string Folder() const { return (root / "src" / "units" / "2").string() + kDelim; }

  fs::path root;
  Settings settings;
  std::vector<std::string> materials;
};

Tree& TheTree() {
  static Tree tree;
  return tree;
}

struct Editor {
  explicit Editor(const SectionSchema& schema = sections::kRaceModels)
      : dialogs(TheTree().settings, prompts),
        editor(schema, nullptr, TheTree().settings, prompts, dialogs) {}
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs;
  SectionEditor editor;
};

void ReadFilesFloor(benchmark::State& state) {
  const std::string folder = TheTree().Folder();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int k = 1; k <= 1000; ++k) {
      std::ifstream in(folder + ZapNumber(k) + ".zap", std::ios::binary);
      std::string data((std::istreambuf_iterator<char>(in)), {});
      total += data.size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(ReadFilesFloor)->Unit(benchmark::kMillisecond);

// Loading a section of 1,000 records with nothing to correct (the first,
// untimed load corrects the materials).
void FormShow1000(benchmark::State& state, const SectionSchema* schema) {
  Editor e(*schema);
  e.editor.FormShow();
  for (auto _ : state) {
    e.editor.FormShow();
    benchmark::DoNotOptimize(e.editor.RecordList().size());
  }
  state.SetLabel("limit 100 ms");
}
BENCHMARK_CAPTURE(FormShow1000, race_models, &sections::kRaceModels)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FormShow1000, weapons, &sections::kWeapons)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FormShow1000, materials, &sections::kMaterials)->Unit(benchmark::kMillisecond);

void LoadFilRaceModel(benchmark::State& state) {
  Editor e;
  e.editor.FormShow();
  const std::string path = TheTree().Folder() + ZapNumber(500) + ".zap";
  for (auto _ : state) {
    e.editor.LoadFil(path);
    benchmark::DoNotOptimize(e.editor.Row(92).value.data());
  }
  state.SetLabel("limit 2 ms");
}
BENCHMARK(LoadFilRaceModel)->Unit(benchmark::kMicrosecond);

void ReadOneFileFloor(benchmark::State& state) {
  const std::string path = TheTree().Folder() + ZapNumber(500) + ".zap";
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), {});
    benchmark::DoNotOptimize(data.data());
  }
}
BENCHMARK(ReadOneFileFloor)->Unit(benchmark::kMicrosecond);

void SortEntries1000(benchmark::State& state) {
  Editor e;
  e.editor.FormShow();
  const auto entries = e.editor.RecordList();
  for (auto _ : state) {
    auto sorted = SectionEditor::SortEntriesByMask(entries);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetLabel("limit 50 ms");
}
BENCHMARK(SortEntries1000)->Unit(benchmark::kMillisecond);

// The whole Sort button: sort, move 1,000 files through the old folder,
// reload. Each run sorts an already sorted section after the first.
void SortButton1000(benchmark::State& state) {
  Editor e;
  e.editor.FormShow();
  for (auto _ : state) e.editor.SortButClick();
}
BENCHMARK(SortButton1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The worst case of the materials' load correction: every record number is
// wrong, so every file is rewritten while loading.
void FormShowMaterials1000Rewriting(benchmark::State& state) {
  Editor e(sections::kMaterials);
  for (auto _ : state) {
    state.PauseTiming();
    TheTree().WriteMaterials();
    state.ResumeTiming();
    e.editor.FormShow();
  }
  state.SetLabel("limit 2 x WriteMaterialsFloor");
}
BENCHMARK(FormShowMaterials1000Rewriting)->Unit(benchmark::kMillisecond)->Iterations(20);

void WriteMaterialsFloor(benchmark::State& state) {
  for (auto _ : state) TheTree().WriteMaterials();
}
BENCHMARK(WriteMaterialsFloor)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace didevu

BENCHMARK_MAIN();
