// The progress window: the database codec reports each file and step here.
// The work runs on the UI thread, so the window paints itself from inside
// the reports: the bar at most about 30 times a second, and every title,
// step and end at once, so the last state of a step is always seen.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include "core/Progress.h"

class QLabel;
class QProgressBar;

namespace didevu {

class TShowProcessF : public QDialog, public ProgressObserver {
  Q_OBJECT
 public:
  explicit TShowProcessF(QWidget* parent = nullptr);

  void ProgressBegin() override;
  void ProgressTitle(const std::string& text) override;
  void ProgressStep(const std::string& text) override;
  void ProgressMax(std::int64_t max) override;
  void ProgressPosition(std::int64_t position) override;
  void ProgressEnd() override;

  QLabel* InfoLab1;
  QLabel* InfoLab2;
  QProgressBar* PrBar;

  static constexpr int kMinRepaintMs = 33;

 private:
  // Puts the latest position on the bar and paints the window now.
  void Flush();

  QElapsedTimer sinceRepaint_;
  std::int64_t position_ = 0;
  std::int64_t max_ = 100;
};

}  // namespace didevu
