// "Поиск...": the query, whole-value and set options, and the hits of
// FindInSource in a list. A double-click asks the main window, through
// OpenRecord, to show that record's editor with the row selected.
#pragma once

#include <QWidget>

#include "app/Settings.h"
#include "dataio/Find.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace didevu {

class TFindForm : public QWidget {
  Q_OBJECT
 public:
  explicit TFindForm(const Settings& settings, QWidget* parent = nullptr);

  QLineEdit* QueryEd;
  QCheckBox* WholeCB;
  QComboBox* SetBox;  // 0: the single set, 1: the multi set
  QPushButton* FindBut;
  QTreeWidget* ResultsView;

  void FindButClick();
  const std::vector<FindHit>& Hits() const { return hits_; }

 signals:
  // windowClass: the section editor of the hit's section and set.
  void OpenRecord(const QString& windowClass, int record, int row);

 private:
  void Open(int hit);

  const Settings& settings_;
  std::vector<FindHit> hits_;
};

}  // namespace didevu
