// The formatting bar of the text editor in RTF mode: bold, italic,
// underline, colour and alignment of the selection (or of what is typed
// next), as the editor's document holds them; our RTF writer saves them.
#pragma once

#include <QToolBar>

class QAction;
class QActionGroup;
class QColor;
class QTextCharFormat;
class QTextEdit;

namespace didevu {

class RtfFormatBar : public QToolBar {
  Q_OBJECT
 public:
  explicit RtfFormatBar(QTextEdit* editor, QWidget* parent = nullptr);

  QAction* BoldAct;
  QAction* ItalicAct;
  QAction* UnderlineAct;
  QAction* ColorAct;
  QAction* AlignLeftAct;
  QAction* AlignCenterAct;
  QAction* AlignRightAct;

  // What ColorAct does once the colour dialog answered.
  void ApplyColor(const QColor& color);
  // The bar's keys (Ctrl+B, Ctrl+I, Ctrl+U) work only while it is on.
  void SetActive(bool active);

 private:
  QAction* AddToggle(const QString& text, const QString& tip, const QKeySequence& keys);
  void Merge(const QTextCharFormat& format);
  void ShowFormat();

  QTextEdit* editor_;
  QActionGroup* alignGroup_;
};

}  // namespace didevu
