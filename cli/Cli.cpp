/*
 * RunCli turns the words of a command line into an exit status. FindCommand picks the table entry
 * whose name matches the most leading words. An unmatched first word may still name a group, which
 * prints its members instead. After the command, any help word prints its help. The remaining
 * words are sorted into positionals, flags and valued options, checked only against that command's
 * own sets, and the positional count is checked. The command then runs with a ConsolePrompts and a
 * ConsoleProgress. The errors and refused questions that the prompts counted can raise the status
 * it returned. Status 2 always means a usage error.
 */
#include "cli/Cli.h"

#include <climits>
#include <cstdint>
#include <iostream>
#include <sstream>

namespace didevu::cli {
namespace {

// For example, "unpack" with usage "<database-file> <source-root>" gives "didevu-cli unpack
// <database-file> <source-root>". An empty usage adds no trailing space.
std::string Synopsis(const Command& c) {
  std::string s = "didevu-cli " + c.name;
  if (!c.usage.empty()) s += " " + c.usage;
  return s;
}

void PrintOverview(const CommandTable& table, std::ostream& out) {
  out << "usage: didevu-cli <command> [arguments]\n\ncommands:\n";
  for (const auto& c : table) out << "  " << Synopsis(c) << '\n';
  out << "\n'didevu-cli <command> --help' tells more about a command.\n"
         "Exit status: 0 when no error was reported, 1 when one was, 2 for a usage error.\n";
}

void PrintHelp(const Command& c, std::ostream& out) {
  out << "usage: " << Synopsis(c) << "\n\n" << c.help << '\n';
}

// The commands whose name starts with the group's word ("sources").
std::vector<const Command*> GroupOf(const CommandTable& table, const std::string& group) {
  std::vector<const Command*> members;
  // The name must be longer than the group word and have a space right after it, so "sources"
  // matches "sources refresh" but neither "sources" itself nor a name such as "sourcesx".
  for (const auto& c : table)
    if (c.name.size() > group.size() && c.name.compare(0, group.size(), group) == 0 &&
        c.name[group.size()] == ' ')
      members.push_back(&c);
  return members;
}

void PrintGroup(const std::string& group, const std::vector<const Command*>& members,
                std::ostream& out) {
  out << "usage: didevu-cli " << group << " <command> [arguments]\n\ncommands:\n";
  for (const Command* c : members) out << "  " << Synopsis(*c) << '\n';
  out << "\n'didevu-cli " << group << " <command> --help' tells more about a command.\n";
}

bool IsHelpWord(const std::string& w) { return w == "--help" || w == "-h"; }

// Writes to stderr and returns 2, so each option or count check can return this call directly.
int UsageError(const Command& c, const std::string& why) {
  std::cerr << "didevu-cli " << c.name << ": " << why << "\nusage: " << Synopsis(c)
            << "\n('didevu-cli " << c.name << " --help' for more)\n";
  return 2;
}

// The command whose name matches the most leading words of the line.
const Command* FindCommand(const CommandTable& table, const std::vector<std::string>& words,
                           std::size_t& used) {
  const Command* best = nullptr;
  used = 0;
  // Each name is split at whitespace and compared word by word from the start of the line. A name
  // longer than the line fails. Because the test is strictly greater, a tie keeps the earlier
  // table entry. For example, "sources refresh x" picks "sources refresh" with used = 2.
  for (const auto& c : table) {
    std::istringstream name(c.name);
    std::string part;
    std::size_t n = 0;
    bool match = true;
    while (name >> part) {
      if (n >= words.size() || words[n] != part) { match = false; break; }
      ++n;
    }
    if (match && n > used) { best = &c; used = n; }
  }
  return best;
}

}  // namespace

int RunCli(const CommandTable& table, std::vector<std::string> words) {
  // With no words the overview goes to stderr as a usage error (2). An explicit help word sends it
  // to stdout with status 0.
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    PrintOverview(table, words.empty() ? std::cerr : std::cout);
    return words.empty() ? 2 : 0;
  }
  std::size_t used = 0;
  const Command* command = FindCommand(table, words, used);
  if (!command) {
    // A command group ("sources") answers --help with its commands; without
    // a known command after it, that is a usage error.
    const auto members = GroupOf(table, words[0]);
    if (!members.empty()) {
      const bool help = words.size() >= 2 && IsHelpWord(words[1]);
      // For a group, "sources" alone prints the group list on stderr and returns 2, and so does
      // "sources bogus" after naming the unknown pair. Only "sources --help" or "sources -h"
      // prints to stdout and returns 0.
      if (words.size() >= 2 && !help)
        std::cerr << "didevu-cli: unknown command '" << words[0] << ' ' << words[1] << "'\n\n";
      PrintGroup(words[0], members, help ? std::cout : std::cerr);
      return help ? 0 : 2;
    }
    std::cerr << "didevu-cli: unknown command '" << words[0] << "'\n\n";
    PrintOverview(table, std::cerr);
    return 2;
  }
  // --help anywhere after the command answers before anything is checked.
  for (std::size_t i = used; i < words.size(); ++i)
    if (IsHelpWord(words[i])) {
      PrintHelp(*command, std::cout);
      return 0;
    }

  Args args;
  for (std::size_t i = used; i < words.size(); ++i) {
    const std::string& w = words[i];
    // Only words longer than two characters that start with "--" are options. A bare "--" or a
    // single-dash word falls through to the positionals.
    if (w.size() > 2 && w.compare(0, 2, "--") == 0) {
      std::string name = w.substr(2), value;
      bool hasValue = false;
      // "--format=csv" splits into name "format" and value "csv". Without "=" the whole remainder
      // is the name.
      if (auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
        hasValue = true;
      }
      if (command->valueOptions.count(name)) {
        if (!hasValue) {
          // A valued option written without "=" takes the next word, and ++i keeps that word out
          // of the positionals. If the option is the last word, that is a usage error.
          if (i + 1 >= words.size()) return UsageError(*command, "--" + name + " needs a value");
          value = words[++i];
        }
        // A repeated option keeps its last value, since the map entry is overwritten.
        args.options[name] = value;
      } else if (command->flags.count(name) && !hasValue) {
        args.flags.insert(name);
      } else {
        return UsageError(*command, "unknown option " + w);
      }
      continue;
    }
    args.positional.push_back(w);
  }
  // The counts are checked after the options are removed. A maxArgs of SIZE_MAX lets any number
  // through.
  if (args.positional.size() < command->minArgs)
    return UsageError(*command, "too few arguments");
  if (args.positional.size() > command->maxArgs)
    return UsageError(*command, "too many arguments");

  ConsolePrompts prompts;
  // "--yes" only gets this far when the command lists "yes" among its flags. Otherwise it was
  // already rejected as an unknown option.
  prompts.assumeYes = args.Has("yes");
  ConsoleProgress progress;
  int status = command->run(args, prompts, progress);
  // A held information message is printed as an error when the command returned non-zero or a
  // question was refused.
  prompts.Finish(status != 0 || prompts.questionsRefused > 0);
  // For example, run returns 0 but one error was reported, so the status becomes 1. A usage status
  // of 2 is never lowered to 1.
  if (prompts.errors > 0 || prompts.questionsRefused > 0) status = status == 2 ? 2 : 1;
  return status;
}

}  // namespace didevu::cli
