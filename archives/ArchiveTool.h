// Driving the archive tool resbuild.exe from the program folder: packing a
// folder into a .res archive, extracting an archive into a folder and
// optimising an archive. The tool's own format is none of our business;
// we build its command lines, prepare the paths and folders it needs, run
// it while the windows stay alive, and tell the user what went wrong.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "archives/ArchiveNames.h"
#include "core/Prompts.h"
#include "platform/Process.h"

namespace didevu {

enum class ResbuildMode { None = 0, Pack = 1, Unpack = 2, Optimize = 3 };

// One job of the tool, as the status window carries it.
struct ResbuildJob {
  std::string archive;
  std::string folder;  // pack: the folder packed; extract: the destination
  ResbuildMode mode = ResbuildMode::None;
  bool showErrors = true;  // a non-empty message goes into an error box
  std::string message;     // empty when the tool ran
  bool replace = false;    // a new archive or folder takes the old one's place
  // extract with replace: removes the old folder once the new one is in
  // place (a deleting notice); a plain delete when empty.
  std::function<void(const std::string&)> removeOld;
};

// The status window: shown while a job runs, kept alive between polls.
class ResbuildObserver {
 public:
  virtual ~ResbuildObserver() = default;
  virtual void JobBegin(const ResbuildJob& job) {}
  virtual void ToolRunning() {}  // called between two polls of the tool
  virtual void JobEnd(const ResbuildJob& job) {}
};

class ArchiveTool {
 public:
  static constexpr const char* kProgramName = "resbuild.exe";
  static constexpr const char* kErrorCaption = "Ошибка!";

  // programFolder ends with the delimiter and holds resbuild.exe.
  ArchiveTool(std::string programFolder, Prompts& prompts, ResbuildObserver* observer = nullptr);

  void SetObserver(ResbuildObserver* observer) { observer_ = observer; }

  // Each runs one job with the status window up and returns its message,
  // which has already been shown to the user; empty means the tool ran and
  // reported success.
  std::string PackArchive(const std::string& archive, const std::string& folder);
  // Packs the folder into a new archive beside the old one and renames it
  // over the old one only when the tool has made it: there is no moment
  // without an archive, and a failed pack leaves the old one as it was.
  std::string PackArchiveReplacing(const std::string& archive, const std::string& folder);
  std::string UnpackArchive(const std::string& archive, const std::string& destination);
  // Extracts into a new folder beside the destination and puts it in the
  // destination's place only when the tool has succeeded: a failed or
  // interrupted extraction leaves the old folder as it was.
  std::string UnpackArchiveReplacing(const std::string& archive, const std::string& destination,
                                     std::function<void(const std::string&)> removeOld = {});
  std::string OptimizeArchive(const std::string& archive);

  // Runs a prepared job: observer begin, the tool, observer end, then the
  // error box when showErrors is set and the message is not empty.
  std::string RunJob(ResbuildJob& job);

  // The bare runs, without status window or box.
  std::string ResbuildPack(const std::string& archive, const std::string& folder, bool replace = false);
  std::string ResbuildUnpack(const std::string& archive, const std::string& destination);
  std::string ResbuildUnpackReplacing(const std::string& archive, const std::string& destination,
                                      const std::function<void(const std::string&)>& removeOld);
  std::string ResbuildOptimize(const std::string& archive);

  std::string ProgramPath() const { return programFolder_ + kProgramName; }
  // What the last run started (nothing when it stopped before starting the
  // tool) and the tool's exit code.
  const std::optional<Command>& LastCommand() const { return lastCommand_; }
  std::optional<int> LastExitCode() const { return lastExitCode_; }

 private:
  // Starts the tool and waits; the message for a start failure (ending in
  // notDone, "Запаковки не было.") or for an exit code other than 0 (ending
  // in failed, "Запаковка не удалась."), else empty.
  std::string Run(Command command, const char* notDone, const char* failed);

  std::string programFolder_;
  Prompts& prompts_;
  ResbuildObserver* observer_;
  std::optional<Command> lastCommand_;
  std::optional<int> lastExitCode_;
};

namespace resbuild_messages {
inline constexpr const char* kNoTempName = "Не удалось создать временный файл :(. Запаковки не было.";
inline constexpr const char* kNoArchiveFolder = "Нету папки, в которую надо ложить файл :(. Запаковки не было.";
inline constexpr const char* kNoSourceFolder =
    "Нету папки, из которой надо брать файлы для паковки :(. Запаковки не было.";
inline constexpr const char* kNoArchiveToUnpack =
    "Файла, указанного для распаковки не существует :(. Распаковки не было.";
inline constexpr const char* kNoDestination =
    "Папки назначения нету, и создать ее не удалось :(. Распаковки не было.";
inline constexpr const char* kNoUnpackSwap = "Не удалось заменить папку %s. Распаковки не было.";
inline constexpr const char* kNoArchiveToOptimize =
    "Файла, указанного для оптимизации не существует :(. Распаковки не было.";
}  // namespace resbuild_messages

}  // namespace didevu
