// A read-only window of our own for a text file (the readme, the licence),
// used when no program of the system can open the file.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "core/Prompts.h"

class QPlainTextEdit;

namespace didevu {

class TTextViewerF : public QDialog {
  Q_OBJECT
 public:
  // The window frees itself when closed. text: UTF-8.
  TTextViewerF(const std::string& title, const std::string& text, QWidget* parent = nullptr);

  QPlainTextEdit* TextBox;
};

// Opens a text file with the system's program for it; true when started.
using TextFileLauncher = std::function<bool(const std::string& path)>;
// Notepad on Windows, the desktop's viewer for the file elsewhere.
bool LaunchWithSystem(const std::string& path);

// Shows a text file: a missing file is reported; a file that the launcher
// cannot open is shown in a TTextViewerF, which is returned (null when the
// launcher opened the file or the file is missing).
TTextViewerF* ShowTextFile(const std::string& path, Prompts& prompts, QWidget* parent = nullptr,
                           const TextFileLauncher& launch = LaunchWithSystem);

}  // namespace didevu
