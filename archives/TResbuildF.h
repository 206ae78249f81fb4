// The small status window shown while the archive tool runs: modal, with
// no close button, and kept responsive by handling events between polls of
// the tool. Created once and reused for every job.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "app/StatusText.h"
#include "archives/ArchiveTool.h"

class QLabel;

namespace didevu {

class TResbuildF : public QDialog, public ResbuildObserver {
  Q_OBJECT

 public:
  explicit TResbuildF(QWidget* parent = nullptr);

  void JobBegin(const ResbuildJob& job) override;
  void ToolRunning() override;
  void JobEnd(const ResbuildJob& job) override;

  bool Running() const { return running_; }
  // Told, at the end of every job of the tool, what it did and how long it
  // took ("Распаковка: texts.res, 2,4 с"), whichever window started it.
  std::function<void(const std::string& text)> onStatus;
  const ResbuildJob& Job() const { return job_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 public slots:
  void reject() override;

 private:
  QLabel* label_ = nullptr;
  bool running_ = false;
  ResbuildJob job_;
  std::optional<OperationClock> clock_;
};

}  // namespace didevu
