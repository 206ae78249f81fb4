/*
 * A Qt table model and a window over one SectionTable. The model keeps view_, the table's line
 * numbers in display order, which Refresh rebuilds from the sort column, the sort direction and
 * the per-column filters. Each grid row maps through view_ to a table line, so display, edits,
 * copy and paste all reach table_ by line number. The form owns the SectionTable and loads it
 * before it creates the model. It wires header clicks to Sort and the filter box to SetFilter on
 * the current column, and it passes the model's Saved on as Changed.
 */
#include "dataio/ui/SectionTableForm.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/QtText.h"

namespace didevu {

SectionTableModel::SectionTableModel(SectionTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
  // The table must already be loaded here: the constructor reads it right away through Refresh,
  // which is why the form calls Load before creating the model.
  Refresh();
}

void SectionTableModel::Refresh() {
  // The whole row-to-line mapping can change, so a model reset is used rather than row signals;
  // attached views drop their indexes and selection.
  beginResetModel();
  view_ = table_.View(sortColumn_, ascending_, filters_);
  endResetModel();
}

int SectionTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(view_.size());
}
int SectionTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.Columns();
}

QVariant SectionTableModel::data(const QModelIndex& index, int role) const {
  // The row bound keeps view_ from being read past its end by an index that predates the last
  // Refresh.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // The editor starts from the same stored text that is shown, and the tooltip shows it too, which
  // helps with long cells since word wrap is off.
  if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
    return Q(table_.Cell(view_[index.row()], index.column()));
  return {};
}

QVariant SectionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // The vertical header shows the line's file from the table rather than a row number; the bound
  // guards sections beyond view_.
  if (orientation == Qt::Vertical)
    return section < rowCount() ? Q(table_.File(view_[section])) : QVariant();
  QString name = Q(table_.Header(section));
  // filters_ can be shorter than the column count, because SetFilter only grows it up to the
  // filtered column. Example: header "Name" with filter "sw" shows "Name [sw]"; an empty filter
  // adds nothing.
  if (section < static_cast<int>(filters_.size()) && !filters_[section].empty())
    name += QString::fromUtf8(" [") + Q(filters_[section]) + "]";
  return name;
}

Qt::ItemFlags SectionTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Whether a column is read-only is the table's decision; this only turns it into the editable
  // flag.
  if (index.isValid() && !table_.ReadOnly(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool SectionTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  // The grid row is turned into the table line through view_, so edits land on the right record
  // even when the view is sorted or filtered.
  const int line = view_[index.row()];
  // Leaving an editor without changing the text returns false before Edit, so nothing is written
  // and Saved is not emitted.
  if (table_.Cell(line, index.column()) == S(value.toString())) return false;
  const bool saved = table_.Edit(line, index.column(), S(value.toString()));
  // This is emitted whether or not Edit succeeded, so the view re-reads the whole row from the
  // table instead of keeping the typed text.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  if (saved) emit Saved();
  return saved;
}

void SectionTableModel::Sort(int column) {
  // Clicking the current sort column flips the direction, and any other column starts ascending.
  // Example: clicking column 2 twice gives ascending then descending; clicking column 3 next gives
  // ascending again.
  ascending_ = column == sortColumn_ ? !ascending_ : true;
  sortColumn_ = column;
  Refresh();
}

void SectionTableModel::SetFilter(int column, const QString& text) {
  // The lambda passes currentIndex().column(), which is -1 when no cell is current, so text typed
  // then is ignored.
  if (column < 0) return;
  // Columns added by the resize get empty strings, which headerData treats as no filter.
  if (filters_.size() <= static_cast<std::size_t>(column)) filters_.resize(column + 1);
  filters_[column] = S(text);
  Refresh();
  // Only this column's header text changes, because it shows the filter in brackets.
  emit headerDataChanged(Qt::Horizontal, column, column);
}

TSectionTableForm::TSectionTableForm(const SectionSchema& schema, const std::string& sectionFolder,
                                     const QString& caption, Prompts& prompts, QWidget* parent)
    : QWidget(parent), table_(schema, sectionFolder, prompts) {
  setObjectName("TSectionTableForm");
  // The window is deleted when it closes, and with it the SectionTable member and the model, which
  // is its child.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption + QString::fromUtf8(" - таблица"));
  table_.Load();
  auto* layout = new QVBoxLayout(this);
  auto* filterLab = new QLabel(QString::fromUtf8("Фильтр столбца:"), this);
  FilterEd = new QLineEdit(this);
  FilterEd->setObjectName("FilterEd");
  filterLab->setBuddy(FilterEd);
  layout->addWidget(filterLab);
  layout->addWidget(FilterEd);
  TableEd = new QTableView(this);
  TableEd->setObjectName("TableEd");
  model_ = new SectionTableModel(table_, this);
  TableEd->setModel(model_);
  // With a contiguous selection, the bounding box that CopySelection computes is exactly the
  // selected block.
  TableEd->setSelectionMode(QAbstractItemView::ContiguousSelection);
  TableEd->setWordWrap(false);
  TableEd->horizontalHeader()->setSectionsClickable(true);
  layout->addWidget(TableEd, 1);

  connect(TableEd->horizontalHeader(), &QHeaderView::sectionClicked, model_, &SectionTableModel::Sort);
  connect(FilterEd, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->SetFilter(TableEd->currentIndex().column(), text); });
  // Moving to another column only empties the box; the previous column's filter stays in the
  // model, and its header still shows it.
  connect(TableEd->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
          [this](const QModelIndex& current) {
            QSignalBlocker block(FilterEd);
            FilterEd->clear();
            Q_UNUSED(current);
          });
  connect(model_, &SectionTableModel::Saved, this, &TSectionTableForm::Changed);
  auto* copy = new QShortcut(QKeySequence::Copy, TableEd);
  connect(copy, &QShortcut::activated, this, &TSectionTableForm::CopySelection);
  auto* paste = new QShortcut(QKeySequence::Paste, TableEd);
  connect(paste, &QShortcut::activated, this, &TSectionTableForm::PasteClipboard);
  resize(900, 480);
}

void TSectionTableForm::CopySelection() {
  const QModelIndexList cells = TableEd->selectionModel()->selectedIndexes();
  if (cells.isEmpty()) return;
  // The bounds are seeded from the first selected cell and then widened to the bounding rectangle
  // of every selected index.
  int top = cells[0].row(), bottom = top, left = cells[0].column(), right = left;
  for (const QModelIndex& c : cells) {
    top = std::min(top, c.row());
    bottom = std::max(bottom, c.row());
    left = std::min(left, c.column());
    right = std::max(right, c.column());
  }
  const auto& view = model_->Lines();
  // Rows top..bottom are mapped through view_ to table lines, in display order. Example: rows 3 to
  // 5 copy view_[3], view_[4] and view_[5] for columns left..right.
  std::vector<int> lines(view.begin() + top, view.begin() + bottom + 1);
  QApplication::clipboard()->setText(Q(table_.Copy(lines, left, right)));
}

void TSectionTableForm::PasteClipboard() {
  const QModelIndex at = TableEd->currentIndex();
  if (!at.isValid()) return;
  const auto& view = model_->Lines();
  // Every line from the current row to the end of the view is offered, and Paste decides how many
  // of them the clipboard text fills.
  std::vector<int> lines(view.begin() + at.row(), view.end());
  if (table_.Paste(lines, at.column(), S(QApplication::clipboard()->text()))) {
    // Paste writes around setData, so the view is rebuilt here; the sort and filters are applied
    // again, and pasted rows may move.
    model_->Refresh();
    emit Changed();
  }
}

}  // namespace didevu
