/*
 * Implements the tool's observer as a status window: JobBegin shows and paints it before the tool
 * blocks, ToolRunning handles pending events between polls, and JobEnd hides it and reports the
 * job through onStatus. While running_ is set, neither closing nor Esc dismisses it.
 */
#include "archives/TResbuildF.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QVBoxLayout>

#include "support/FsHelpers.h"

namespace didevu {

TResbuildF::TResbuildF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("TResbuildF"));
  setWindowTitle(QStringLiteral("RUNNING RESBUILD..."));
  setModal(true);
  label_ = new QLabel(QStringLiteral("Подождите немного, типа работает резбилд..."), this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->addWidget(label_);
  setFixedSize(sizeHint());
}

void TResbuildF::JobBegin(const ResbuildJob& job) {
  job_ = job;
  running_ = true;
  // Restarts the clock for each job, so the reported time covers this job alone.
  clock_.emplace();
  show();
  raise();
  // Paint the label before the tool takes its time.
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TResbuildF::ToolRunning() {
  // The window is modal, so the input this lets through reaches it alone.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void TResbuildF::JobEnd(const ResbuildJob& job) {
  job_ = job;
  running_ = false;
  hide();
  const char* operation = job.mode == ResbuildMode::Pack     ? "Запаковка"
                          : job.mode == ResbuildMode::Unpack ? "Распаковка"
                                                             : "Оптимизация";
  // A job counts as successful when its message is empty; clock_ is unset if JobEnd comes without
  // a JobBegin.
  if (onStatus && clock_ && job.mode != ResbuildMode::None)
    onStatus(NamedOperationStatus(operation, job.message.empty(), NamePartOf(job.archive), clock_->Elapsed()));
}

void TResbuildF::closeEvent(QCloseEvent* event) {
  if (running_) event->ignore();
  else QDialog::closeEvent(event);
}

void TResbuildF::reject() {
  if (!running_) QDialog::reject();  // Esc does not interrupt a job
}

}  // namespace didevu
