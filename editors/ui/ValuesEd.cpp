/*
 * Implements the grid's model and delegate over a SectionEditor. The logic numbers rows from 1 and
 * Qt from 0, so methods asking editor_ for a row add 1 to index.row() (grid row 0 is logic row 1).
 * The model serves the text, the row kind, the button flag and the read-only flag through its
 * extra roles. The delegate reads those roles to choose between a plain line edit and a
 * ButtonCell. It writes text back through setData, which calls SetCell. Typing reaches the model
 * on every keystroke, and Refresh makes the view read every cell again after the logic changes.
 */
#include "editors/ui/ValuesEd.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "platform/QtText.h"

namespace didevu {
namespace {

}  // namespace

// ---- the model ----------------------------------------------------------

int ValuesEdModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : editor_.RowCount();
}

int ValuesEdModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ValuesEdModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + 1;
  const SectionEditor::GridRow r = editor_.Row(row);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Q(index.column() == 0 ? r.name : r.value);
    case KindRole:
      // The schema's row list is 0-based, so the kind is looked up with index.row() unshifted.
      return static_cast<int>(editor_.Schema().rows[index.row()].kind);
    case ButtonRole:
      // The button flag is only ever set on the value column.
      return index.column() == 1 && r.hasButton;
    case ReadOnlyRole:
      // Name cells are read-only whatever the row says.
      return index.column() == 0 || r.readOnly;
    default:
      return {};
  }
}

QVariant ValuesEdModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // The row header shows 1-based numbers, as the logic counts rows.
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromUtf8(section == 0 ? "Имя поля" : "Значение");
}

Qt::ItemFlags ValuesEdModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only typed values are edited; names and descriptions of kept bytes are not.
  if (index.column() == 1 && !editor_.Row(index.row() + 1).readOnly) f |= Qt::ItemIsEditable;
  return f;
}

bool ValuesEdModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 1 || role != Qt::EditRole) return false;
  const int row = index.row() + 1;
  if (editor_.Row(row).readOnly) return false;
  const std::string text = value.toString().toStdString();
  // Unchanged text returns true without calling SetCell. With commits on every keystroke and on
  // focus loss, the same text often arrives twice.
  if (editor_.Row(row).value == text) return true;
  editor_.SetCell(row, text);
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

void ValuesEdModel::Refresh() {
  // With no rows, index(-1, 1) would be invalid, so nothing is signalled.
  if (editor_.RowCount() == 0) return;
  // One signal covers both columns of every row.
  emit dataChanged(index(0, 0), index(editor_.RowCount() - 1, 1));
}

// ---- the cell editors -------------------------------------------------------

ButtonCell::ButtonCell(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  line_ = new QLineEdit(this);
  line_->setFrame(false);
  button_ = new QToolButton(this);
  button_->setText("...");
  button_->setObjectName("EditButton");
  // With no focus of its own, clicking the button leaves the focus in the text box.
  button_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(line_, 1);
  layout->addWidget(button_);
  // The view focuses the cell widget, and the proxy puts the cursor in the text box.
  setFocusProxy(line_);
  // The filled background keeps the grid's painted text from showing through the editor.
  setAutoFillBackground(true);
}

QLineEdit* ValuesEdDelegate::LineOf(QWidget* editor) {
  // ButtonCell is tried first, since it is no QLineEdit; any other widget yields null.
  if (auto* cell = qobject_cast<ButtonCell*>(editor)) return cell->Line();
  return qobject_cast<QLineEdit*>(editor);
}

QWidget* ValuesEdDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  // Names never get an editor.
  if (index.column() != 1) return nullptr;
  const auto kind = static_cast<RowKind>(index.data(ValuesEdModel::KindRole).toInt());
  const bool button = index.data(ValuesEdModel::ButtonRole).toBool();
  // Kept bytes (raw and sound list rows) change only through their dialog;
  // every other kind is typed and checked by the logic on saving.
  const bool readOnly = index.data(ValuesEdModel::ReadOnlyRole).toBool() ||
                        kind == RowKind::Raw || kind == RowKind::SoundList;
  // createEditor is const, but emitting signals and connecting to them needs a non-const delegate.
  auto* self = const_cast<ValuesEdDelegate*>(this);
  const int row = index.row() + 1;

  QWidget* editor = nullptr;
  QLineEdit* line = nullptr;
  if (button) {
    auto* cell = new ButtonCell(parent);
    line = cell->Line();
    editor = cell;
    connect(cell->Button(), &QToolButton::clicked, self, [self, cell, row] {
      // The typed text is committed first, so the logic holds what the cell shows when the button
      // is handled.
      emit self->commitData(cell);
      emit self->EditButtonClicked(row);
    });
  } else {
    line = new QLineEdit(parent);
    line->setFrame(false);
    editor = line;
  }
  // Read-only cells still get an editor, so their text can be selected and a button row keeps its
  // button.
  line->setReadOnly(readOnly);
  // Every keystroke reaches the logic, so that a click anywhere (a button,
  // another list) acts on what the cell shows.
  if (!readOnly) {
    // textEdited fires only on user typing, not on setText, so setEditorData does not commit back
    // into the model.
    connect(line, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
    connect(line, &QLineEdit::editingFinished, self, &ValuesEdDelegate::TypingFinished);
  }
  return editor;
}

void ValuesEdDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  QLineEdit* line = LineOf(editor);
  if (!line) return;
  const QString text = index.data(Qt::EditRole).toString();
  // Setting the same text again would move the cursor while the user types.
  // A value put there from outside shows from its start.
  if (line->text() != text) {
    line->setText(text);
    line->setCursorPosition(0);
  }
}

void ValuesEdDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  QLineEdit* line = LineOf(editor);
  // A read-only line never writes to the model.
  if (!line || line->isReadOnly()) return;
  model->setData(index, line->text(), Qt::EditRole);
}

void ValuesEdDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  // The editor, button included, fills exactly the cell's rectangle.
  editor->setGeometry(option.rect);
}

}  // namespace didevu
