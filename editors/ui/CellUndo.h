// Undo and redo of a section editor's cell edits on a QUndoStack: one
// command per finished edit the editor reports (a run of typing in one
// cell, a chooser's pick, the bytes of the raw value dialog or of the sound
// list editor), none merged. Loading or reloading a record empties the
// stack; a save is its clean point.
#pragma once

#include <QObject>
#include <QUndoStack>
#include <functional>

#include "editors/SectionEditor.h"

namespace didevu {

class CellUndo : public QObject {
  Q_OBJECT
 public:
  // Takes over the editor's onCellEdited, onGridReplaced and onSaved.
  explicit CellUndo(SectionEditor& editor, QObject* parent = nullptr);

  QUndoStack& Stack() { return stack_; }
  // The typing in progress counts as an edit of its own first.
  void Undo();
  void Redo();

  // A command put row (1-based) back; the window shows the grid again.
  std::function<void(int row)> onRestored;

 private:
  friend class CellEditCommand;
  void Restore(int row, const std::string& text, bool raw, const std::optional<Bytes>& bytes);

  SectionEditor& editor_;
  QUndoStack stack_;
};

}  // namespace didevu
