// What didevu-cli's section commands do, without the command line itself:
// list, show, set and export one section of a source tree through the same
// SectionEditor the windows use. Output goes to `out`; messages go through
// the prompts. Each returns the exit status (0 or 1).
//
// A section is named by its database folder and number ("units" 2); a
// record by its number (3), its file name (0000003.zap) or its mask.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "core/Prompts.h"
#include "editors/ScriptedEditorDialogs.h"
#include "editors/SectionEditor.h"

namespace didevu {

struct SectionAddress {
  std::string sourceRoot;
  std::string dbFolder;
  std::string section;  // as typed
};

// The editor of one section, without a window: no dialog ever answers.
struct SectionSession {
  Settings settings;
  std::unique_ptr<ScriptedEditorDialogs> dialogs;
  std::unique_ptr<SectionEditor> editor;
};
// Whether opening a section may write to it. Loading the window rewrites
// at once a record whose number field is off; a command that only reads
// leaves every file as it is.
enum class SectionAccess { ReadOnly, ReadWrite };

// The section loaded as its window would show it; nothing (after a message)
// when the section has no schema or its folder is missing. programFolder
// (ending with the delimiter) is where its templates lie.
std::unique_ptr<SectionSession> OpenSection(const SectionAddress& address, Prompts& prompts,
                                            SectionAccess access, const std::string& programFolder = {});
// The 0-based position of a record named by number, file name or mask; -1
// after a message.
int FindRecord(const SectionEditor& editor, const std::string& record, Prompts& prompts);

int ListSection(const SectionAddress& address, Prompts& prompts, std::ostream& out);

// One line per row: row number, TAB, grid name, TAB, value; characters
// below 32 are written as \xHH. With json: {"file","mask","rows":[{"row",
// "name","value"}]}.
int ShowRecord(const SectionAddress& address, const std::string& record, bool json,
               Prompts& prompts, std::ostream& out);

// Each assignment is <row>=<value>, or <row>=@<file> for a row that keeps
// raw bytes (its bytes become the file's; another length than the row's
// needs allowOtherLength). Then the record is checked and saved as the
// Save button does: a failing check shows its message and writes nothing.
int SetRows(const SectionAddress& address, const std::string& record,
            const std::vector<std::string>& assignments, bool allowOtherLength, Prompts& prompts,
            std::ostream& out);

// Every record: format "json" (an array of the objects of ShowRecord) or
// "csv" (a header "file,mask,<grid names>", then one line per record).
int ExportSection(const SectionAddress& address, const std::string& format, Prompts& prompts,
                  std::ostream& out);

// Helpers shared with the tests.
std::string EscapeControls(std::string_view text);  // bytes below 32 as \xHH
std::string JsonString(std::string_view utf8);
std::string CsvField(std::string_view utf8);

}  // namespace didevu
