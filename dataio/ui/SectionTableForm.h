// "Таблица": a whole section as a table, records as lines and grid rows as
// columns. A view of SectionTable: clicking a header sorts by it, the
// filter box filters the current column, typing in a cell edits it (the
// check and the save are the table's), Ctrl+C copies the selected block
// as tab-separated text and Ctrl+V pastes one.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include "dataio/SectionTable.h"

class QLineEdit;
class QTableView;

namespace didevu {

class SectionTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  SectionTableModel(SectionTable& table, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  void Sort(int column);
  void SetFilter(int column, const QString& text);
  const std::vector<int>& Lines() const { return view_; }
  void Refresh();

 signals:
  void Saved();  // a cell edit was written

 private:
  SectionTable& table_;
  std::vector<int> view_;
  std::vector<std::string> filters_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

class TSectionTableForm : public QWidget {
  Q_OBJECT
 public:
  TSectionTableForm(const SectionSchema& schema, const std::string& sectionFolder,
                    const QString& caption, Prompts& prompts, QWidget* parent = nullptr);

  QLineEdit* FilterEd;
  QTableView* TableEd;
  SectionTable& Logic() { return table_; }
  SectionTableModel& Model() { return *model_; }

  void CopySelection();
  void PasteClipboard();

 signals:
  // Records were written: the editor that opened the table reloads.
  void Changed();

 private:
  SectionTable table_;
  SectionTableModel* model_ = nullptr;
};

}  // namespace didevu
