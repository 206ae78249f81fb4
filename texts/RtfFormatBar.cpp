/*
 * Builds a toolbar bound to one QTextEdit: bold, italic and underline toggles, a colour button
 * whose icon shows the current text colour, and three mutually exclusive alignment buttons. The
 * toggles and the colour button go through Merge, which merges a partial QTextCharFormat into the
 * editor's current format; the alignment buttons set the paragraph alignment directly. ShowFormat
 * reads the editor's state back into the checked buttons and the swatch. It runs on every cursor
 * or format change, so the bar follows the text under the cursor. Shortcuts are attached to the
 * editor itself, and SetActive hides the bar and disables its actions together.
 */
#include "texts/RtfFormatBar.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "platform/QtText.h"

namespace didevu {
namespace {

// A square of the colour, for the colour button.
QIcon Swatch(const QColor& color) {
  // The pixmap starts transparent, so only the outlined square shows; with the one-pixel pen its
  // outline spans pixels 1 to 14.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::darkGray);
  painter.setBrush(color);
  painter.drawRect(1, 1, 13, 13);
  return QIcon(pixmap);
}

// Lines of text set to one side, for the alignment buttons when the
// system's icon theme has none.
QIcon AlignmentIcon(const char* themeName, Qt::Alignment alignment) {
  if (QIcon::hasThemeIcon(themeName)) return QIcon::fromTheme(themeName);
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(Qt::black, 1.5));
  // Four lines at y = 3, 6, 9 and 12, alternately 14 and 8 pixels wide. Left puts x at 1; centre
  // at (16-8)/2 = 4 for the short lines; right at 15-8 = 7, so every line ends at x = 15.
  for (int line = 0; line < 4; ++line) {
    const int width = line % 2 ? 8 : 14;
    int left = 1;
    if (alignment & Qt::AlignHCenter) left = (16 - width) / 2;
    if (alignment & Qt::AlignRight) left = 15 - width;
    const int y = 3 + line * 3;
    painter.drawLine(left, y, left + width, y);
  }
  return QIcon(pixmap);
}

}  // namespace

RtfFormatBar::RtfFormatBar(QTextEdit* editor, QWidget* parent)
    : QToolBar(parent), editor_(editor) {
  setObjectName("RtfFormatBar");
  setIconSize(QSize(16, 16));
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

  BoldAct = AddToggle(Q("Ж"), Q("Полужирный (Ctrl+B)"), QKeySequence::Bold);
  BoldAct->setObjectName("BoldAct");
  ItalicAct = AddToggle(Q("К"), Q("Курсив (Ctrl+I)"), QKeySequence::Italic);
  ItalicAct->setObjectName("ItalicAct");
  UnderlineAct = AddToggle(Q("Ч"), Q("Подчёркнутый (Ctrl+U)"), QKeySequence::Underline);
  UnderlineAct->setObjectName("UnderlineAct");
  // Each button's own font shows its effect: the bold letter is drawn bold, and so on.
  QFont font = BoldAct->font();
  font.setBold(true);
  BoldAct->setFont(font);
  font = ItalicAct->font();
  font.setItalic(true);
  ItalicAct->setFont(font);
  font = UnderlineAct->font();
  font.setUnderline(true);
  UnderlineAct->setFont(font);
  // `on` is the new checked state. Normal weight clears bold whatever set it.
  connect(BoldAct, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    Merge(f);
  });
  connect(ItalicAct, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    Merge(f);
  });
  connect(UnderlineAct, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    Merge(f);
  });

  addSeparator();
  ColorAct = addAction(Swatch(Qt::black), Q("Цвет..."));
  ColorAct->setObjectName("ColorAct");
  ColorAct->setToolTip(Q("Цвет текста"));
  // The dialog starts from the editor's current colour. A cancelled dialog returns an invalid
  // colour, and the text stays as it was.
  connect(ColorAct, &QAction::triggered, this, [this] {
    const QColor color =
        QColorDialog::getColor(editor_->textColor(), editor_, Q("Цвет текста"));
    if (color.isValid()) ApplyColor(color);
  });

  addSeparator();
  // An action group is exclusive by default, so checking one alignment unchecks the other two.
  alignGroup_ = new QActionGroup(this);
  const auto align = [this](const char* text, const char* name, const char* themeName,
                            Qt::Alignment alignment) {
    QAction* a = addAction(AlignmentIcon(themeName, alignment), Q(text));
    a->setObjectName(name);
    a->setCheckable(true);
    // The picture says it; the words stay in the tooltip.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(a)))
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    alignGroup_->addAction(a);
    // Only the alignment is set here. ShowFormat, called on the cursor signals, keeps the checked
    // button in step with it.
    connect(a, &QAction::triggered, this, [this, alignment] { editor_->setAlignment(alignment); });
    return a;
  };
  // Absolute left and right: the text's direction does not swap them.
  AlignLeftAct = align("По левому краю", "AlignLeftAct", "format-justify-left",
                       Qt::AlignLeft | Qt::AlignAbsolute);
  AlignCenterAct =
      align("По центру", "AlignCenterAct", "format-justify-center", Qt::AlignHCenter);
  AlignRightAct = align("По правому краю", "AlignRightAct", "format-justify-right",
                        Qt::AlignRight | Qt::AlignAbsolute);

  // Both signals are needed: moving between paragraphs with the same character format can change
  // the alignment without a format-change signal.
  connect(editor_, &QTextEdit::currentCharFormatChanged, this, &RtfFormatBar::ShowFormat);
  connect(editor_, &QTextEdit::cursorPositionChanged, this, &RtfFormatBar::ShowFormat);
  // Sets the buttons for the editor's state at construction time.
  ShowFormat();
}

QAction* RtfFormatBar::AddToggle(const QString& text, const QString& tip, const QKeySequence& keys) {
  QAction* a = addAction(text);
  a->setCheckable(true);
  a->setToolTip(tip);
  a->setShortcut(keys);
  // Each text editor window has its own bar: the keys act in the editor
  // they belong to, not in every window of the workspace.
  a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Adding the action to the editor makes its shortcut fire while focus is in the editor, not only
  // on the toolbar.
  editor_->addAction(a);
  return a;
}

void RtfFormatBar::SetActive(bool active) {
  setVisible(active);
  // Disabling the actions also silences their shortcuts on the editor; hiding the bar alone would
  // leave Ctrl+B and the others working.
  for (QAction* a : actions()) a->setEnabled(active);
}

void RtfFormatBar::Merge(const QTextCharFormat& format) {
  // With a selection the format goes to it; without one, to what is typed next.
  editor_->mergeCurrentCharFormat(format);
  // Clicking a button takes focus from the editor; giving it back lets typing continue in the
  // text.
  editor_->setFocus();
}

void RtfFormatBar::ApplyColor(const QColor& color) {
  QTextCharFormat f;
  f.setForeground(color);
  Merge(f);
  // Refreshes the swatch immediately with the colour just applied.
  ShowFormat();
}

void RtfFormatBar::ShowFormat() {
  const QTextCharFormat f = editor_->currentCharFormat();
  // Any weight above Normal counts as bold, so a demibold fragment also checks the button.
  BoldAct->setChecked(f.fontWeight() > QFont::Normal);
  ItalicAct->setChecked(f.fontItalic());
  UnderlineAct->setChecked(f.fontUnderline());
  ColorAct->setIcon(Swatch(editor_->textColor()));
  // The mask drops the vertical flags. Centre is tested first, then right; everything else,
  // justify included, checks Left.
  const Qt::Alignment a = editor_->alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignHCenter)
    AlignCenterAct->setChecked(true);
  else if (a & (Qt::AlignRight | Qt::AlignTrailing))
    AlignRightAct->setChecked(true);
  else
    AlignLeftAct->setChecked(true);
}

}  // namespace didevu
