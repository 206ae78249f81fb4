#include "archives/ArchiveTool.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/ShortPath.h"
#include "support/FsHelpers.h"

namespace didevu {

namespace fs = std::filesystem;
namespace msg = resbuild_messages;

namespace {

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// The tool is handed short paths: only existing files and folders have
// them, which is why a new archive is first packed under a free temporary
// name in its folder.
std::string FreeTemporaryName(const std::string& folder) {
  for (std::int64_t n = 1; n <= std::numeric_limits<std::int32_t>::max(); ++n) {
    std::string candidate = folder + "tr" + std::to_string(n) + ".res";
    if (!IsFile(candidate)) return candidate;
  }
  return {};
}

ResbuildJob Job(ResbuildMode mode, const std::string& archive, const std::string& folder) {
  ResbuildJob job;
  job.mode = mode;
  job.archive = archive;
  job.folder = folder;
  return job;
}

}  // namespace

ArchiveTool::ArchiveTool(std::string programFolder, Prompts& prompts, ResbuildObserver* observer)
    : programFolder_(WithBackslash(programFolder)), prompts_(prompts), observer_(observer) {}

std::string ArchiveTool::PackArchive(const std::string& archive, const std::string& folder) {
  ResbuildJob job = Job(ResbuildMode::Pack, archive, folder);
  return RunJob(job);
}

std::string ArchiveTool::PackArchiveReplacing(const std::string& archive, const std::string& folder) {
  ResbuildJob job = Job(ResbuildMode::Pack, archive, folder);
  job.replace = true;
  return RunJob(job);
}

std::string ArchiveTool::UnpackArchive(const std::string& archive, const std::string& destination) {
  ResbuildJob job = Job(ResbuildMode::Unpack, archive, destination);
  return RunJob(job);
}

std::string ArchiveTool::UnpackArchiveReplacing(const std::string& archive, const std::string& destination,
                                                std::function<void(const std::string&)> removeOld) {
  ResbuildJob job = Job(ResbuildMode::Unpack, archive, destination);
  job.replace = true;
  job.removeOld = std::move(removeOld);
  return RunJob(job);
}

std::string ArchiveTool::OptimizeArchive(const std::string& archive) {
  ResbuildJob job = Job(ResbuildMode::Optimize, archive, {});
  return RunJob(job);
}

std::string ArchiveTool::RunJob(ResbuildJob& job) {
  if (observer_) observer_->JobBegin(job);
  switch (job.mode) {
    case ResbuildMode::Pack: job.message = ResbuildPack(job.archive, job.folder, job.replace); break;
    case ResbuildMode::Unpack:
      job.message = job.replace ? ResbuildUnpackReplacing(job.archive, job.folder, job.removeOld)
                                : ResbuildUnpack(job.archive, job.folder);
      break;
    case ResbuildMode::Optimize: job.message = ResbuildOptimize(job.archive); break;
    case ResbuildMode::None: job.message.clear(); break;
  }
  if (observer_) observer_->JobEnd(job);
  if (job.showErrors && !job.message.empty()) prompts_.Show(Icon::Error, job.message, kErrorCaption, Buttons::Ok);
  return job.message;
}

std::string ArchiveTool::ResbuildPack(const std::string& archive, const std::string& folder, bool replace) {
  lastCommand_.reset();
  lastExitCode_.reset();
  std::string message;
  std::string archiveArgument;
  std::string temporary;
  if (IsFile(archive) && !replace) {
    archiveArgument = ShortPathOf(archive);
  } else if (std::string archiveFolder = FolderPartOf(archive); IsFolder(archiveFolder)) {
    // A replacing pack takes a name of the program's own temporary
    // pattern, so that what a killed run left is known as ours and removed.
    RemoveStaleTemporaries(archiveFolder);
    temporary = replace ? TemporaryNameIn(archiveFolder, "res") : FreeTemporaryName(archiveFolder);
    if (temporary.empty()) message = msg::kNoTempName;
    else archiveArgument = ShortPathOf(FolderPartOf(temporary)) + NamePartOf(temporary);
  } else {
    message = msg::kNoArchiveFolder;
  }
  std::string workingFolder;
  if (IsFolder(folder)) workingFolder = ShortPathOf(folder);
  else message = msg::kNoSourceFolder;  // said even when the archive's folder is missing too
  if (!message.empty()) return message;

  // The program's own temporary files never go into an archive: what a
  // killed run left in the folder is removed first.
  RemoveStaleTemporaries(folder, true);
  message = Run(Command{ProgramPath(), {"a", archiveArgument, "*"}, workingFolder, true},
                "Запаковки не было.", "Запаковка не удалась.");
  if (temporary.empty()) return message;
  std::error_code ec;
  if (!message.empty()) {
    fs::remove(PathOf(temporary), ec);  // whatever a failed run left under our temporary name
    return message;
  }
  if (!IsFile(temporary))
    return "Программа " + ProgramPath() + " не создала архив " + archive + " :(. Запаковка не удалась.";
  // A rename over the old archive replaces it in one step.
  fs::rename(PathOf(temporary), PathOf(archive), ec);
  if (ec)
    return "Не удалось переименовать " + temporary + " в " + archive + " (" + ec.message() +
           "). Новый архив оставлен под именем " + temporary + ".";
  return message;
}

std::string ArchiveTool::ResbuildUnpack(const std::string& archive, const std::string& destination) {
  lastCommand_.reset();
  lastExitCode_.reset();
  std::string message;
  std::string archiveArgument;
  if (IsFile(archive)) archiveArgument = ShortPathOf(archive);
  else message = msg::kNoArchiveToUnpack;
  // The destination is made even when there is no archive to extract.
  std::string workingFolder;
  if (IsFolder(destination) || (MakeFolders(destination) && IsFolder(destination)))
    workingFolder = ShortPathOf(destination);
  else
    message = msg::kNoDestination;
  if (!message.empty()) return message;
  return Run(Command{ProgramPath(), {"e", archiveArgument, "*"}, workingFolder, true}, "Распаковки не было.",
             "Распаковка не удалась.");
}

std::string ArchiveTool::ResbuildUnpackReplacing(const std::string& archive, const std::string& destination,
                                                 const std::function<void(const std::string&)>& removeOld) {
  if (!IsFolder(destination)) return ResbuildUnpack(archive, destination);
  lastCommand_.reset();
  lastExitCode_.reset();
  if (!IsFile(archive)) return msg::kNoArchiveToUnpack;
  // The new folder is a sibling of the old one, so that it can take the
  // old one's place by rename; what a killed run left there is removed.
  const std::string parent = FolderPartOf(WithoutBackslash(destination));
  RemoveStaleTemporaries(parent);
  const std::string stage = TemporaryNameIn(parent, "dir") + kDelim;
  if (!MakeFolders(stage)) return msg::kNoDestination;
  std::string message = ResbuildUnpack(archive, stage);
  if (message.empty() && !SwapInFolder(stage, destination, removeOld)) {
    message = msg::kNoUnpackSwap;
    message.replace(message.find("%s"), 2, destination);
  }
  if (!message.empty()) ClearDir(stage, true);
  return message;
}

std::string ArchiveTool::ResbuildOptimize(const std::string& archive) {
  lastCommand_.reset();
  lastExitCode_.reset();
  if (!IsFile(archive)) return msg::kNoArchiveToOptimize;
  // No working folder: the tool works in the program's current folder.
  return Run(Command{ProgramPath(), {"o", ShortPathOf(archive), "*"}, {}, true}, "Оптимизации не было.",
             "Оптимизация не удалась.");
}

std::string ArchiveTool::Run(Command command, const char* notDone, const char* failed) {
  lastCommand_ = command;
  RunResult result = RunAndWait(command, [this] {
    if (observer_) observer_->ToolRunning();
  });
  if (!result.start.Started()) return StartFailureText(command, result.start) + " :(. " + notDone;
  lastExitCode_ = result.exitCode;
  if (result.exitCode && *result.exitCode != 0)
    return "Программа " + command.program + " завершилась с кодом " + std::to_string(*result.exitCode) +
           " :(. " + failed;
  return {};
}

}  // namespace didevu
