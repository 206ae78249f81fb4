// "Проверить исходники...": the problems of a set's source tree in a
// sortable table with a count per database. Double-clicking a problem
// opens its section's editor on the record with the row selected.
#pragma once

#include <QWidget>

#include "app/ToolWindows.h"
#include "review/SourceCheck.h"

class QLabel;
class QTableWidget;

namespace didevu {

class TCheckSourcesF : public QWidget {
  Q_OBJECT
 public:
  TCheckSourcesF(std::string sourceRoot, DatabaseSet set, ToolWindows::EditorFinder editors,
                 QWidget* parent = nullptr);

  QLabel* CountLab;
  QTableWidget* ProblemsGrid;

  void RefreshButClick();                 // checks the tree again
  void ProblemsGridDoubleClick(int row);  // the table's row, as sorted now

  const SourceCheckResult& Result() const { return result_; }

 private:
  std::string sourceRoot_;
  DatabaseSet set_;
  ToolWindows::EditorFinder editors_;
  SourceCheckResult result_;
};

}  // namespace didevu
