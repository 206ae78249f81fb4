// Starting other programs: the archive tool (waited for, while the windows
// stay alive), the game's launcher and a text viewer (left to run on their
// own). Arguments go to the program as a list, never through a shell.
//
// Outside Windows a program file that starts with "MZ" is a Windows program
// and runs through wine when wine is installed; any other file runs itself.
// Whatever runs under Wine (such a program, or wine's own tools started by
// name) gets WINEDEBUG=-all unless the user set WINEDEBUG, so that Wine's
// own messages do not land on our standard error.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace didevu {

struct Command {
  std::string program;  // a path, or a bare name looked up along PATH
  std::vector<std::string> arguments;
  std::string workingFolder;  // empty: this program's current folder
  bool newConsole = false;    // Windows: a console window of its own, shown normally
  // Outside Windows: variables set for the program on top of our own
  // environment (the tools of a Wine prefix need WINEPREFIX).
  std::vector<std::pair<std::string, std::string>> environment = {};
  // Outside Windows: the program reads nothing from our standard input and
  // writes nothing to our standard output or error.
  bool quiet = false;
};

enum class StartFailure {
  None,
  NotFound,          // no such program
  NeedsWine,         // a Windows program, and wine is not installed
  NotExecutable,     // the file cannot be run (permissions, format)
  BadWorkingFolder,  // the working folder does not exist or cannot be entered
  SystemError,       // anything else the system refused
};

struct StartResult {
  StartFailure failure = StartFailure::None;
  std::string detail;  // the system's own words, when it gave any
  bool Started() const { return failure == StartFailure::None; }
};

// A Russian sentence for the user saying why command could not be started,
// naming the program; empty when it was started.
std::string StartFailureText(const Command& command, const StartResult& result);

// One started program, polled until it ends. Moving is allowed, copying not.
// Dropping a process that still runs leaves it running.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  StartResult Start(const Command& command);
  // Polls with a zero time-out; true once the program has ended (and always
  // when nothing was started).
  bool HasEnded();
  // The exit code once the program has ended; a program killed by a signal
  // gives 128 + the signal's number.
  std::optional<int> ExitCode() const { return exitCode_; }

 private:
  void Release();
#ifdef _WIN32
  void* process_ = nullptr;
#else
  int pid_ = -1;
#endif
  std::optional<int> exitCode_;
};

struct RunResult {
  StartResult start;
  std::optional<int> exitCode;
};

// Starts command and returns when it has ended. Between two polls, `between`
// is called (the windows process their events there) and the thread sleeps
// for pollInterval.
RunResult RunAndWait(const Command& command, const std::function<void()>& between,
                     std::chrono::milliseconds pollInterval = std::chrono::milliseconds(15));

// Starts command and leaves it to run on its own; nothing waits for it.
StartResult StartDetached(const Command& command);

}  // namespace didevu
