/*
 * Builds read-only sortable tables with single-row selection for both whole-tree windows, and
 * fills their cells, keeping a result index under Qt::UserRole so a row can be found again after
 * sorting.
 */
#include "review/ui/ReviewTable.h"

#include <QHeaderView>
#include <QTableWidget>

#include "platform/QtText.h"

namespace didevu {

void SetTextCell(QTableWidget* table, int row, int column, std::string_view utf8) {
  table->setItem(row, column, new QTableWidgetItem(Q(utf8)));
}

void SetNumberCell(QTableWidget* table, int row, int column, int number, int tag) {
  auto* item = new QTableWidgetItem;
  // The number is stored as an int under DisplayRole so sorting compares numbers: 10 sorts after
  // 9, not before 2 as text would.
  item->setData(Qt::DisplayRole, number);
  item->setData(Qt::UserRole, tag);
  table->setItem(row, column, item);
}

int TagOf(QTableWidget* table, int row) {
  const QTableWidgetItem* item = table->item(row, 0);
  // A row without a first cell gives -1, which callers reject as an index.
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

QTableWidget* NewReviewTable(QWidget* parent, std::initializer_list<const char*> titles) {
  auto* table = new QTableWidget(0, static_cast<int>(titles.size()), parent);
  QStringList labels;
  for (const char* t : titles) labels << QString::fromUtf8(t);
  table->setHorizontalHeaderLabels(labels);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->setVisible(false);
  table->setSortingEnabled(true);
  return table;
}

}  // namespace didevu
