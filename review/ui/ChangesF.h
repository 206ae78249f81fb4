// "Изменения...": the records of a set's source tree that differ from the
// unpacked database files, by database and section; the picked record's
// rows side by side, old and new, the differing ones highlighted; and
// "Вернуть запись", which puts the record file back as it is in the
// database (after asking) and reloads it in an open editor.
#pragma once

#include <QWidget>

#include "app/ToolWindows.h"
#include "core/Prompts.h"
#include "review/SourceDiff.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace didevu {

class TChangesF : public QWidget {
  Q_OBJECT
 public:
  TChangesF(std::string unpackFolder, std::string sourceRoot, DatabaseSet set, Prompts& prompts,
            ToolWindows::EditorFinder editors, QWidget* parent = nullptr);

  QLabel* CountLab;
  QTableWidget* ChangesGrid;  // one line per changed record
  QTableWidget* RowsGrid;     // the picked record's rows: name, in the database, in the tree
  QPushButton* RevertBut;

  void RefreshButClick();
  void ChangesGridClick(int row);  // the table's row, as sorted now
  void RevertButClick();

  const SourceDiffResult& Result() const { return result_; }

 private:
  std::string unpackFolder_, sourceRoot_;
  DatabaseSet set_;
  Prompts& prompts_;
  ToolWindows::EditorFinder editors_;
  SourceDiffResult result_;
  int picked_ = -1;  // into result_.changes
};

}  // namespace didevu
