#include "app/ExternalPrograms.h"

#include "support/FsHelpers.h"

namespace didevu {

Command GameCommand(const Settings& settings) {
  Command c;
  c.program = settings.DmPath + "starter.exe";
  // The launcher finds its files beside itself only when started there.
  if (IsFolder(settings.DmPath)) c.workingFolder = settings.DmPath;
  return c;
}

Command NotepadCommand(const std::string& file) {
  Command c;
  c.program = "notepad.exe";
  c.arguments = {file};
  return c;
}

}  // namespace didevu
