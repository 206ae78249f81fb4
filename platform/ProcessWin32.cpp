// Starting programs with CreateProcessW. The argument list is joined into
// one command line quoted so that the C runtime's parser splits it back
// into the same list.
#ifdef _WIN32

#include <vector>

#include "platform/Process.h"
#include "platform/WinText.h"

namespace didevu {

namespace {

void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
    } else if (c == L'"') {
      line.append(backslashes * 2 + 1, L'\\');
      line += c;
      backslashes = 0;
    } else {
      line.append(backslashes, L'\\');
      line += c;
      backslashes = 0;
    }
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

std::string SystemText(DWORD error) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  return Utf8Of(text);
}

bool IsFolderW(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFileW(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Why CreateProcessW refused. The system says "access denied" both for a
// folder given as the program and for a file it cannot run, and the error
// for a missing working folder varies, so what is on disk decides first.
StartFailure FailureOf(DWORD error, const std::wstring& program, const std::wstring& folder) {
  if (!folder.empty() && !IsFolderW(folder)) return StartFailure::BadWorkingFolder;
  // A path names one file (the system adds ".exe" to a name without an
  // extension); a bare name is looked up along PATH by the system itself.
  if (program.find_first_of(L"\\/:") != std::wstring::npos && !IsFileW(program) &&
      !IsFileW(program + L".exe"))
    return StartFailure::NotFound;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return StartFailure::NotFound;
    case ERROR_DIRECTORY:
      return StartFailure::BadWorkingFolder;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_ACCESS_DENIED:
      return StartFailure::NotExecutable;
    default:
      return StartFailure::SystemError;
  }
}

StartResult Launch(const Command& command, PROCESS_INFORMATION& pi) {
  std::wstring line;
  AppendQuoted(line, WideOf(command.program));
  for (const auto& a : command.arguments) {
    line += L' ';
    AppendQuoted(line, WideOf(a));
  }
  std::vector<wchar_t> mutableLine(line.begin(), line.end());
  mutableLine.push_back(L'\0');
  std::wstring folder = WideOf(command.workingFolder);

  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  StartResult r;
  if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE,
                      command.newConsole ? CREATE_NEW_CONSOLE : 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
    const DWORD error = GetLastError();
    r.failure = FailureOf(error, WideOf(command.program), folder);
    // "Not found" says all; the system's words would only repeat it.
    if (r.failure != StartFailure::NotFound) r.detail = SystemText(error);
  }
  return r;
}

// A job that ends every process in it when this program ends, however it
// ends: its handle is never closed by us, only by the system at our exit.
HANDLE KillOnExitJob() {
  static HANDLE job = [] {
    HANDLE h = CreateJobObjectW(nullptr, nullptr);
    if (!h) return h;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(h, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return h;
  }();
  return job;
}

}  // namespace

StartResult ChildProcess::Start(const Command& command) {
  Release();
  exitCode_.reset();
  PROCESS_INFORMATION pi{};
  StartResult r = Launch(command, pi);
  if (r.Started()) {
    // A program we wait for does not outlive us.
    if (HANDLE job = KillOnExitJob()) AssignProcessToJobObject(job, pi.hProcess);
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
  }
  return r;
}

bool ChildProcess::HasEnded() {
  if (!process_) return true;
  if (WaitForSingleObject(static_cast<HANDLE>(process_), 0) == WAIT_TIMEOUT) return false;
  DWORD code = 0;
  exitCode_ = GetExitCodeProcess(static_cast<HANDLE>(process_), &code) ? static_cast<int>(code) : -1;
  Release();
  return true;
}

void ChildProcess::Release() {
  if (process_) CloseHandle(static_cast<HANDLE>(process_));
  process_ = nullptr;
}

StartResult StartDetached(const Command& command) {
  PROCESS_INFORMATION pi{};
  StartResult r = Launch(command, pi);
  if (r.Started()) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  return r;
}

}  // namespace didevu

#endif
