// The command line's own rules: help for every command and command group,
// and the labels of messages by how the command ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "cli/Cli.h"

namespace didevu::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the command line on a table, catching what it prints.
struct Outcome {
  int status = 0;
  std::string out, err;
};
Outcome RunLine(const CommandTable& table, std::vector<std::string> words) {
  std::ostringstream out, err;
  auto* oldOut = std::cout.rdbuf(out.rdbuf());
  auto* oldErr = std::cerr.rdbuf(err.rdbuf());
  Outcome r;
  r.status = RunCli(table, std::move(words));
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  r.out = out.str();
  r.err = err.str();
  return r;
}

Command Simple(std::string name, std::function<int(ConsolePrompts&)> body = {}) {
  Command c;
  c.name = std::move(name);
  c.usage = "<x>";
  c.help = "Help of " + c.name + ".";
  c.minArgs = 1;
  c.maxArgs = 1;
  c.run = [body](const Args&, ConsolePrompts& p, ProgressObserver&) { return body ? body(p) : 0; };
  return c;
}

TEST(Cli, EveryCommandAndGroupAnswersHelp) {
  const CommandTable table = {Simple("set"), Simple("sources refresh"), Simple("sources build")};
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string inOut;  // printed on stdout
  };
  const Case cases[] = {
      {{"--help"}, 0, "didevu-cli sources refresh <x>"},
      {{"set", "--help"}, 0, "Help of set."},
      {{"set", "--nonsense", "--help"}, 0, "Help of set."},  // help before any usage check
      {{"sources", "build", "-h"}, 0, "Help of sources build."},
      {{"sources", "--help"}, 0, "didevu-cli sources build <x>"},
      {{"sources", "-h"}, 0, "didevu-cli sources refresh <x>"},
  };
  for (const Case& c : cases) {
    Outcome r = RunLine(table, c.words);
    EXPECT_EQ(r.status, c.status) << c.words[0] << " " << c.words.back();
    EXPECT_THAT(r.out, HasSubstr(c.inOut)) << c.words[0] << " " << c.words.back();
  }
  // A group without a known command is a usage error that lists the group.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"sources"}, std::vector<std::string>{"sources", "bogus"}}) {
    Outcome r = RunLine(table, words);
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("didevu-cli sources refresh <x>"));
    EXPECT_THAT(r.err, Not(HasSubstr("unknown command 'sources'\n")));
  }
  EXPECT_EQ(RunLine(table, {"bogus"}).status, 2);
}

// A message without an error icon after which the command fails is an
// error on the command line; when the command goes on, it stays what it is.
TEST(Cli, TheLastMessageBeforeAFailureIsAnError) {
  struct Case {
    const char* what;
    std::function<int(ConsolePrompts&)> body;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"note, then failure",
       [](ConsolePrompts& p) {
         p.Note("нет файла");
         return 1;
       },
       1, "error: нет файла\n"},
      {"information, then failure",
       [](ConsolePrompts& p) {
         p.Information("оставлен");
         return 1;
       },
       1, "error: оставлен\n"},
      {"note, then success",
       [](ConsolePrompts& p) {
         p.Note("готово");
         return 0;
       },
       0, "information: готово\n"},
      {"note, warning, failure",
       [](ConsolePrompts& p) {
         p.Note("a");
         p.Warning("b");
         return 1;
       },
       1, "information: a\nwarning: b\n"},
      {"error",
       [](ConsolePrompts& p) {
         p.Error("c");
         return 0;
       },
       1, "error: c\n"},
      {"line breaks of a message box",
       [](ConsolePrompts& p) {
         p.Error("a\rb\r\nc\r");
         return 1;
       },
       1, "error: a\n  b\n  c\n"},
  };
  for (const Case& c : cases) {
    Outcome r = RunLine({Simple("x", c.body)}, {"x", "arg"});
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
  }
}

}  // namespace
}  // namespace didevu::cli
