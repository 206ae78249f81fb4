/*
 * Builds the archive window's widgets over an ArchivesWindow and keeps no rules of its own. Each
 * click is forwarded to the logic, and ShowState copies the logic's check box value and per-row
 * enable flags back onto the controls. Showing the window reruns the logic's FormShow. Closing it
 * marks the window closed in the settings and then emits Closed. The two option dialogs are
 * reached through callbacks installed on the logic in the constructor.
 */
#include "archives/ArchivesWindowForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include "archives/RbOptForms.h"
#include "platform/QtText.h"

namespace didevu {
namespace {

}  // namespace

TResursForm::TResursForm(Settings& settings, ArchiveTool& tool, Prompts& prompts,
                         ArchivesWindow::FolderDeleter deleteFolder, QWidget* parent)
    : QWidget(parent), logic_(settings, tool, prompts) {
  setObjectName("TResursForm");
  setWindowTitle(Q("Запаковка\\распаковка ресурсов"));
  // Qt deletes the form, and the logic it owns, once the form has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  // An empty deleter keeps the logic's default, which removes the folder and shows any reason it
  // stays.
  if (deleteFolder) logic_.SetFolderDeleter(deleteFolder);
  // Each click builds a fresh modal dialog; the deleter is copied into the lambda, so every unpack
  // dialog gets the same one.
  logic_.SetAskUnpackOptions([this, &settings, &tool, &prompts, deleteFolder](const std::string& archive) {
    return AskUnpackOptions(archive, settings, tool, prompts, deleteFolder, this);
  });
  logic_.SetAskPackOptions([this, &settings, &tool, &prompts](const std::string& folder) {
    return AskPackOptions(folder, settings, tool, prompts, this);
  });

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(Q("Имя файла:"), this), 0, 0);
  grid->addWidget(new QLabel(Q("Запаковка:"), this), 0, 1);
  grid->addWidget(new QLabel(Q("Распаковка:"), this), 0, 2);
  for (std::size_t row = 0; row < kStandardArchives.size(); ++row) {
    const StandardArchive& a = kStandardArchives[row];
    const int line = static_cast<int>(row) + 1;
    nameLabels[row] = new QLabel(Q(a.fileName), this);
    packButtons[row] = new QPushButton(Q(a.fileName), this);
    packButtons[row]->setObjectName(Q(a.name) + "Pbut");
    unpackButtons[row] = new QPushButton(Q(a.fileName), this);
    unpackButtons[row]->setObjectName(Q(a.name) + "Ubut");
    grid->addWidget(nameLabels[row], line, 0);
    grid->addWidget(packButtons[row], line, 1);
    grid->addWidget(unpackButtons[row], line, 2);
    // ShowState after the logic call puts any changed enable flags on the buttons; UnpackStandard
    // has already refreshed them through FormShow.
    connect(packButtons[row], &QPushButton::clicked, this, [this, row] {
      logic_.PackStandard(row);
      ShowState();
    });
    connect(unpackButtons[row], &QPushButton::clicked, this, [this, row] {
      logic_.UnpackStandard(row);
      ShowState();
    });
  }
  int line = static_cast<int>(kStandardArchives.size()) + 1;
  PackDir = new QPushButton(Q("ДРУГОЙ"), this);
  PackDir->setObjectName("PackDir");
  UnpFil = new QPushButton(Q("ДРУГОЙ"), this);
  UnpFil->setObjectName("UnpFil");
  grid->addWidget(PackDir, line, 1);
  grid->addWidget(UnpFil, line, 2);
  ++line;
  OptimizeBut = new QPushButton(Q("ОПТИМИЗАЦИЯ"), this);
  OptimizeBut->setObjectName("OptimizeBut");
  grid->addWidget(OptimizeBut, line++, 0, 1, 3);

  auto* optRow = new QHBoxLayout;
  OptStandResCB = new QCheckBox(Q("Оптимизировать стандартные ресурсы после"), this);
  OptStandResCB->setObjectName("OptStandResCB");
  Label15 = new QLabel(Q("запаковки."), this);
  Label15->setObjectName("Label15");
  // A plain QLabel has no click signal, so eventFilter catches its mouse release.
  Label15->installEventFilter(this);
  optRow->addWidget(OptStandResCB);
  optRow->addWidget(Label15);
  optRow->addStretch();
  grid->addLayout(optRow, line++, 0, 1, 3);
  CloseBut = new QPushButton(Q("Закрыть"), this);
  CloseBut->setObjectName("CloseBut");
  grid->addWidget(CloseBut, line, 2);

  connect(PackDir, &QPushButton::clicked, this, [this] { logic_.PackDirClick(); });
  connect(UnpFil, &QPushButton::clicked, this, [this] { logic_.UnpFilClick(); });
  connect(OptimizeBut, &QPushButton::clicked, this, [this] { logic_.OptimizeButClick(); });
  // toggled fires both for user clicks and for toggle() from the label, so both reach the logic
  // and save the setting.
  connect(OptStandResCB, &QCheckBox::toggled, this, [this](bool checked) { logic_.OptStandResCBClick(checked); });
  connect(CloseBut, &QPushButton::clicked, this, &QWidget::close);
}

void TResursForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Runs after the base handler on every show, so the buttons reflect the disk each time the
  // window appears.
  FormShow();
}

void TResursForm::FormShow() {
  logic_.FormShow();
  ShowState();
}

void TResursForm::ShowState() {
  {
    // Filling the box is no change by the user; the logic has its value.
    QSignalBlocker block(OptStandResCB);
    OptStandResCB->setChecked(logic_.OptStandResChecked());
  }
  for (std::size_t row = 0; row < kStandardArchives.size(); ++row) {
    packButtons[row]->setEnabled(logic_.PackEnabled(row));
    unpackButtons[row]->setEnabled(logic_.UnpackEnabled(row));
  }
}

bool TResursForm::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the release; every other object and event goes to the base handler.
  if (watched == Label15 && event->type() == QEvent::MouseButtonRelease) {
    OptStandResCB->toggle();  // saves through the box's own handler
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TResursForm::closeEvent(QCloseEvent* event) {
  // The logic records the closed flag before any listener of Closed runs.
  logic_.FormClose();
  emit Closed();
  QWidget::closeEvent(event);
}

}  // namespace didevu
