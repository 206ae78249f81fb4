// What didevu-cli's sounds command does: list a sound row's sounds, or
// replace them from JSON (the shape of SoundListJson.h) and save the record
// as the editor's Save does. Output goes to `out`, messages through the
// prompts; each returns the exit status (0 or 1).
//
// The row is named by its number or its grid name ("SelectVoice").
#pragma once

#include <ostream>
#include <string>

#include "core/Prompts.h"
#include "editors/EditorCli.h"

namespace didevu {

// One line per sound: position, TAB, File, TAB, Unknown1, TAB, Text, TAB,
// Code (characters below 32 as \xHH); with json, the array of SoundsToJson.
int ShowSoundRow(const SectionAddress& address, const std::string& record, const std::string& row,
                 bool json, Prompts& prompts, std::ostream& out);

// Every sound is checked as remembering one in the editor does, and Codes
// must be unique as when creating; the first failure is reported and
// nothing is written.
int SetSoundRow(const SectionAddress& address, const std::string& record, const std::string& row,
                const std::string& jsonPath, Prompts& prompts, std::ostream& out);

}  // namespace didevu
