// The sound list editor on a field of 1,000 sounds. Targets: decoding and
// encoding the field within 1 ms; opening the editor on it and filling
// both lists within 50 ms.
#include <benchmark/benchmark.h>

#include "app/Settings.h"
#include "core/ScriptedPrompts.h"
#include "editors/ScriptedEditorDialogs.h"
#include "sounds/TASoundEditorF.h"

#ifdef DIDEVU_BENCH_SOUNDS_UI
#include <QApplication>

#include "sounds/ui/TASoundEditorForm.h"
#endif

namespace {

using namespace didevu;

// Sounds of the size the game's voices have: a path, a number, a line of
// Cyrillic text, a short code.
std::string ThousandSounds() {
  std::vector<ASoundRec> sounds;
  for (int i = 0; i < 1000; ++i)
    sounds.push_back({"acks\\male1\\select" + std::to_string(i) + ".wav", i,
                      std::string(40, '\xC0' + static_cast<char>(i % 32)),
                      "sel" + std::to_string(i)});
  return EncodeSoundList(sounds);
}

void BM_DecodeEncode(benchmark::State& state) {
  const std::string field = ThousandSounds();
  for (auto _ : state) {
    auto sounds = DecodeSoundList(field);
    benchmark::DoNotOptimize(EncodeSoundList(sounds));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * field.size()));
}
BENCHMARK(BM_DecodeEncode)->Unit(benchmark::kMicrosecond);

void BM_OpenEditorLogic(benchmark::State& state) {
  const std::string field = ThousandSounds();
  Settings settings;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs(settings, prompts);
  TASoundEditorF editor("", prompts, dialogs);
  for (auto _ : state) {
    editor.SetInput(field);
    editor.FormShow();
    benchmark::DoNotOptimize(editor.FilesBoxItems().data());
  }
}
BENCHMARK(BM_OpenEditorLogic)->Unit(benchmark::kMillisecond);

#ifdef DIDEVU_BENCH_SOUNDS_UI
// The dialog's own filling: the logic, then both combo boxes of 1,000 items.
void BM_OpenEditorDialog(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "sounds_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  const std::string field = ThousandSounds();
  Settings settings;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs(settings, prompts);
  TASoundEditorForm form("", prompts, dialogs);
  for (auto _ : state) form.Load(field);
}
BENCHMARK(BM_OpenEditorDialog)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
