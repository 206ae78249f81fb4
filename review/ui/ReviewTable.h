// The table cells the two whole-tree windows fill: numbers sort as numbers.
#pragma once

#include <initializer_list>
#include <string_view>

class QTableWidget;
class QWidget;

namespace didevu {

void SetTextCell(QTableWidget* table, int row, int column, std::string_view utf8);
// A number cell that keeps `tag` (an index into the window's result) under Qt::UserRole.
void SetNumberCell(QTableWidget* table, int row, int column, int number, int tag = -1);
// The tag of a table row's first cell.
int TagOf(QTableWidget* table, int row);
// A read-only, sortable table with these column titles.
QTableWidget* NewReviewTable(QWidget* parent, std::initializer_list<const char*> titles);

}  // namespace didevu
