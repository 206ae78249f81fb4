/*
 * Builds the "Исходники" dialog with one group box per database set, each holding two path labels,
 * six action buttons and a check button, plus Refresh and Close along the bottom. Every click goes
 * to Run or Check, which call the SourceManager in manager_. ShowState then repaints the labels
 * and button states from the manager's SetState for both sets. Showing the window calls the
 * manager's FormShow first, so what is displayed is always freshly read. The public pointer fields
 * are aliases of the widgets that MakeGroup stores in single_ and multi_.
 */
#include "sources/TIshF.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/QtText.h"

namespace didevu {
namespace {

// The button names of each set, in the order of SourceAction.
constexpr const char* kSingleButtons[6] = {"UnPackBasBut",      "KlepIshBut",     "DelBaseBut",
                                           "ResbildnutBaseBut", "FullGetBaseBut", "FullMakeBaseBut"};
// Index i of kSingleButtons, kMultiButtons, kButtonCaptions and kActions names the same button, so
// the four arrays must stay in step.
constexpr const char* kMultiButtons[6] = {"UnPackLmpBasBut",      "KlepIshLmpBut",     "DelBaseLmpBut",
                                          "ResbildnutBaseLmpBut", "FullGetLmpBaseBut", "FullMakeLmpBaseBut"};
constexpr const char* kButtonCaptions[6] = {"Распаковать резбилдом", "Сгенерировать исходник",
                                            "Сгенерировать базы",    "Запаковать резбилдом",
                                            "Полная распаковка",     "Полная запаковка"};
constexpr SourceAction kActions[6] = {SourceAction::UnpackArchive, SourceAction::Generate,
                                      SourceAction::Build,         SourceAction::PackArchive,
                                      SourceAction::FullUnpack,    SourceAction::FullPack};

// The palette is copied, changed and set back, because changing the copy alone leaves the label
// unchanged; WindowText becomes green when ok and red otherwise.
void ShowPath(QLabel* label, const std::string& path, bool ok) {
  label->setText(Q(path));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ok ? TIshF::OkColor() : TIshF::MissingColor());
  label->setPalette(palette);
}

}  // namespace

TIshF::TIshF(Settings& settings, ArchiveTool& tool, Prompts& prompts, ProgressObserver& progress,
             QWidget* parent)
    : QDialog(parent), manager_(settings, tool, prompts, progress) {
  setObjectName("TIshF");
  setWindowTitle(Q("Исходники"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  SingleGroup = MakeGroup(DatabaseSet::Single, single_);
  MultiGroup = MakeGroup(DatabaseSet::Multi, multi_);
  layout->addWidget(SingleGroup);
  layout->addWidget(MultiGroup);

  // These aliases copy pointers that MakeGroup has just filled in, so they must follow the two
  // MakeGroup calls or they would hold nulls.
  databasedirLab = single_.unpackLab;
  IshDirLab = single_.sourceLab;
  databaselmpdirLab = multi_.unpackLab;
  IshLmpDirLab = multi_.sourceLab;
  QPushButton** singleButtons[6] = {&UnPackBasBut,      &KlepIshBut,     &DelBaseBut,
                                    &ResbildnutBaseBut, &FullGetBaseBut, &FullMakeBaseBut};
  QPushButton** multiButtons[6] = {&UnPackLmpBasBut,      &KlepIshLmpBut,     &DelBaseLmpBut,
                                   &ResbildnutBaseLmpBut, &FullGetLmpBaseBut, &FullMakeLmpBaseBut};
  // Each named field is reached through its address, so field i receives SetControls::buttons[i],
  // matching the kSingleButtons and kMultiButtons order.
  for (int i = 0; i < 6; ++i) {
    *singleButtons[i] = single_.buttons[i];
    *multiButtons[i] = multi_.buttons[i];
  }
  CheckBut = single_.check;
  CheckLmpBut = multi_.check;

  auto* bottom = new QHBoxLayout;
  RefreshFbUt = new QPushButton(Q("Обновить"), this);
  RefreshFbUt->setObjectName("RefreshFbUt");
  CloseBut = new QPushButton(Q("Закрыть"), this);
  CloseBut->setObjectName("CloseBut");
  bottom->addWidget(RefreshFbUt);
  bottom->addStretch();
  bottom->addWidget(CloseBut);
  layout->addLayout(bottom);
  // F5 refreshes, as in any window that shows what is on disk; Return
  // closes, the one step that changes nothing.
  RefreshFbUt->setShortcut(QKeySequence(Qt::Key_F5));
  CloseBut->setDefault(true);
  connect(RefreshFbUt, &QPushButton::clicked, this, &TIshF::RefreshFbUtClick);
  connect(CloseBut, &QPushButton::clicked, this, &TIshF::CloseButClick);
}

// Rows 0 to 3 hold the captions and path labels, each spanning three columns; row 4 holds buttons
// 0 to 3; row 5 holds the two sequences in columns 0 and 1 and the check in column 2. For example,
// i = 5 goes to row 5, column 1.
QGroupBox* TIshF::MakeGroup(DatabaseSet set, SetControls& c) {
  const bool single = set == DatabaseSet::Single;
  auto* group = new QGroupBox(Q(single ? "database.res" : "databaselmp.res"), this);
  group->setObjectName(single ? "SingleGroup" : "MultiGroup");
  auto* grid = new QGridLayout(group);

  grid->addWidget(new QLabel(Q("Распакованная база лежит по пути:"), group), 0, 0, 1, 3);
  c.unpackLab = new QLabel(group);
  c.unpackLab->setObjectName(single ? "databasedirLab" : "databaselmpdirLab");
  c.unpackLab->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(c.unpackLab, 1, 0, 1, 3);
  grid->addWidget(new QLabel(Q("Исходники лежат по пути:"), group), 2, 0, 1, 3);
  c.sourceLab = new QLabel(group);
  c.sourceLab->setObjectName(single ? "IshDirLab" : "IshLmpDirLab");
  c.sourceLab->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(c.sourceLab, 3, 0, 1, 3);

  const char* const* names = single ? kSingleButtons : kMultiButtons;
  for (int i = 0; i < 6; ++i) {
    auto* button = new QPushButton(Q(kButtonCaptions[i]), group);
    button->setObjectName(names[i]);
    c.buttons[i] = button;
    // Single steps on the first row, the two sequences below.
    grid->addWidget(button, i < 4 ? 4 : 5, i < 4 ? i : i - 4);
    const SourceAction action = kActions[i];
    // set and action are captured by value, so each button keeps its own pair after the loop ends.
    connect(button, &QPushButton::clicked, this, [this, set, action] { Run(set, action); });
  }
  c.check = new QPushButton(Q("Проверить"), group);
  c.check->setObjectName(single ? "CheckBut" : "CheckLmpBut");
  grid->addWidget(c.check, 5, 2);
  connect(c.check, &QPushButton::clicked, this, [this, set] { Check(set); });
  return group;
}

// The base handler runs first; every show, not only the first one, reloads the state.
void TIshF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TIshF::FormShow() {
  manager_.FormShow();
  ShowState();
}

void TIshF::RefreshFbUtClick() {
  manager_.RefreshState();
  ShowState();
}

// The manager's result is not used; the display is refreshed whether the action succeeded, was
// declined or failed.
void TIshF::Run(DatabaseSet set, SourceAction action) {
  manager_.Run(set, action);
  // The manager refreshes after its steps; the packing step leaves the
  // state alone, which shows the same.
  ShowState();
}

void TIshF::Check(DatabaseSet set) {
  // CheckSources is empty until the program sets it, and the call also needs an existing source
  // root, which is the same rule ShowState uses to enable the button.
  if (CheckSources && manager_.State(set).sourceRootExists) CheckSources(set, this);
}

void TIshF::ShowState() {
  for (DatabaseSet set : kDatabaseSets) {
    const SetState& s = manager_.State(set);
    SetControls& c = set == DatabaseSet::Single ? single_ : multi_;
    ShowPath(c.unpackLab, s.unpackFolder, s.unpackOk);
    ShowPath(c.sourceLab, s.sourceRoot, s.sourceOk);
    // Button states come only from the manager's Enabled, read after its last refresh.
    for (int i = 0; i < 6; ++i) c.buttons[i]->setEnabled(manager_.Enabled(set, kActions[i]));
    c.check->setEnabled(CheckSources && s.sourceRootExists);
  }
}

}  // namespace didevu
