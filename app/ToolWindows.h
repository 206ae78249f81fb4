// How the main window reaches the windows that other modules build. The
// program's main() fills one ToolWindows; a window whose factory is missing
// leaves its menu item and tool button disabled.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/SectionEditorMenu.h"  // DatabaseSet

class QWidget;

namespace didevu {

struct ToolWindows {
  // A new child window for the frame's MDI area; the frame adds and shows it.
  using ChildFactory = std::function<QWidget*(QWidget* frame)>;

  // Section editors by window class name ("TSinglItemsIdbR2F", "TLeversF").
  std::map<std::string, ChildFactory> sectionEditors;
  // The resource archives window (TResursForm).
  ChildFactory archivesWindow;
  // A text editor (TTextEdF) for the given slot (0-based; its caption shows slot + 1).
  std::function<QWidget*(QWidget* frame, int slot)> textEditor;
  // The find window ("Поиск..."); it has the signal
  // OpenRecord(QString windowClass, int record, int row).
  ChildFactory findWindow;
  // The section editor of a window class, opened first when it is closed
  // and openIfClosed; nullptr when it is not open (or cannot open).
  using EditorFinder = std::function<QWidget*(const std::string& windowClass, bool openIfClosed)>;
  // The whole-tree check ("Проверить исходники...") and the changes since
  // unpacking ("Изменения...") of a set, as new child windows.
  using ReviewFactory = std::function<QWidget*(QWidget* frame, DatabaseSet set, EditorFinder editors)>;
  ReviewFactory checkWindow;
  ReviewFactory changesWindow;
  // Shows the source manager (TIshF) modally; true when it regenerated sources.
  std::function<bool(QWidget* frame)> sourceManager;
  // The sound list editor (TASoundEditorF) on a field's content: the new
  // content after OK, nothing after Cancel. A shared slot, so that the
  // section editors registered before it reach it, and so does the copy of
  // this table that the main window keeps.
  using SoundListEditor = std::function<std::optional<std::string>(const std::string& bytes)>;
  std::shared_ptr<SoundListEditor> soundListEditor = std::make_shared<SoundListEditor>();
};

}  // namespace didevu
