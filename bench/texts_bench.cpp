// The text editor's heavy paths: listing a large folder through a filter,
// opening a 1 MB CP1251 text and reading a 1 MB RTF, each beside a floor
// measured in the same run (iterating the folder, reading the bytes).
// Targets: listing 200 ms, text 150 ms, RTF 300 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Settings.h"
#include "core/ScriptedPrompts.h"
#include "texts/RtfDocument.h"
#include "texts/RtfQt.h"
#include "texts/TextEditor.h"

namespace fs = std::filesystem;
using namespace didevu;

namespace {

// Builds the test tree once. "many" holds 10,000 one-byte files. "one" holds big.txt and big.rtf,
// each grown until it reaches at least 1,048,576 bytes. The destructor deletes the tree at program
// exit.
struct Fixture {
  fs::path root;
  std::string folder;      // 10,000 files
  std::string textFolder;  // big.txt and big.rtf
  Fixture() {
    root = fs::temp_directory_path() / "didevu_texts_bench";
    // The folder name is fixed, so a tree left by an earlier run is cleared before the files are
    // written again.
    fs::remove_all(root);
    fs::create_directories(root / "many");
    fs::create_directories(root / "one");
    const char* prefixes[] = {"tip", "unit", "spell", "quest", "say"};
    // i % 5 cycles the prefixes, so 2,000 names start with each one. For example, i = 7 gives
    // "spell7.txt" and i = 5 gives "tip5.txt".
    for (int i = 0; i < 10000; ++i) {
      std::string name = std::string(prefixes[i % 5]) + std::to_string(i) + ".txt";
      std::ofstream(root / "many" / name) << "x";
    }
    folder = (root / "many").string() + kDelim;
    textFolder = (root / "one").string() + kDelim;

    // 1 MB of game-like CP1251 lines with CR LF.
    std::string line = "\xd2\xe5\xea\xf1\xf2 \xef\xee\xe4\xf1\xea\xe0\xe7\xea\xe8 \xb9 ";
    std::string text;
    // The loop stops only after the size reaches 1 MiB, so the last line can take the text
    // slightly past it.
    for (int n = 0; text.size() < (1u << 20); ++n) text += line + std::to_string(n) + "\r\n";
    std::ofstream(root / "one" / "big.txt", std::ios::binary) << text;

    // 1 MB of rich-edit RTF: escapes, formatting changes, paragraphs.
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\\uc1\\pard\\f0\\fs20 ";
    // Every fourth chunk (n % 4 == 3) ends its paragraph with \par and CR LF, and the others end
    // with a space. The closing brace added after the loop closes the group opened at the start.
    for (int n = 0; rtf.size() < (1u << 20); ++n)
      rtf += "\\'d2\\'e5\\'ea\\'f1\\'f2 {\\b \\'e6\\'e8\\'f0} \\cf1 red\\cf0  \\u9786? " +
             std::to_string(n) + (n % 4 == 3 ? "\\par\r\n" : " ");
    rtf += "}";
    std::ofstream(root / "one" / "big.rtf", std::ios::binary) << rtf;
  }
  ~Fixture() { fs::remove_all(root); }
};

// The fixture is a function-local static, built on its first call. main calls this before running
// anything, so creating the files is never timed inside a benchmark.
Fixture& Data() {
  static Fixture f;
  return f;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Members are built in declaration order, so settings and prompts exist before editor takes them.
// The settings are then filled in the constructor body, and FormShow runs last.
struct EditorRig {
  Settings settings;
  ScriptedPrompts prompts;
  TextEditor editor;
  explicit EditorRig(const std::string& folder, const char* filters)
      : editor(settings, prompts, {}, 0) {
    settings.programFolder = Data().root.string() + kDelim;  // no DiDevu.ini: saves only warn
    settings.TextsEdStart = folder;
    settings.TxtEdDlgFiltList = filters;
    settings.TxtEdDlgActFilt = 1;
    settings.TxtEdDlgUseCritSiz = false;
    editor.FormShow();
  }
};

// Sums the name lengths so the loop's work is used. This is the bare cost of iterating the folder,
// which the filtered listing is compared with.
void BM_ListFolderFloor(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(Data().folder)) n += e.path().filename().native().size();
    benchmark::DoNotOptimize(n);
  }
}

void BM_ListFolderWithFilter(benchmark::State& state) {
  // Of the 10,000 files, 2,000 names start with "tip". The "shown" counter reports how many
  // entries the editor listed after the last pass.
  EditorRig rig(Data().folder, "tip*|Tips");
  for (auto _ : state) {
    rig.editor.UsePathButClick(Data().folder);
    benchmark::DoNotOptimize(rig.editor.Entries().size());
  }
  state.counters["shown"] = static_cast<double>(rig.editor.Entries().size());
}

void BM_ReadTextFloor(benchmark::State& state) {
  // Reads the same file OpenAsText opens, so the difference between the two is the editor's own
  // work.
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(Data().root / "one" / "big.txt"));
}

void BM_OpenText(benchmark::State& state) {
  EditorRig rig(Data().textFolder, "*|all");
  for (auto _ : state) {
    rig.editor.OpenAsText("big.txt");
    benchmark::DoNotOptimize(rig.editor.Content().plain.size());
  }
}

// Adds the cost of handing the opened text to a QTextDocument. QString::fromStdString reads the
// bytes as UTF-8.
void BM_OpenTextIntoEditor(benchmark::State& state) {
  EditorRig rig(Data().textFolder, "*|all");
  QTextDocument doc;
  for (auto _ : state) {
    rig.editor.OpenAsText("big.txt");
    doc.setPlainText(QString::fromStdString(rig.editor.Content().plain));
  }
}

void BM_ReadRtf(benchmark::State& state) {
  // The file is read once outside the loop, so only parsing is timed, and SetBytesProcessed turns
  // that into throughput.
  std::string bytes = ReadAll(Data().root / "one" / "big.rtf");
  for (auto _ : state) benchmark::DoNotOptimize(rtf::ParseRtf(bytes).paragraphs.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size() * state.iterations()));
}

void BM_OpenRtfIntoEditor(benchmark::State& state) {
  EditorRig rig(Data().textFolder, "*|all");
  QTextDocument doc;
  for (auto _ : state) {
    rig.editor.OpenAsRtf("big.rtf");
    // Times opening through the editor plus the conversion of its document into the Qt one.
    rtf::ToQTextDocument(rig.editor.Content().document, doc);
  }
}

void BM_WriteRtf(benchmark::State& state) {
  // Parses once so the loop times only WriteRtf on the same document.
  rtf::Document d = rtf::ParseRtf(ReadAll(Data().root / "one" / "big.rtf"));
  for (auto _ : state) benchmark::DoNotOptimize(rtf::WriteRtf(d).size());
}

}  // namespace

BENCHMARK(BM_ListFolderFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFolderWithFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTextIntoEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRtfIntoEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // A platform already set in the environment is kept, and otherwise Qt runs offscreen so no
  // display is needed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for QTextDocument
  benchmark::Initialize(&argc, argv);
  // Builds the files before any benchmark starts, so the first one timed does not include their
  // creation.
  Data();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
