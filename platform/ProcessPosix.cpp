// Starting programs with fork and exec. A pipe closed on exec tells the
// parent whether exec succeeded: the child writes its errno into it only
// when exec fails, so an empty pipe means the program is running.
#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/Process.h"

extern char** environ;

namespace didevu {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  return IsRegularFile(path) && access(path.c_str(), X_OK) == 0;
}

// A bare name is looked up along PATH, as a shell would.
std::string FindInPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* pathVar = std::getenv("PATH");
  std::string dirs = pathVar ? pathVar : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

bool StartsWithMz(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[2] = {};
  return in.read(head, 2) && head[0] == 'M' && head[1] == 'Z';
}

// Everything the child needs, worked out before fork: after fork in a
// program with threads the child may call only async-signal-safe functions.
struct Prepared {
  StartResult result;
  std::vector<std::string> argv;
  std::vector<char*> argvPtrs;
  std::vector<std::string> env;
  std::vector<char*> envPtrs;
  // The pointer lists for exec, made once the strings stay where they are.
  void Seal() {
    for (auto& a : argv) argvPtrs.push_back(a.data());
    argvPtrs.push_back(nullptr);
    for (auto& e : env) envPtrs.push_back(e.data());
    envPtrs.push_back(nullptr);
  }
};

// wine itself, wine64, wineserver, wineboot ...
bool IsWineTool(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return path.compare(slash == std::string::npos ? 0 : slash + 1, 4, "wine") == 0;
}

// Our environment with the command's variables over it, and Wine kept
// quiet unless the user asked for its messages.
void PrepareEnvironment(const Command& command, bool underWine, Prepared& p) {
  auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  auto set = [&](const std::string& name, const std::string& value) {
    for (auto& e : p.env) {
      if (nameOf(e) == name) {
        e = name + "=" + value;
        return;
      }
    }
    p.env.push_back(name + "=" + value);
  };
  for (char** e = environ; e && *e; ++e) p.env.emplace_back(*e);
  const char* debug = std::getenv("WINEDEBUG");
  bool userSetDebug = debug && *debug;  // as wine's own launcher, empty counts as unset
  for (const auto& [name, value] : command.environment) {
    set(name, value);
    userSetDebug = userSetDebug || name == "WINEDEBUG";
  }
  if (underWine && !userSetDebug) set("WINEDEBUG", "-all");
}

Prepared Prepare(const Command& command) {
  Prepared p;
  std::string program = FindInPath(command.program);
  if (program.empty() || !IsRegularFile(program)) {
    p.result.failure = StartFailure::NotFound;
    return p;
  }
  const bool windowsProgram = StartsWithMz(program);
  if (windowsProgram) {
    std::string wine = FindInPath("wine");
    if (wine.empty()) {
      p.result.failure = StartFailure::NeedsWine;
      return p;
    }
    p.argv = {wine, program};
  } else if (access(program.c_str(), X_OK) != 0) {
    p.result.failure = StartFailure::NotExecutable;
    p.result.detail = std::strerror(errno);
    return p;
  } else {
    p.argv = {program};
  }
  p.argv.insert(p.argv.end(), command.arguments.begin(), command.arguments.end());
  struct stat st {};
  if (!command.workingFolder.empty() &&
      (stat(command.workingFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    p.result.failure = StartFailure::BadWorkingFolder;
    return p;
  }
  PrepareEnvironment(command, windowsProgram || IsWineTool(program), p);
  return p;
}

struct ExecError {
  int stage;  // 0 chdir, 1 exec
  int error;
};

// parent: the id of the program that waits for the child, which then ends
// with it (a killed editor leaves no archive tool running); 0 for a child
// that runs on its own.
[[noreturn]] void ExecChild(const Command& command, Prepared& p, int reportFd, pid_t parent = 0) {
#ifdef __linux__
  if (parent != 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the parent ended before the line above
  }
#else
  (void)parent;
#endif
  if (command.quiet) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      for (int fd : {0, 1, 2}) dup2(null, fd);
      if (null > 2) close(null);
    }
  }
  ExecError e{0, 0};
  if (command.workingFolder.empty() || chdir(command.workingFolder.c_str()) == 0) {
    e.stage = 1;
    execve(p.argvPtrs[0], p.argvPtrs.data(), p.envPtrs.data());
  }
  e.error = errno;
  ssize_t ignored = write(reportFd, &e, sizeof e);
  (void)ignored;
  _exit(127);
}

bool MakeReportPipe(int fds[2]) {
#ifdef __linux__
  return pipe2(fds, O_CLOEXEC) == 0;
#endif
  if (pipe(fds) != 0) return false;
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  return true;
}

// Reads what the child reported; nothing means exec succeeded.
StartResult ReadReport(int fd) {
  ExecError e{};
  std::size_t got = 0;
  while (got < sizeof e) {
    ssize_t n = read(fd, reinterpret_cast<char*>(&e) + got, sizeof e - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  StartResult r;
  if (got < sizeof e) return r;
  r.detail = std::strerror(e.error);
  if (e.stage == 0) r.failure = StartFailure::BadWorkingFolder;
  else if (e.error == ENOENT) r.failure = StartFailure::NotFound;
  else if (e.error == EACCES || e.error == ENOEXEC) r.failure = StartFailure::NotExecutable;
  else r.failure = StartFailure::SystemError;
  return r;
}

StartResult SystemFailure() {
  StartResult r;
  r.failure = StartFailure::SystemError;
  r.detail = std::strerror(errno);
  return r;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

StartResult ChildProcess::Start(const Command& command) {
  Release();
  exitCode_.reset();
  Prepared p = Prepare(command);
  if (!p.result.Started()) return p.result;
  p.Seal();
  int fds[2];
  if (!MakeReportPipe(fds)) return SystemFailure();
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    StartResult r = SystemFailure();
    close(fds[0]);
    close(fds[1]);
    return r;
  }
  if (pid == 0) {
    close(fds[0]);
    ExecChild(command, p, fds[1], parent);
  }
  close(fds[1]);
  StartResult r = ReadReport(fds[0]);
  if (!r.Started()) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return r;
  }
  pid_ = pid;
  return r;
}

bool ChildProcess::HasEnded() {
  if (pid_ < 0) return true;
  int status = 0;
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0 || (r < 0 && errno == EINTR)) return false;
  exitCode_ = r == pid_ ? ExitCodeOf(status) : -1;
  pid_ = -1;
  return true;
}

void ChildProcess::Release() {
  // A child still running is left alone; it is reaped when it ends only if
  // someone polls it, so callers that do not wait use StartDetached.
  pid_ = -1;
}

StartResult StartDetached(const Command& command) {
  Prepared p = Prepare(command);
  if (!p.result.Started()) return p.result;
  p.Seal();
  int fds[2];
  if (!MakeReportPipe(fds)) return SystemFailure();
  // Two forks: the middle child ends at once, so the program becomes the
  // init process's child and never stays behind as a zombie of ours.
  pid_t middle = fork();
  if (middle < 0) {
    StartResult r = SystemFailure();
    close(fds[0]);
    close(fds[1]);
    return r;
  }
  if (middle == 0) {
    close(fds[0]);
    pid_t pid = fork();
    if (pid == 0) {
      setsid();
      ExecChild(command, p, fds[1]);
    }
    if (pid < 0) {
      ExecError e{1, errno};
      ssize_t ignored = write(fds[1], &e, sizeof e);
      (void)ignored;
    }
    _exit(0);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return ReadReport(fds[0]);
}

}  // namespace didevu

#endif
