/*
 * Builds the search window in code and runs a search when asked. FindButClick takes the source
 * root from the set box, runs FindInSource on the query, keeps the hits and lists one top-level
 * row per hit in the same order. Open relies on that order: it maps a double-clicked row's index
 * back to hits_. It then emits OpenRecord for the editor registered for the hit's section in the
 * chosen set.
 */
#include "dataio/ui/FindForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/SectionEditorMenu.h"
#include "editors/EditorWindows.h"
#include "platform/QtText.h"

namespace didevu {

TFindForm::TFindForm(const Settings& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
  setObjectName("TFindForm");
  setWindowTitle(QString::fromUtf8("Поиск по исходникам"));
  auto* layout = new QVBoxLayout(this);
  auto* query = new QHBoxLayout;
  QueryEd = new QLineEdit(this);
  QueryEd->setObjectName("QueryEd");
  WholeCB = new QCheckBox(QString::fromUtf8("Значение целиком"), this);
  WholeCB->setObjectName("WholeCB");
  SetBox = new QComboBox(this);
  SetBox->setObjectName("SetBox");
  // The item order fixes the meaning of the index that FindButClick and Open read: 0 is the single
  // set, 1 the multi set.
  SetBox->addItems({Q(kSingleMenuCaption), Q(kMultiMenuCaption)});
  FindBut = new QPushButton(QString::fromUtf8("Найти"), this);
  FindBut->setObjectName("FindBut");
  // Together with returnPressed below, this lets Enter start a search.
  FindBut->setDefault(true);
  query->addWidget(QueryEd, 1);
  query->addWidget(WholeCB);
  query->addWidget(SetBox);
  query->addWidget(FindBut);
  layout->addLayout(query);
  ResultsView = new QTreeWidget(this);
  ResultsView->setObjectName("ResultsView");
  // A flat list: each hit is a top-level item, which lets Open use indexOfTopLevelItem as the
  // index into hits_.
  ResultsView->setRootIsDecorated(false);
  ResultsView->setHeaderLabels({QString::fromUtf8("Раздел"), QString::fromUtf8("Файл"),
                                QString::fromUtf8("Маска"), QString::fromUtf8("Строка"),
                                QString::fromUtf8("Значение")});
  layout->addWidget(ResultsView, 1);

  connect(FindBut, &QPushButton::clicked, this, &TFindForm::FindButClick);
  connect(QueryEd, &QLineEdit::returnPressed, this, &TFindForm::FindButClick);
  connect(ResultsView, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { Open(ResultsView->indexOfTopLevelItem(item)); });
  resize(760, 420);
}

void TFindForm::FindButClick() {
  FindOptions options;
  options.whole = WholeCB->isChecked();
  const std::string& root =
      SetBox->currentIndex() == 1 ? settings_.DatabaselmpResIsh : settings_.DatabaseResIsh;
  // Each search replaces the previous hits, and the list is cleared and rebuilt from them, so row
  // i stays hit i.
  hits_ = FindInSource(root, S(QueryEd->text()), options).hits;
  ResultsView->clear();
  QList<QTreeWidgetItem*> items;
  for (const FindHit& h : hits_)
    items.push_back(new QTreeWidgetItem(
        {Q(h.caption), Q(h.file), Q(h.mask), Q(std::to_string(h.row) + " " + h.rowName), Q(h.value)}));
  ResultsView->addTopLevelItems(items);
}

void TFindForm::Open(int hit) {
  if (hit < 0 || hit >= static_cast<int>(hits_.size())) return;
  const FindHit& h = hits_[hit];
  // The set is taken from the box at the moment a hit is opened.
  const DatabaseSet set = SetBox->currentIndex() == 1 ? DatabaseSet::Multi : DatabaseSet::Single;
  // If no editor window is found for that section and set, no signal is sent.
  if (const EditorWindowInfo* window = FindEditorWindow(h.dbFolder, h.section, set))
    emit OpenRecord(Q(window->windowClass), h.record, h.row);
}

}  // namespace didevu
