// The name/value grid of a section editor: a table model over the editor's
// rows, and the one delegate that picks each value cell's editor by the
// row's kind. Neither holds a value of its own: the model reads the logic's
// rows and hands typed text to SetCell; the delegate only moves text between
// its editor widget and the model.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "editors/SectionEditor.h"

class QLineEdit;
class QToolButton;

namespace didevu {

class ValuesEdModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Extra data of a value cell for the delegate.
  enum Role {
    KindRole = Qt::UserRole + 1,  // the row's RowKind, as an int
    ButtonRole,                   // the row shows its "..." button now
    ReadOnlyRole,                 // the value describes kept bytes and is not typed
  };

  explicit ValuesEdModel(SectionEditor& editor, QObject* parent = nullptr)
      : QAbstractTableModel(parent), editor_(editor) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The logic changed: every cell is read again.
  void Refresh();

 private:
  SectionEditor& editor_;
};

// A value cell with the "..." button of a button row.
class ButtonCell : public QWidget {
  Q_OBJECT
 public:
  explicit ButtonCell(QWidget* parent);
  QLineEdit* Line() const { return line_; }
  QToolButton* Button() const { return button_; }

 private:
  QLineEdit* line_;
  QToolButton* button_;
};

class ValuesEdDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 signals:
  // The "..." button of row (1-based) was clicked; the cell's text has been
  // handed to the model before.
  void EditButtonClicked(int row);
  // A cell's text box lost the focus or took Return: its typing is over.
  void TypingFinished();

 public:
  // The text box of a cell editor (a plain one or a button cell's).
  static QLineEdit* LineOf(QWidget* editor);
};

}  // namespace didevu
