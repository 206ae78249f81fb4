#include "platform/WineServer.h"

#include "platform/Process.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#endif

namespace didevu {

#ifndef _WIN32

namespace {

// The folders a wineserver may keep its socket and lock in: Debian's Wine
// makes a private folder in the temporary folder ($TMPDIR, else /tmp) and
// writes its name into the prefix's file "wineserver"; Wine as built
// upstream uses .wine-<uid> there. The temporary folder Wine was started
// with need not be ours, so both are tried.
std::vector<std::string> ServerBaseFolders(const std::string& prefixFolder) {
  std::vector<std::string> temps = {"/tmp"};
  if (const char* t = std::getenv("TMPDIR"); t && *t == '/' && std::string_view(t) != "/tmp")
    temps.insert(temps.begin(), t);
  std::string name;
  std::ifstream named(prefixFolder + "/wineserver");
  if (!named || !std::getline(named, name) || name.find('/') != std::string::npos) name.clear();
  while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
  std::vector<std::string> bases;
  for (const auto& temp : temps) {
    if (!name.empty() && name != "." && name != "..") bases.push_back(temp + "/" + name);
    bases.push_back(temp + "/.wine-" + std::to_string(getuid()));
  }
  return bases;
}

bool LockIsHeld(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool held = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  close(fd);
  return held;
}

}  // namespace

bool WineServerRuns(const std::string& prefixFolder) {
  struct stat st {};
  if (prefixFolder.empty() || stat(prefixFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // The server's folder is named after the prefix's device and inode.
  char folder[64];
  std::snprintf(folder, sizeof folder, "/server-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  for (const auto& base : ServerBaseFolders(prefixFolder)) {
    if (LockIsHeld(base + folder + "/lock")) return true;
  }
  return false;
}

#else

bool WineServerRuns(const std::string&) { return false; }

#endif

std::optional<int> RunWineTool(const std::string& prefixFolder, const std::vector<std::string>& arguments) {
  Command command{"wine", arguments, {}, false};
  // Wine reads our arguments in the character set of the locale.
  command.environment = {{"WINEPREFIX", prefixFolder}, {"LC_ALL", "C.UTF-8"}};
  command.quiet = true;
  RunResult r = RunAndWait(command, nullptr);
  if (!r.start.Started()) return std::nullopt;
  return r.exitCode;
}

}  // namespace didevu
