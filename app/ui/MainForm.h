// The frame window: a multiple-document area in which every tool opens as
// a child window, its menus and tool bar, and the place and state it
// remembers between runs.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/SectionEditorMenu.h"
#include "app/Settings.h"
#include "app/TextEditorSlots.h"
#include "app/ToolWindows.h"
#include "app/VerInfoTxtFormat.h"
#include "core/Prompts.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace didevu {

class TBaseOptF;
class WindowLayoutKeeper;
class TTextsOptF;

// Every section editor item, in menu order; each gets a handler named
// after it (AcksMenu1Click, Bas_Mult_Prints_Razd2MenuClick, ...).
#define DIDEVU_SECTION_EDITOR_ITEMS(X)                                                      \
  X(AcksMenu1) X(AcksMenu2) X(AcksMenu3) X(ItemsMenu1) X(ItemsMenu2) X(ItemsMenu3)          \
  X(ItemsMenu4) X(ItemsMenu5) X(ItemsMenu6) X(LeversMenu) X(PerksMenu1) X(PerksMenu2)       \
  X(PrintsMenu1) X(PrintsMenu2) X(PrintsMenu3) X(QuestsMenu1) X(QuestsMenu2)                \
  X(SpellsMenu1) X(SpellsMenu2) X(SpellsMenu3) X(SpellsMenu4) X(SpellsMenu5)                \
  X(UnitsMenu1) X(UnitsMenu2) X(UnitsMenu3) X(UnitsMenu4) X(LmpItemsMenu1)                  \
  X(LmpItemsMenu2) X(LmpItemsMenu3) X(LmpItemsMenu4) X(LmpItemsMenu5) X(LmpItemsMenu6)      \
  X(LmpLeversMenu) X(LmpPerksMenu1) X(LmpPerksMenu2) X(Bas_Mult_Prints_Razd1Menu)           \
  X(Bas_Mult_Prints_Razd2Menu) X(Bas_Mult_Prints_Razd3Menu) X(LmpSpellsMenu1)               \
  X(LmpSpellsMenu2) X(LmpSpellsMenu3) X(LmpSpellsMenu4) X(LmpSpellsMenu5) X(LmpUnitsMenu1) \
  X(LmpUnitsMenu2) X(LmpUnitsMenu3) X(LmpUnitsMenu4)

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  TMainForm(Settings& settings, Prompts& prompts, ToolWindows tools,
            const TVerInfoTxtFormat& version, QWidget* parent = nullptr);
  ~TMainForm() override;

  QMdiArea* MdiArea;
  QLabel* HintPanel;  // the first panel of MainStatusBar
  QLabel* StatusPanel;  // its last: what the last operation did
  TTextsOptF* TextsOptF;
  TBaseOptF* BaseOptF;

  // A menu item or tool button by its name ("ItemsMenu2", "ResSB").
  QAction* Action(std::string_view name) const;

  // "Файл"
  void ResursMenuClick();
  void ResSBClick() { ResursMenuClick(); }
  void TextEditMenuClick();
  void TextEdSBClick() { TextEditMenuClick(); }
  void DmStartMenuClick();
  void RunDMSBClick() { DmStartMenuClick(); }
  void ExitMenuClick() { close(); }
  // "Параметры"
  void TextsOptMenuClick();
  void BasOptMenuClick();
  void ResOptMenuClick();
  // "Базы"
  void IshMenuClick();
  void IshSBClick() { IshMenuClick(); }
#define DIDEVU_DECLARE_CLICK(item) \
  void item##Click() { ToggleSectionEditor(#item); }
  DIDEVU_SECTION_EDITOR_ITEMS(DIDEVU_DECLARE_CLICK)
#undef DIDEVU_DECLARE_CLICK
  // "Окна"
  void CascadeWindMenuClick();
  void TileWindMenuClick();
  void ArrangeIconsWindMenuClick();
  // "Справка"
  void ReadMeMenuClick();
  void AboutMenuClick();

  void ShowHint(const QString& hint);
  // What an operation just did ("Сохранено: 0000003.zap"); it stays until
  // the next one, beside the menus' hints.
  void ShowStatus(const QString& text);

  // Opens the section editor of a menu item, or closes it when it is open.
  void ToggleSectionEditor(std::string_view menuItem);
  // The section editor of a window class, opened (and its menu item
  // checked) when it is closed and openIfClosed.
  QWidget* FindSectionEditor(const std::string& windowClass, bool openIfClosed);
  // "Проверить исходники..." and "Изменения..." of a set.
  void ReviewMenuClick(bool changes, DatabaseSet set);
  // Closes every open section editor; the archives window and the text
  // editors stay.
  void CloseAllSectionEditors();
  // "Поиск...": the find window, opened or brought forward.
  void FindMenuClick();
  // Asks every open section editor whether its edited record may be left
  // (each saves or drops its edits as the user answers); false when one
  // stays.
  bool SectionEditorsMayLeave();

  // The open windows, for whoever needs to look (nullptr when closed).
  QWidget* SectionEditor(std::string_view windowClass) const;
  QWidget* ArchivesWindow() const { return archivesWindow_; }
  QWidget* TextEditor(int slot) const;
  const TextEditorSlots& TextEditorSlotTable() const { return slots_; }

  // Caption, then the stored rectangle in the normal state, then the
  // stored state; so the normal placement is the stored one even when the
  // window opens maximised.
  void FormShow();

  void setVisible(bool visible) override;

 public slots:
  // Opens (or brings forward) a section editor on a record (1-based) with
  // a grid row (1-based) selected.
  void OpenSectionRecord(const QString& windowClass, int record, int row);

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormClose
  bool event(QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  QAction* AddAction(QMenu* menu, const char* name, const char* caption, const char* hint = nullptr);
  QMdiSubWindow* AddChild(QWidget* window);
  static bool CloseChild(QWidget* window);
  void FillWindowMenu();

  Settings& settings_;
  Prompts& prompts_;
  ToolWindows tools_;
  const TVerInfoTxtFormat& version_;

  QMenu* windowMenu_ = nullptr;
  std::vector<QAction*> windowListActions_;
  std::map<std::string, QPointer<QWidget>, std::less<>> sectionWindows_;
  QPointer<QWidget> archivesWindow_;
  QPointer<QWidget> findWindow_;
  std::vector<QPointer<QWidget>> textEditors_;
  TextEditorSlots slots_;
  bool shown_ = false;
  WindowLayoutKeeper* layoutKeeper_ = nullptr;
};

// Names the application for the system. No display name is set: the
// platform would append it to every window and message box title, and the
// titles are to be exactly the program's texts.
void NameApplication();

}  // namespace didevu
