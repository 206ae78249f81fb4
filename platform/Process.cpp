#include "platform/Process.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace didevu {

std::string StartFailureText(const Command& command, const StartResult& result) {
  const std::string& p = command.program;
  std::string text;
  switch (result.failure) {
    case StartFailure::None:
      return {};
    case StartFailure::NotFound:
      text = "Не найдена программа " + p;
      break;
    case StartFailure::NeedsWine:
      text = "Программа " + p + " сделана для Windows, а wine не установлен";
      break;
    case StartFailure::NotExecutable:
      text = "Файл " + p + " не запускается как программа";
      break;
    case StartFailure::BadWorkingFolder:
      text = "Не удалось запустить " + p + " в папке " + command.workingFolder;
      break;
    case StartFailure::SystemError:
      text = "Не удалось запустить " + p;
      break;
  }
  if (!result.detail.empty()) text += " (" + result.detail + ")";
  return text;
}

ChildProcess::~ChildProcess() { Release(); }

ChildProcess::ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    Release();
#ifdef _WIN32
    process_ = std::exchange(other.process_, nullptr);
#else
    pid_ = std::exchange(other.pid_, -1);
#endif
    exitCode_ = std::exchange(other.exitCode_, std::nullopt);
  }
  return *this;
}

RunResult RunAndWait(const Command& command, const std::function<void()>& between,
                     std::chrono::milliseconds pollInterval) {
  ChildProcess child;
  RunResult result;
  result.start = child.Start(command);
  if (!result.start.Started()) return result;
  // Short runs are common (packing a few database files), so the wait
  // starts at one millisecond and doubles up to the poll interval: a quick
  // tool is not kept waiting, a long one costs no busy loop.
  auto pause = std::min(std::chrono::milliseconds(1), pollInterval);
  while (!child.HasEnded()) {
    if (between) between();
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, pollInterval);
  }
  result.exitCode = child.ExitCode();
  return result;
}

}  // namespace didevu
