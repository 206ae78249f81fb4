/*
 * Shows the records a source tree changed since unpacking. RefreshButClick runs DiffSourceTree
 * over the set's databases and fills the changes grid, tagging each line's first cell with its
 * index into result_.changes so the grid can be sorted freely. Picking a line looks that index up
 * through TagOf, fills the rows grid from SideBySide and keeps the index in picked_.
 * RevertButClick hands the picked change to RevertRecord, has an open section editor show the
 * record again, then refreshes, which clears the pick and the rows grid.
 */
#include "review/ui/ChangesF.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editors/ui/SectionEditorForm.h"
#include "platform/QtText.h"
#include "review/ReviewTargets.h"
#include "review/ui/ReviewTable.h"

namespace didevu {
namespace {

// Captions for the grid's "Что" column; a kind outside these four gives an empty caption.
std::string_view KindCaption(RecordChangeKind kind) {
  switch (kind) {
    case RecordChangeKind::Added: return "новая";
    case RecordChangeKind::Removed: return "удалена";
    case RecordChangeKind::Changed: return "изменена";
    case RecordChangeKind::Moved: return "перемещена";
  }
  return {};
}

}  // namespace

// Builds the two grids in a vertical splitter above the buttons, then refreshes once so the window
// opens already filled.
TChangesF::TChangesF(std::string unpackFolder, std::string sourceRoot, DatabaseSet set,
                     Prompts& prompts, ToolWindows::EditorFinder editors, QWidget* parent)
    : QWidget(parent),
      unpackFolder_(std::move(unpackFolder)),
      sourceRoot_(std::move(sourceRoot)),
      set_(set),
      prompts_(prompts),
      editors_(std::move(editors)) {
  setObjectName("TChangesF");
  setWindowTitle(Q(std::string("Изменения с распаковки") +
                   (set == DatabaseSet::Single ? " (SINGL)" : " (LMP)")));
  auto* layout = new QVBoxLayout(this);
  CountLab = new QLabel(this);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  ChangesGrid = NewReviewTable(splitter, {"База", "Раздел", "Было", "Стало", "Что", "Маска"});
  RowsGrid = NewReviewTable(splitter, {"Строка", "Имя поля", "В базе", "В исходнике"});
  RowsGrid->setSortingEnabled(false);
  auto* buttons = new QHBoxLayout;
  RevertBut = new QPushButton(Q("Вернуть запись"), this);
  RevertBut->setEnabled(false);
  auto* refresh = new QPushButton(Q("Обновить"), this);
  buttons->addStretch(1);
  buttons->addWidget(RevertBut);
  buttons->addWidget(refresh);
  layout->addWidget(CountLab);
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);
  // Both signals lead to the same handler, so moving through the grid with the keyboard shows the
  // rows as a click does; a row with no item gives tag -1 through TagOf, which ChangesGridClick
  // turns away.
  connect(ChangesGrid, &QTableWidget::cellClicked, this, [this](int row, int) { ChangesGridClick(row); });
  connect(ChangesGrid, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int, int) { ChangesGridClick(row); });
  connect(RevertBut, &QPushButton::clicked, this, &TChangesF::RevertButClick);
  connect(refresh, &QPushButton::clicked, this, &TChangesF::RefreshButClick);
  resize(900, 500);
  RefreshButClick();
}

void TChangesF::RefreshButClick() {
  // picked_ is reset because the new result's indexes need not match the old ones.
  result_ = DiffSourceTree(unpackFolder_, sourceRoot_, SetDatabases(set_));
  picked_ = -1;
  std::string text = "Изменённых записей: " + std::to_string(result_.changes.size()) + ".";
  for (const auto& problem : result_.problems) text += "\n" + problem;
  CountLab->setText(Q(text));
  // Sorting is off while filling: with it on, setting a cell could move its row mid-loop and later
  // cells would land in other rows.
  ChangesGrid->setSortingEnabled(false);
  ChangesGrid->setRowCount(static_cast<int>(result_.changes.size()));
  for (int i = 0; i < ChangesGrid->rowCount(); ++i) {
    const RecordDifference& c = result_.changes[i];
    SetTextCell(ChangesGrid, i, 0, c.database);
    // The tag goes on the text cell after SetTextCell, which keeps none, because TagOf reads
    // column 0.
    ChangesGrid->item(i, 0)->setData(Qt::UserRole, i);
    SetNumberCell(ChangesGrid, i, 1, c.section);
    SetNumberCell(ChangesGrid, i, 2, c.oldRecord);
    SetNumberCell(ChangesGrid, i, 3, c.newRecord);
    SetTextCell(ChangesGrid, i, 4, KindCaption(c.kind));
    SetTextCell(ChangesGrid, i, 5, c.mask);
  }
  ChangesGrid->setSortingEnabled(true);
  ChangesGrid->resizeColumnsToContents();
  // The rows grid and the revert button belong to the old pick, so they stay empty and disabled
  // until a line is picked again.
  RowsGrid->setRowCount(0);
  RevertBut->setEnabled(false);
}

void TChangesF::ChangesGridClick(int row) {
  // row is the grid's row as sorted now; the tag maps it back to result_.changes whatever the sort
  // order.
  const int index = TagOf(ChangesGrid, row);
  if (index < 0 || index >= static_cast<int>(result_.changes.size())) return;
  picked_ = index;
  const RecordDifference& change = result_.changes[index];
  const std::vector<SideBySideRow> rows = SideBySide(change);
  RowsGrid->setRowCount(static_cast<int>(rows.size()));
  const QBrush changed(QColor(255, 224, 160));
  for (int r = 0; r < RowsGrid->rowCount(); ++r) {
    const RowDifference& v = rows[r].values;
    SetNumberCell(RowsGrid, r, 0, v.row);
    SetTextCell(RowsGrid, r, 1, v.name);
    // A record number of 0 on a side leaves that side's column blank instead of showing its
    // values.
    SetTextCell(RowsGrid, r, 2, change.oldRecord ? v.oldValue : std::string());
    SetTextCell(RowsGrid, r, 3, change.newRecord ? v.newValue : std::string());
    // A differing row gets the same background across all four columns.
    if (rows[r].differs)
      for (int column = 0; column < 4; ++column) RowsGrid->item(r, column)->setBackground(changed);
  }
  RowsGrid->resizeColumnsToContents();
  // Revert is offered only when both sides exist and their bytes differ, so for example oldRecord
  // 3 with newRecord 0 leaves it disabled.
  RevertBut->setEnabled(change.oldRecord > 0 && change.newRecord > 0 &&
                        change.oldBytes != change.newBytes);
}

void TChangesF::RevertButClick() {
  if (picked_ < 0 || picked_ >= static_cast<int>(result_.changes.size())) return;
  const RecordDifference change = result_.changes[picked_];
  // When RevertRecord returns false, nothing is reloaded or refreshed.
  if (!RevertRecord(sourceRoot_, change, prompts_)) return;
  // An open editor of the section shows the record as it is now.
  if (const auto target = TargetOf(change, set_); target && editors_)
    if (auto* editor = qobject_cast<TSectionEditorForm*>(editors_(target->windowClass, false)))
      editor->ShowRecord(target->recordIndex, 0);
  // Refreshing rebuilds the list from the tree as it now is, and clears the pick and the rows
  // grid.
  RefreshButClick();
}

}  // namespace didevu
