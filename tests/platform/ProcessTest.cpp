/*
 * Tests the process starter by running a small probe program and a few shell scripts, then reading
 * back what they wrote to files. Each run goes through RunAndWait or StartDetached with a Command
 * made of program, arguments, working folder and a flag, with environment and quiet set afterwards
 * where needed. Results are checked by exit code, start failure and the probe's zero-separated
 * output. The probe is found through DIDEVU_BIN, so that variable must be set for these tests to
 * pass. The POSIX-only tests change PATH and WINEDEBUG through ScopedEnv, which puts them back
 * when each scope ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Process.h"
#include "platform/ShortPath.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Without DIDEVU_BIN the name returned points nowhere, so the probe tests fail at start instead of
// running some other program.
std::string ProbePath() {
  const char* bin = std::getenv("DIDEVU_BIN");
  return bin ? std::string(bin) + "/didevu_process_probe" : std::string("didevu_process_probe-needs-DIDEVU_BIN");
}

// Splits at each zero byte and drops any text after the last one, so "a\0b\0c" gives {"a","b"};
// the probe ends every part with a zero, so none of its output is lost.
std::vector<std::string> SplitZeros(const std::string& bytes) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') {
      parts.push_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Resolves symbolic links so the expected folder has the same form the child reports from
// current_path.
std::string Canonical(const std::string& folder) {
  return Utf8FromPath(std::filesystem::canonical(PathFromUtf8(folder)));
}

TEST(Process, RunsANativeProgramWithItsArgumentsAndFolderAndWaits) {
  TempFolder tmp;
  std::filesystem::create_directories(PathFromUtf8(tmp("work dir")));
  const std::string out = tmp("out.bin");
  // Nothing here passes through a shell: blanks, quotes, "*" and "$" arrive as written.
  const std::vector<std::string> args = {out, "200", "7", "two words", "*", "$HOME", "a\"b", "", "Д М"};
  int polls = 0;
  // The probe sleeps 200 ms and then exits with 7; the callback counts the polls made while
  // waiting.
  RunResult r = RunAndWait(Command{ProbePath(), args, tmp("work dir/"), true}, [&] { ++polls; });
  // The failure text is built only to explain a failed start in the test output.
  ASSERT_TRUE(r.start.Started()) << StartFailureText(Command{ProbePath(), {}, {}, false}, r.start);
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_GE(polls, 1);  // the callback runs while the program sleeps

  std::vector<std::string> written = SplitZeros(ReadFile(out));
  // One part for the folder plus one per argument: nine arguments give ten parts, and the empty
  // argument still counts because its zero byte is written.
  ASSERT_EQ(written.size(), args.size() + 1);
  EXPECT_EQ(written[0], Canonical(tmp("work dir")));
  EXPECT_EQ(std::vector<std::string>(written.begin() + 1, written.end()), args);
}

TEST(Process, WithoutAWorkingFolderTheProgramInheritsOurs) {
  TempFolder tmp;
  const std::string out = tmp("out.bin");
  RunResult r = RunAndWait(Command{ProbePath(), {out, "0", "0"}, {}, false}, nullptr);
  ASSERT_TRUE(r.start.Started());
  EXPECT_EQ(r.exitCode, 0);
  // No folder was given, so the child's folder should equal ours exactly as current_path reports
  // it here.
  EXPECT_EQ(SplitZeros(ReadFile(out)).at(0), Utf8FromPath(std::filesystem::current_path()));
}

TEST(Process, ProgramsThatCannotStartAreReportedAndNeverWaitedFor) {
  TempFolder tmp;
  WriteFile(tmp("text.txt"), "just text");
  // Eight bytes beginning with "MZ", enough for the file to be taken as a Windows program rather
  // than text.
  WriteFile(tmp("windows.exe"), std::string("MZ\x90\0\3\0\0\0", 8));
  // Made executable so that any refusal comes from the content, not from permissions.
  std::filesystem::permissions(PathFromUtf8(tmp("windows.exe")), std::filesystem::perms::owner_all);
  std::filesystem::create_directories(PathFromUtf8(tmp("a folder")));

  struct Case {
    Command command;
    StartFailure failure;
  };
  std::vector<Case> cases = {
      {{tmp("missing.exe"), {"x"}, {}, false}, StartFailure::NotFound},
      {{"didevu-no-such-program-anywhere", {}, {}, false}, StartFailure::NotFound},
      {{tmp("a folder"), {}, {}, false}, StartFailure::NotFound},
      {{tmp("text.txt"), {}, {}, false}, StartFailure::NotExecutable},
      {{ProbePath(), {tmp("x"), "0", "0"}, tmp("no such folder/"), false}, StartFailure::BadWorkingFolder},
  };
#ifdef _WIN32
  // A broken Windows program is refused by the system itself.
  cases.push_back({{tmp("windows.exe"), {"a"}, {}, false}, StartFailure::NotExecutable});
#else
  // NeedsWine is expected only when no wine is installed; with wine present the case is left out.
  if (std::system("command -v wine >/dev/null 2>&1") != 0)
    cases.push_back({{tmp("windows.exe"), {"a"}, {}, false}, StartFailure::NeedsWine});
#endif

  for (const auto& c : cases) {
    int polls = 0;
    RunResult r = RunAndWait(c.command, [&] { ++polls; });
    EXPECT_EQ(r.start.failure, c.failure) << c.command.program;
    // No polls and no exit code show that a failed start never reaches the waiting loop.
    EXPECT_EQ(polls, 0) << c.command.program;
    EXPECT_EQ(r.exitCode, std::nullopt) << c.command.program;
    const std::string text = StartFailureText(c.command, r.start);
    EXPECT_NE(text.find(c.command.program), std::string::npos) << text;
    // Starting detached must report the same failure as starting and waiting.
    EXPECT_EQ(StartDetached(c.command).failure, c.failure) << c.command.program;
  }
  // "x" is the probe's output file in the bad-folder case; its absence shows the probe never ran.
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(tmp("x"))));
  // A default StartResult holds no failure, so there is nothing to explain.
  EXPECT_EQ(StartFailureText(Command{"p", {}, {}, false}, StartResult{}), "");
}

TEST(Process, ADetachedProgramRunsOnItsOwn) {
  TempFolder tmp;
  const std::string out = tmp("detached.bin");
  StartResult r = StartDetached(Command{ProbePath(), {out, "0", "3", "free"}, tmp.Folder(), false});
  ASSERT_TRUE(r.Started());
  // Not a measure of speed: only a bound so that a lost program fails the test.
  for (int i = 0; i < 1000 && !std::filesystem::exists(PathFromUtf8(out)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loop waits about ten seconds at most; the probe renames its file into place, so once it
  // exists it is complete.
  std::vector<std::string> written = SplitZeros(ReadFile(out));
  // Folder, out, "0", "3" and "free" make five parts; exit code 3 is never read, since nothing
  // waits.
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(written[0], Canonical(tmp.Folder()));
  EXPECT_EQ(written[4], "free");
}

#ifndef _WIN32
// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  // A null value unsets the variable; the old value is kept only if one was set.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Process, ProgramsUnderWineGetWineQuietUnlessTheUserAskedOtherwise) {
  // A stand-in wine on PATH writes what it was given; so does a native script.
  TempFolder tmp;
  const std::string out = tmp("env.txt");
  // The script writes WINEDEBUG, EXTRA (or "unset") and its first argument; under wine that
  // argument is the .exe path, for the native script it is "reg".
  const std::string script = "#!/bin/sh\nprintf '%s|%s|%s' \"${WINEDEBUG-unset}\" \"${EXTRA-unset}\" \"$1\" > '" +
                             out + "'\n";
  std::filesystem::create_directories(PathFromUtf8(tmp("bin")));
  for (const char* name : {"bin/wine", "native.sh"}) {
    WriteFile(tmp(name), script);
    std::filesystem::permissions(PathFromUtf8(tmp(name)), std::filesystem::perms::owner_all);
  }
  WriteFile(tmp("game.exe"), std::string("MZ\x90\0", 4));
  const char* path = std::getenv("PATH");
  // Prepended so the wine in our bin folder is found before any installed one.
  ScopedEnv onPath("PATH", (tmp("bin") + ":" + (path ? path : "")).c_str());

  struct Case {
    std::string program;
    const char* userSetting;  // WINEDEBUG in our own environment
    std::vector<std::pair<std::string, std::string>> environment;
    std::string seen;
  };
  // An empty user setting counts as unset and gets "-all", while a WINEDEBUG in the command's
  // environment overrides both.
  const Case cases[] = {
      {tmp("game.exe"), nullptr, {}, "-all|unset|" + tmp("game.exe")},
      {tmp("game.exe"), "+reg", {}, "+reg|unset|" + tmp("game.exe")},
      {tmp("game.exe"), "", {}, "-all|unset|" + tmp("game.exe")},
      {tmp("game.exe"), nullptr, {{"WINEDEBUG", "warn+all"}, {"EXTRA", "x y"}}, "warn+all|x y|" + tmp("game.exe")},
      {"wine", nullptr, {{"EXTRA", "1"}}, "-all|1|reg"},  // wine's own tools by name
      {tmp("native.sh"), nullptr, {}, "unset|unset|reg"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so each case starts from the original WINEDEBUG.
    ScopedEnv user("WINEDEBUG", c.userSetting);
    Command command{c.program, {"reg"}, {}, false};
    command.environment = c.environment;
    RunResult r = RunAndWait(command, nullptr);
    ASSERT_TRUE(r.start.Started()) << c.program;
    EXPECT_EQ(ReadFile(out), c.seen) << c.program;
  }
}

TEST(Process, AQuietProgramWritesNothingToOurOutput) {
  TempFolder tmp;
  WriteFile(tmp("talk.sh"), "#!/bin/sh\necho out; echo err >&2\n");
  std::filesystem::permissions(PathFromUtf8(tmp("talk.sh")), std::filesystem::perms::owner_all);
  for (bool quiet : {false, true}) {
    Command command{tmp("talk.sh"), {}, {}, false};
    command.quiet = quiet;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    RunResult r = RunAndWait(command, nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.exitCode, 0);
    // Both streams are captured, so quiet must silence stderr as well as stdout.
    EXPECT_EQ(out + err, quiet ? "" : "out\nerr\n");
  }
}
#endif

TEST(Process, AChildProcessWithNothingStartedHasEnded) {
  ChildProcess none;
  EXPECT_TRUE(none.HasEnded());
  EXPECT_EQ(none.ExitCode(), std::nullopt);
}

#ifndef _WIN32
TEST(ShortPath, PathsPassUnchangedWhereThereAreNoShortNames) {
  TempFolder tmp;
  WriteFile(tmp("a long file name.res"), "x");
  // Without short names every path, even a missing one with a trailing slash, comes back
  // unchanged.
  for (const std::string& p : {tmp("a long file name.res"), tmp.Folder(), tmp("missing/")})
    EXPECT_EQ(ShortPathOf(p), p);
}
#endif

}  // namespace
}  // namespace didevu
