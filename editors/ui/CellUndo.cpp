/*
 * Records each cell edit the section editor reports as one command on the undo stack and plays
 * commands back through the editor. Undo restores the edit's before text and raw bytes, and redo
 * restores its after ones; either one then moves the editor's current row there and calls
 * onRestored.
 */
#include "editors/ui/CellUndo.h"

#include <QUndoCommand>
#include <utility>

namespace didevu {

class CellEditCommand : public QUndoCommand {
 public:
  CellEditCommand(CellUndo& owner, CellChange edit) : owner_(owner), edit_(std::move(edit)) {}

  void undo() override { owner_.Restore(edit_.row, edit_.before, edit_.changesRaw, edit_.rawBefore); }
  void redo() override {
    // The edit is in the grid already when it is pushed.
    if (std::exchange(pushed_, false)) return;
    owner_.Restore(edit_.row, edit_.after, edit_.changesRaw, edit_.rawAfter);
  }

 private:
  CellUndo& owner_;
  CellChange edit_;
  // QUndoStack::push calls redo at once; this flag turns that first call into a no-op.
  bool pushed_ = true;
};

CellUndo::CellUndo(SectionEditor& editor, QObject* parent) : QObject(parent), editor_(editor) {
  editor_.onCellEdited = [this](const CellChange& edit) { stack_.push(new CellEditCommand(*this, edit)); };
  editor_.onGridReplaced = [this] { stack_.clear(); };
  editor_.onSaved = [this] { stack_.setClean(); };
}

void CellUndo::Undo() {
  editor_.FinishCellEdit();
  stack_.undo();
}

void CellUndo::Redo() {
  editor_.FinishCellEdit();
  stack_.redo();
}

void CellUndo::Restore(int row, const std::string& text, bool raw, const std::optional<Bytes>& bytes) {
  editor_.RestoreCell(row, text, raw, bytes);
  editor_.SetCurrentRow(row);
  if (onRestored) onRestored(row);
}

}  // namespace didevu
