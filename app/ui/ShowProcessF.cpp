/*
 * A non-modal progress window fed by ProgressObserver calls: each call stores its text or number
 * and calls Flush, which copies position and maximum onto the bar and paints at once; ProgressMax
 * and ProgressPosition flush only when kMinRepaintMs have passed since the last flush.
 */
#include "app/ui/ShowProcessF.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace didevu {

namespace {
// The bar counts in int; longer counts are scaled down to fit.
int BarValue(std::int64_t n, std::int64_t max) {
  if (max <= INT_MAX) return static_cast<int>(std::clamp<std::int64_t>(n, INT_MIN, INT_MAX));
  // For a maximum beyond int, both values are divided by the same factor: with max 5,000,000,000
  // the factor is 5,000,000,000 / 2,147,483,647 + 1 = 3, so the bar's maximum becomes
  // 1,666,666,666.
  return static_cast<int>(n / (max / INT_MAX + 1));
}
}  // namespace

TShowProcessF::TShowProcessF(QWidget* parent) : QDialog(parent) {
  setObjectName("TShowProcessF");
  setWindowTitle(QString::fromUtf8("Подождите... типа думаю ;)..."));
  setModal(false);
  setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  InfoLab1 = new QLabel(this);
  InfoLab1->setObjectName("InfoLab1");
  InfoLab2 = new QLabel(this);
  InfoLab2->setObjectName("InfoLab2");
  PrBar = new QProgressBar(this);
  PrBar->setObjectName("PrBar");
  PrBar->setRange(0, 100);
  PrBar->setValue(0);
  layout->addWidget(InfoLab1);
  layout->addWidget(InfoLab2);
  layout->addWidget(PrBar);
  // The timer must be running before ProgressMax or ProgressPosition read its elapsed time.
  sinceRepaint_.start();
}

void TShowProcessF::Flush() {
  // The maximum is set first so that the new value lies within the bar's range; a value outside it
  // would be ignored.
  PrBar->setMaximum(BarValue(max_, max_));
  PrBar->setValue(BarValue(position_, max_));
  if (isVisible()) {
    repaint();
    // Lets the window system map and show the window while the work keeps
    // the event loop away; clicks wait until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  sinceRepaint_.restart();
}

void TShowProcessF::ProgressBegin() {
  position_ = 0;
  show();
  raise();
  Flush();
}

void TShowProcessF::ProgressTitle(const std::string& text) {
  InfoLab1->setText(QString::fromStdString(text));
  Flush();
}

void TShowProcessF::ProgressStep(const std::string& text) {
  InfoLab2->setText(QString::fromStdString(text));
  Flush();
}

void TShowProcessF::ProgressMax(std::int64_t max) {
  max_ = std::max<std::int64_t>(max, 0);
  if (sinceRepaint_.elapsed() >= kMinRepaintMs) Flush();
}

void TShowProcessF::ProgressPosition(std::int64_t position) {
  position_ = position;
  if (sinceRepaint_.elapsed() >= kMinRepaintMs) Flush();
}

void TShowProcessF::ProgressEnd() {
  Flush();
  hide();
}

}  // namespace didevu
