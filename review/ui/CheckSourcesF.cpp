/*
 * Lists the problems CheckSourceTree finds in a set's source tree. RefreshButClick reruns the
 * check, writes the record and problem counts with a count per database, and refills the grid,
 * tagging each line with its index into result_.problems. A double-click maps the row as sorted
 * back through that tag, resolves it with TargetOf, asks the editor finder for the section's
 * window and shows the record at the problem's row.
 */
#include "review/ui/CheckSourcesF.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/QtText.h"
#include "review/ReviewTargets.h"
#include "review/ui/ReviewTable.h"
#include "editors/ui/SectionEditorForm.h"

namespace didevu {

// With a null finder the grid still fills, but ProblemsGridDoubleClick returns before doing
// anything.
TCheckSourcesF::TCheckSourcesF(std::string sourceRoot, DatabaseSet set,
                               ToolWindows::EditorFinder editors, QWidget* parent)
    : QWidget(parent), sourceRoot_(std::move(sourceRoot)), set_(set), editors_(std::move(editors)) {
  setObjectName("TCheckSourcesF");
  setWindowTitle(Q(std::string("Проверка исходников") +
                   (set == DatabaseSet::Single ? " (SINGL)" : " (LMP)")));
  auto* layout = new QVBoxLayout(this);
  CountLab = new QLabel(this);
  CountLab->setWordWrap(true);
  ProblemsGrid = NewReviewTable(this, {"База", "Раздел", "Запись", "Файл", "Маска", "Строка",
                                       "Имя поля", "Сообщение"});
  auto* refresh = new QPushButton(Q("Обновить"), this);
  layout->addWidget(CountLab);
  layout->addWidget(ProblemsGrid, 1);
  layout->addWidget(refresh, 0, Qt::AlignRight);
  connect(refresh, &QPushButton::clicked, this, &TCheckSourcesF::RefreshButClick);
  connect(ProblemsGrid, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { ProblemsGridDoubleClick(row); });
  resize(900, 400);
  RefreshButClick();
}

void TCheckSourcesF::RefreshButClick() {
  result_ = CheckSourceTree(sourceRoot_, SetDatabases(set_));
  std::string counts = "Проверено записей: " + std::to_string(result_.records) +
                       ". Проблем: " + std::to_string(result_.problems.size());
  for (const auto& [db, n] : ProblemsPerDatabase(result_))
    counts += "; " + db + ": " + std::to_string(n);
  CountLab->setText(Q(counts + "."));

  // Sorting is off while filling so rows do not move under the loop; it is switched back on
  // afterwards.
  ProblemsGrid->setSortingEnabled(false);
  ProblemsGrid->setRowCount(static_cast<int>(result_.problems.size()));
  for (int i = 0; i < ProblemsGrid->rowCount(); ++i) {
    const SourceProblem& p = result_.problems[i];
    SetTextCell(ProblemsGrid, i, 0, p.database);
    // The index is tagged on column 0, where TagOf looks for it.
    ProblemsGrid->item(i, 0)->setData(Qt::UserRole, i);
    SetNumberCell(ProblemsGrid, i, 1, p.section);
    SetNumberCell(ProblemsGrid, i, 2, p.record);
    SetTextCell(ProblemsGrid, i, 3, p.file);
    SetTextCell(ProblemsGrid, i, 4, p.mask);
    SetNumberCell(ProblemsGrid, i, 5, p.row);
    SetTextCell(ProblemsGrid, i, 6, p.rowName);
    SetTextCell(ProblemsGrid, i, 7, p.message);
  }
  ProblemsGrid->setSortingEnabled(true);
  ProblemsGrid->resizeColumnsToContents();
}

void TCheckSourcesF::ProblemsGridDoubleClick(int row) {
  const int index = TagOf(ProblemsGrid, row);
  // Stops on a tag that is -1 or out of range and when there is no editor finder.
  if (index < 0 || index >= static_cast<int>(result_.problems.size()) || !editors_) return;
  const auto target = TargetOf(result_.problems[index], set_);
  if (!target) return;
  // A window that is not a TSectionEditorForm is left as it is and no record is shown.
  if (auto* editor = qobject_cast<TSectionEditorForm*>(editors_(target->windowClass, true)))
    editor->ShowRecord(target->recordIndex, target->row);
}

}  // namespace didevu
