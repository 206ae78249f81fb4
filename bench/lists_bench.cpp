// A race model whose primary texture list holds 1,000,000 names (a 14 MB
// record file), against its floor measured in the same run:
//   ReadListRecordFloor  reading the record file whole, as the editor does;
//   ShowListRecord       reading it, splitting the record and filling every
//                        row of the grid (target: within 3x of the floor);
//   SaveListRecord       checking every row and writing the record back
//                        into bytes (the same target).
// Run by hand: build with -DDIDEVU_BENCH=ON, then bin/lists_bench.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/RaceModel.h"
#include "core/Conversions.h"
#include "core/Cp1251.h"
#include "core/FieldCodecs.h"
#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"
#include "editors/RecordGrid.h"
#include "editors/sections/Sections.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

namespace fs = std::filesystem;

constexpr int kElements = 1'000'000;
constexpr int kTextureField = 20;

Bytes RaceModelWithLongList() {
  std::vector<std::string> fields = bench::RaceModelFields("race");
  Bytes& textures = fields[kTextureField - 1];
  textures.clear();
  textures.reserve(static_cast<std::size_t>(kElements) * 16);
  // Names of 4 to 19 characters in no regular order, as real texture lists
  // have: a walk tuned to one length would look faster than it is.
  static const char* const kStems[] = {"t", "tex", "body_", "wall_stone_", "armor_plate_"};
  std::minstd_rand pick(1);
  for (int i = 0; i < kElements; ++i)
    AppendElement(textures, WithZero(kStems[pick() % 5] + std::to_string(100 + i)), 1);
  return bench::Record(fields);
}

struct RecordFile {
  RecordFile() {
    folder = fs::temp_directory_path() / ("didevu-lists-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    path = Utf8FromPath(folder / "0000001.zap");
    ScriptedPrompts prompts;
    TFileInString file(prompts);
    file.Clear();
    file.Data = RaceModelWithLongList();
    file.SaveToFile(path);
  }
  ~RecordFile() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  fs::path folder;
  std::string path;
};

const RecordFile& TheFile() {
  static RecordFile file;
  return file;
}

void ReadListRecordFloor(benchmark::State& state) {
  ScriptedPrompts prompts;
  TFileInString file(prompts);
  for (auto _ : state) {
    file.LoadFromFile(TheFile().path);
    benchmark::DoNotOptimize(file.Data.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.Size());
}
BENCHMARK(ReadListRecordFloor)->Unit(benchmark::kMillisecond);

void ShowListRecord(benchmark::State& state) {
  ScriptedPrompts prompts;
  TFileInString file(prompts);
  RecordGrid grid;
  for (auto _ : state) {
    file.LoadFromFile(TheFile().path);
    TZapisBaziDm record(prompts);
    // As the section editor does: the record takes the file's bytes over.
    const auto size = static_cast<std::int32_t>(file.Size());
    record.Load(std::move(file.Data), size);
    LoadRows(sections::kRaceModels, record, grid);
    benchmark::DoNotOptimize(grid.cells.data());
  }
  state.SetLabel("target: within 3x of ReadListRecordFloor");
}
BENCHMARK(ShowListRecord)->Unit(benchmark::kMillisecond);

// The stages of ShowListRecord on their own, to see where its time goes.
void ShowListStages(benchmark::State& state) {
  ScriptedPrompts prompts;
  TFileInString file(prompts);
  file.LoadFromFile(TheFile().path);
  TZapisBaziDm record(prompts);
  record.Load(file.Data, static_cast<std::int32_t>(file.Size()));
  const std::string_view field = record.GetFieldView(kTextureField);
  const std::string text = ElementsToTextList(field);
  TZapisBaziDm reloaded(prompts);  // field views into record, which stays as it is
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        reloaded.Load(file.Data, static_cast<std::int32_t>(file.Size()));
        benchmark::DoNotOptimize(reloaded.Content().data());
        break;
      case 1:
        benchmark::DoNotOptimize(ElementsToTextList(field).data());
        break;
      case 2:
        benchmark::DoNotOptimize(Cp1251ToUtf8(text).data());
        break;
    }
  }
  static const char* const kStages[] = {"split the record", "list to text", "text to UTF-8"};
  state.SetLabel(kStages[state.range(0)]);
}
BENCHMARK(ShowListStages)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void SaveListRecord(benchmark::State& state) {
  ScriptedPrompts prompts;
  TFileInString file(prompts);
  file.LoadFromFile(TheFile().path);
  TZapisBaziDm record(prompts);
  record.Load(file.Data, static_cast<std::int32_t>(file.Size()));
  RecordGrid shown;
  LoadRows(sections::kRaceModels, record, shown);
  for (auto _ : state) {
    RecordGrid grid = shown;
    const auto failures = CheckRows(sections::kRaceModels, grid, 1);
    if (!failures.empty()) {
      state.SkipWithError(("row " + std::to_string(failures.front().row) + " failed its check").c_str());
      break;
    }
    WriteRows(sections::kRaceModels, grid, record);
    benchmark::DoNotOptimize(record.Bytes().data());
  }
  state.SetLabel("target: within 3x of ReadListRecordFloor");
}
BENCHMARK(SaveListRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace didevu

BENCHMARK_MAIN();
