// The command lines of the programs the shell starts without waiting: the
// game's launcher and the plain text editor for the readme and the licence.
#pragma once

#include <string>

#include "app/Settings.h"
#include "platform/Process.h"

namespace didevu {

// DmPath + "starter.exe", started in the game folder.
Command GameCommand(const Settings& settings);
// "notepad.exe" with the file as its argument.
Command NotepadCommand(const std::string& file);

inline constexpr const char* kReadmeFile = "readme.txt";
inline constexpr const char* kLicenseFile = "LICENSE";

}  // namespace didevu
