/*
 * Builds the frame's menus and tool bar, and opens each tool as a child window of the
 * multiple-document area through the factories in ToolWindows; a missing factory leaves its item
 * disabled. Open windows are held in QPointer fields: section editors by window class, the
 * archives and find windows, and text editors by slot. The destroyed handlers connected in
 * ToggleSectionEditor, ResursMenuClick and TextEditMenuClick clear their entry and uncheck their
 * menu item, and where a window class is known they mark it closed in Settings. Placement is read
 * from Settings in FormShow on the first show, and saved in closeEvent only after every child
 * window has agreed to close.
 */
#include "app/ui/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include "app/ExternalPrograms.h"
#include "app/StartUp.h"
#include "app/WindowPlace.h"
#include "app/ui/AboutForm.h"
#include "app/ui/MenuKeys.h"
#include "app/ui/WindowLayoutKeeper.h"
#include "app/ui/BaseOptF.h"
#include "app/ui/ResPathsF.h"
#include "app/ui/TextsOptF.h"
#include "app/ui/TextViewerF.h"
#include "core/Conversions.h"
#include "platform/Process.h"
#include "platform/QtIcons.h"

namespace didevu {

namespace {

// The length is passed explicitly, so the view need not end in a null character.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The class name under which Settings records whether the archives window is open; it has no
// factory map entry of its own.
constexpr char kArchivesWindowClass[] = "TResursForm";

using Handler = void (TMainForm::*)();
// Pairs a menu item name with its generated Click member, so BuildMenus can connect each table
// item to the handler of the same name.
struct NamedHandler {
  const char* item;
  Handler handler;
};
// For AcksMenu1 this expands to {"AcksMenu1", &TMainForm::AcksMenu1Click}.
#define DIDEVU_HANDLER_ENTRY(item) {#item, &TMainForm::item##Click},
const NamedHandler kSectionHandlers[] = {DIDEVU_SECTION_EDITOR_ITEMS(DIDEVU_HANDLER_ENTRY)};
#undef DIDEVU_HANDLER_ENTRY
// The item list names 47 items; changing the list without this count stops the build.
static_assert(std::size(kSectionHandlers) == 47);

}  // namespace

// settings, prompts and version are kept by reference and must outlive the window; tools is moved
// in.
TMainForm::TMainForm(Settings& settings, Prompts& prompts, ToolWindows tools,
                     const TVerInfoTxtFormat& version, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      prompts_(prompts),
      tools_(std::move(tools)),
      version_(version) {
  setObjectName("TMainForm");
  setWindowTitle(Utf8(kAppTitle));

  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName("MdiArea");
  // With scroll bars the tiler lays windows too big for the frame out beyond
  // its edge; without them it would grow the main window past the screen.
  MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(MdiArea);

  statusBar()->setObjectName("MainStatusBar");
  // With stretch 1 the hint panel takes the free width; the permanent status panel sits at the
  // right and is not covered by temporary status bar messages.
  HintPanel = new QLabel(this);
  HintPanel->setObjectName("HintPanel");
  HintPanel->setMinimumWidth(50);
  statusBar()->addWidget(HintPanel, 1);
  StatusPanel = new QLabel(this);
  StatusPanel->setObjectName("StatusPanel");
  statusBar()->addPermanentWidget(StatusPanel);

  // Menus must exist before AssignMnemonics marks their captions and before the F10 key looks for
  // the first menu.
  BuildMenus();
  AssignMnemonics(menuBar());
  AddMenuBarKey(this);
  BuildToolBar();
  // Without a program folder there is nowhere beside DiDevu.ini to keep
  // the windows' places.
  if (!settings_.programFolder.empty())
    layoutKeeper_ = new WindowLayoutKeeper(WindowLayout::PathIn(settings_.programFolder), this);

  // The two options dialogs are made once and reused by each exec; BaseOptF's OK closes the
  // section editors through the callback set here.
  TextsOptF = new TTextsOptF(settings_, prompts_, this);
  BaseOptF = new TBaseOptF(settings_, prompts_, this);
  BaseOptF->Logic().closeAllSectionEditors = [this] { CloseAllSectionEditors(); };
}

TMainForm::~TMainForm() {
  // The child windows go first, while the tables their closing reports
  // update are still alive.
  delete MdiArea;
  MdiArea = nullptr;
}

// Searches all descendants by object name and returns the first match, or nullptr; this is why
// each action gets its name in AddAction, BuildMenus and BuildToolBar.
QAction* TMainForm::Action(std::string_view name) const {
  return findChild<QAction*>(Utf8(name));
}

// The hint becomes the status tip, which reaches event() as a StatusTip event and so shows in
// HintPanel.
QAction* TMainForm::AddAction(QMenu* menu, const char* name, const char* caption,
                              const char* hint) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(name);
  if (hint) a->setStatusTip(QString::fromUtf8(hint));
  return a;
}

void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("Mai_nMenu");

  QMenu* file = bar->addMenu(QString::fromUtf8("Файл"));
  // "\\" puts a single backslash into the caption.
  QAction* resurs = AddAction(file, "ResursMenu", "Запаковка\\распаковка ресурсов...");
  resurs->setCheckable(true);
  resurs->setEnabled(bool(tools_.archivesWindow));
  // Qt has already flipped a checkable item's mark before triggered fires, so it is reset to the
  // window's state and ResursMenuClick then sets it from the outcome.
  connect(resurs, &QAction::triggered, this, [this, resurs] {
    // The check mark follows the window, not the click.
    resurs->setChecked(archivesWindow_ != nullptr);
    ResursMenuClick();
  });
  QAction* textEdit = AddAction(file, "TextEditMenu", "Редактор текстов...");
  textEdit->setEnabled(bool(tools_.textEditor));
  connect(textEdit, &QAction::triggered, this, &TMainForm::TextEditMenuClick);
  connect(AddAction(file, "DmStartMenu", "Запустить ДМ..."), &QAction::triggered, this,
          &TMainForm::DmStartMenuClick);
  connect(AddAction(file, "ExitMenu", "Выход", "Типа это выход"), &QAction::triggered, this,
          &TMainForm::ExitMenuClick);

  QMenu* options = bar->addMenu(QString::fromUtf8("Параметры"));
  connect(AddAction(options, "TextsOptMenu", "Параметры для редактора текстов..."),
          &QAction::triggered, this, &TMainForm::TextsOptMenuClick);
  connect(AddAction(options, "BasOptMenu", "Параметры для баз..."), &QAction::triggered, this,
          &TMainForm::BasOptMenuClick);
  connect(AddAction(options, "ResOptMenu", "Пути к ресурсным файлам..."), &QAction::triggered,
          this, &TMainForm::ResOptMenuClick);

  QMenu* bases = bar->addMenu(QString::fromUtf8("Базы"));
  bases->menuAction()->setStatusTip(QString::fromUtf8("Базы ДМ из database.res и databaselmp.res"));
  QAction* ish = AddAction(bases, "IshMenu", "Исходники...");
  ish->setEnabled(bool(tools_.sourceManager));
  connect(ish, &QAction::triggered, this, &TMainForm::IshMenuClick);
  QAction* find = AddAction(bases, "FindMenu", "Поиск...");
  find->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  find->setEnabled(bool(tools_.findWindow));
  connect(find, &QAction::triggered, this, &TMainForm::FindMenuClick);

  // Index 0 holds the single set's menu, 1 the multi set's; the same indexing is used below.
  QMenu* setMenus[2] = {bases->addMenu(Utf8(kSingleMenuCaption)),
                        bases->addMenu(Utf8(kMultiMenuCaption))};
  // Items of one set that share a database menu caption share one submenu, made at its first use,
  // so submenus appear in table order.
  std::map<std::pair<int, std::string_view>, QMenu*> databaseMenus;
  for (const auto& item : kSectionEditorMenu) {
    int set = item.set == DatabaseSet::Single ? 0 : 1;
    QMenu* menu = setMenus[set];
    if (!item.databaseMenu.empty()) {
      QMenu*& sub = databaseMenus[{set, item.databaseMenu}];
      if (!sub) sub = setMenus[set]->addMenu(Utf8(item.databaseMenu));
      menu = sub;
    }
    QAction* a = menu->addAction(Utf8(item.caption));
    a->setObjectName(Utf8(item.menuItem));
    a->setCheckable(true);
    // An editor item is enabled only when a factory is registered under its window class.
    a->setEnabled(tools_.sectionEditors.count(std::string(item.windowClass)) > 0);
    Handler handler = nullptr;
    // Finds the generated Click member whose name equals the table's menu item.
    for (const auto& h : kSectionHandlers)
      if (item.menuItem == h.item) handler = h.handler;
    // As with the archives item, the mark is reset to whether the editor is open before the
    // handler toggles it.
    connect(a, &QAction::triggered, this, [this, a, handler, cls = item.windowClass] {
      a->setChecked(SectionEditor(cls) != nullptr);
      (this->*handler)();
    });
  }

  // The whole-tree tools of each set, below its editors.
  for (DatabaseSet set : {DatabaseSet::Single, DatabaseSet::Multi}) {
    const bool single = set == DatabaseSet::Single;
    QMenu* menu = setMenus[single ? 0 : 1];
    menu->addSeparator();
    QAction* check = AddAction(menu, single ? "CheckSinglMenu" : "CheckLmpMenu", "Проверить исходники...");
    check->setEnabled(bool(tools_.checkWindow));
    connect(check, &QAction::triggered, this, [this, set] { ReviewMenuClick(false, set); });
    QAction* changes = AddAction(menu, single ? "ChangesSinglMenu" : "ChangesLmpMenu", "Изменения...");
    changes->setEnabled(bool(tools_.changesWindow));
    connect(changes, &QAction::triggered, this, [this, set] { ReviewMenuClick(true, set); });
  }

  // Kept so FillWindowMenu can rebuild the window list below these three items.
  windowMenu_ = bar->addMenu(QString::fromUtf8("Окна"));
  connect(AddAction(windowMenu_, "CascadeWindMenu", "Каскадом"), &QAction::triggered, this,
          &TMainForm::CascadeWindMenuClick);
  connect(AddAction(windowMenu_, "TileWindMenu", "Мозайкой"), &QAction::triggered, this,
          &TMainForm::TileWindMenuClick);
  connect(AddAction(windowMenu_, "ArrangeIconsWindMenu", "Упорядочить свернутые"),
          &QAction::triggered, this, &TMainForm::ArrangeIconsWindMenuClick);
  // The list of open windows is rebuilt each time the menu is about to open, so it is never stale.
  connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::FillWindowMenu);

  QMenu* help = bar->addMenu(QString::fromUtf8("Справка"));
  connect(AddAction(help, "ReadMeMenu", "Краткий ридми", "Документация"), &QAction::triggered,
          this, &TMainForm::ReadMeMenuClick);
  connect(AddAction(help, "AboutMenu", "О программе", "About"), &QAction::triggered, this,
          &TMainForm::AboutMenuClick);
}

// Tool buttons call the same handlers as their menu items; only the game start button is always
// enabled.
void TMainForm::BuildToolBar() {
  QToolBar* bar = addToolBar("MainBar");
  bar->setObjectName("MainBar");
  bar->setMovable(false);
  // Icons of the desktop's theme by their freedesktop.org names, ours where
  // the theme has none.
  auto button = [&](const char* name, const char* icon, const char* hint,
                    void (TMainForm::*click)(), bool enabled) {
    QAction* a = bar->addAction(ThemedIcon(icon), QString::fromUtf8(hint));
    a->setObjectName(name);
    a->setToolTip(QString::fromUtf8(hint));
    a->setStatusTip(QString::fromUtf8(hint));
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, click);
  };
  button("ResSB", "package-x-generic", "Распаковка\\запаковка ресурсов", &TMainForm::ResSBClick,
         bool(tools_.archivesWindow));
  button("IshSB", "drive-harddisk", "Распаковка\\запаковка баз", &TMainForm::IshSBClick,
         bool(tools_.sourceManager));
  button("TextEdSB", "accessories-text-editor", "Редактор текстов", &TMainForm::TextEdSBClick,
         bool(tools_.textEditor));
  button("RunDMSB", "media-playback-start", "Запустить ДМ", &TMainForm::RunDMSBClick, true);
}

// Both the tool widget and its frame are deleted when closed. The queued connection closes the
// frame later from the event loop, after the widget's destruction has finished; the QPointer skips
// a frame that is already gone.
QMdiSubWindow* TMainForm::AddChild(QWidget* window) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow* sub = MdiArea->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // A window that closes itself takes its frame with it.
  QPointer<QMdiSubWindow> frame(sub);
  connect(
      window, &QObject::destroyed, this,
      [frame] {
        if (frame) frame->close();
      },
      Qt::QueuedConnection);
  window->show();
  return sub;
}

// Closes the frame when the widget sits in one, otherwise the widget; the result is false when the
// window refuses to close.
bool TMainForm::CloseChild(QWidget* window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub->close();
  return window->close();
}

// --- section editors ---

QWidget* TMainForm::SectionEditor(std::string_view windowClass) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a string;
  // data() yields nullptr for an entry whose window is already destroyed.
  auto it = sectionWindows_.find(windowClass);
  return it == sectionWindows_.end() ? nullptr : it->second.data();
}

// Unknown items and items without an action do nothing. An open editor is closed, and its mark is
// cleared only if it agreed; a closed one is made by its factory, and a missing factory or a null
// window leaves the item unchecked.
void TMainForm::ToggleSectionEditor(std::string_view menuItem) {
  const SectionEditorMenuItem* item = FindSectionEditorByMenuItem(menuItem);
  QAction* action = Action(menuItem);
  if (!item || !action) return;
  const std::string cls(item->windowClass);

  if (QWidget* open = SectionEditor(cls)) {
    if (CloseChild(open)) action->setChecked(false);
    return;
  }
  auto factory = tools_.sectionEditors.find(cls);
  if (factory == tools_.sectionEditors.end() || !factory->second) {
    action->setChecked(false);
    return;
  }
  action->setChecked(true);
  QWidget* window = factory->second(this);
  if (!window) {
    action->setChecked(false);
    return;
  }
  // The entry and the Settings flag are set before the window is shown; the destroyed handler
  // undoes both and clears the mark.
  sectionWindows_[cls] = window;
  settings_.SetClosed(cls, false);
  connect(window, &QObject::destroyed, this, [this, cls, action] {
    sectionWindows_.erase(cls);
    settings_.SetClosed(cls, true);
    action->setChecked(false);
  });
  AddChild(window);
}

// A closed editor is opened only when asked and its class is in the menu table; the second lookup
// returns nullptr when its factory made no window.
QWidget* TMainForm::FindSectionEditor(const std::string& windowClass, bool openIfClosed) {
  if (QWidget* open = SectionEditor(windowClass)) return open;
  const SectionEditorMenuItem* item = FindSectionEditorByClass(windowClass);
  if (!openIfClosed || !item) return nullptr;
  ToggleSectionEditor(item->menuItem);
  return SectionEditor(windowClass);
}

// The review window gets a callback through which it can reach, and optionally open, section
// editors by window class.
void TMainForm::ReviewMenuClick(bool changes, DatabaseSet set) {
  const ToolWindows::ReviewFactory& factory = changes ? tools_.changesWindow : tools_.checkWindow;
  if (!factory) return;
  auto editors = [this](const std::string& windowClass, bool openIfClosed) {
    return FindSectionEditor(windowClass, openIfClosed);
  };
  if (QWidget* window = factory(this, set, editors)) AddChild(window);
}

// Pointers are copied first because each editor's destroyed handler erases its entry from
// sectionWindows_; the second check skips windows gone in between.
void TMainForm::CloseAllSectionEditors() {
  std::vector<QPointer<QWidget>> open;
  for (auto& [cls, window] : sectionWindows_)
    if (window) open.push_back(window);
  for (auto& window : open)
    if (window) CloseChild(window);
}

// An open find window is only brought forward; otherwise a new one is made and kept in
// findWindow_.
void TMainForm::FindMenuClick() {
  if (findWindow_) {
    MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(findWindow_->parentWidget()));
    return;
  }
  if (!tools_.findWindow) return;
  QWidget* window = tools_.findWindow(this);
  if (!window) return;
  findWindow_ = window;
  // This string-based connection is checked only at run time: a find window without an
  // OpenRecord(QString, int, int) signal stays unconnected.
  connect(window, SIGNAL(OpenRecord(QString, int, int)), this, SLOT(OpenSectionRecord(QString, int, int)));
  AddChild(window);
}

// For record 5 and row 2 the editor is opened if needed and later receives ShowRecord(4, 2); the
// queued call runs from the event loop, after this method returns.
void TMainForm::OpenSectionRecord(const QString& windowClass, int record, int row) {
  QWidget* window = FindSectionEditor(windowClass.toStdString(), true);
  if (!window) return;
  MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
  // The find window counts records from 1, the editor from 0.
  QMetaObject::invokeMethod(window, "ShowRecord", Qt::QueuedConnection, Q_ARG(int, record - 1),
                            Q_ARG(int, row));
}

// --- the archives window and the text editors ---

void TMainForm::ResursMenuClick() {
  // Works like ToggleSectionEditor for the single archives window, but checks the item only after
  // the window has been added.
  QAction* action = Action("ResursMenu");
  if (archivesWindow_) {
    if (CloseChild(archivesWindow_)) action->setChecked(false);
    return;
  }
  if (!tools_.archivesWindow) return;
  QWidget* window = tools_.archivesWindow(this);
  if (!window) {
    action->setChecked(false);
    return;
  }
  archivesWindow_ = window;
  settings_.SetClosed(kArchivesWindowClass, false);
  connect(window, &QObject::destroyed, this, [this, action] {
    settings_.SetClosed(kArchivesWindowClass, true);
    action->setChecked(false);
  });
  AddChild(window);
  action->setChecked(true);
}

// Any slot outside the vector gives nullptr, as does a slot whose editor was closed.
QWidget* TMainForm::TextEditor(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(textEditors_.size())) return nullptr;
  return textEditors_[slot].data();
}

// Each click opens another editor in a free slot from slots_; the slot goes back when the factory
// makes no window or when the editor is destroyed.
void TMainForm::TextEditMenuClick() {
  if (!tools_.textEditor) return;
  int slot = slots_.Acquire();
  QWidget* window = tools_.textEditor(this, slot);
  if (!window) {
    slots_.Release(slot);
    return;
  }
  // The vector only grows: slot 3 with two entries makes it four long, entry 2 staying null.
  if (static_cast<int>(textEditors_.size()) <= slot) textEditors_.resize(slot + 1);
  textEditors_[slot] = window;
  QPointer<QAction> item = Action("TextEditMenu");
  connect(window, &QObject::destroyed, this, [this, slot, item] {
    slots_.Release(slot);
    if (item) item->setChecked(false);
  });
  AddChild(window);
}

// --- the source manager and the options ---

bool TMainForm::SectionEditorsMayLeave() {
  // Asking stops at the first editor that refuses; editors asked before it have already settled
  // their records.
  for (auto& [cls, window] : sectionWindows_) {
    // A window without the method has no edits to lose.
    bool mayLeave = true;
    // DirectConnection runs the method at once so its answer lands in mayLeave; when the call
    // fails, mayLeave keeps its true.
    if (window)
      QMetaObject::invokeMethod(window, "MayLeaveRecord", Qt::DirectConnection,
                                Q_RETURN_ARG(bool, mayLeave));
    if (!mayLeave) return false;
  }
  return true;
}

void TMainForm::IshMenuClick() {
  if (!tools_.sourceManager) return;
  // The source manager may replace the record files under the open editors,
  // so their edits are settled before it opens.
  if (!SectionEditorsMayLeave()) return;
  // The section editors are closed only when the source manager reports true.
  if (tools_.sourceManager(this)) CloseAllSectionEditors();
}

void TMainForm::TextsOptMenuClick() { TextsOptF->exec(); }

void TMainForm::BasOptMenuClick() { BaseOptF->exec(); }

void TMainForm::ResOptMenuClick() {
  // Unlike the other two options dialogs, this one is made afresh for each use and destroyed on
  // return.
  TResPathsF dialog(settings_, prompts_, this);
  dialog.exec();
}

// --- programs, help ---

void TMainForm::DmStartMenuClick() {
  // The game is started detached; only a failed start is reported, as an error prompt built by
  // StartFailureText.
  Command command = GameCommand(settings_);
  StartResult result = StartDetached(command);
  if (!result.Started()) prompts_.Error(StartFailureText(command, result));
}

// The path is programFolder and kReadmeFile joined as strings, with no separator added.
void TMainForm::ReadMeMenuClick() { ShowTextFile(settings_.programFolder + kReadmeFile, prompts_, this); }

void TMainForm::AboutMenuClick() {
  TAboutForm about(version_, settings_.programFolder, prompts_, this);
  about.exec();
}

// --- windows ---

void TMainForm::CascadeWindMenuClick() { MdiArea->cascadeSubWindows(); }

void TMainForm::TileWindMenuClick() { MdiArea->tileSubWindows(); }

// With a 400×300 viewport and 160×30 minimised windows, the first goes to (0,270), the second to
// (160,270), and the third wraps to (0,240). Windows that are not minimised keep their places.
void TMainForm::ArrangeIconsWindMenuClick() {
  // The minimised windows in a row along the bottom edge, wrapping upwards.
  const int areaWidth = MdiArea->viewport()->width();
  const int areaHeight = MdiArea->viewport()->height();
  int x = 0, y = areaHeight;
  for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    QSize size = sub->size();
    if (x > 0 && x + size.width() > areaWidth) {
      x = 0;
      y -= size.height();
    }
    // The first window of the bottom row is lifted by its own height so it lies inside the area.
    if (x == 0 && y == areaHeight) y -= size.height();
    sub->move(x, y);
    x += size.width();
  }
}

// Entries from the previous opening are removed and deleted later, since they can still be in use
// while this runs; with no child windows not even the separator is added.
void TMainForm::FillWindowMenu() {
  for (QAction* a : windowListActions_) {
    windowMenu_->removeAction(a);
    a->deleteLater();
  }
  windowListActions_.clear();
  const auto subs = MdiArea->subWindowList(QMdiArea::CreationOrder);
  if (subs.isEmpty()) return;
  windowListActions_.push_back(windowMenu_->addSeparator());
  int n = 0;
  for (QMdiSubWindow* sub : subs) {
    // The number gets the mnemonic mark: "&1", "&2"; from ten on, "&10" marks only the digit 1.
    QAction* a = windowMenu_->addAction(QString("&%1 %2").arg(++n).arg(sub->windowTitle()));
    a->setCheckable(true);
    a->setChecked(sub == MdiArea->activeSubWindow());
    QPointer<QMdiSubWindow> target(sub);
    // The QPointer ignores a window closed while the menu was open.
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) MdiArea->setActiveSubWindow(target);
    });
    windowListActions_.push_back(a);
  }
}

void TMainForm::ShowHint(const QString& hint) { HintPanel->setText(hint); }

void TMainForm::ShowStatus(const QString& text) { StatusPanel->setText(text); }

// Status tips from hovered menu items go to HintPanel instead of the status bar's own message;
// returning true stops the default handling.
bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

// --- place and state ---

void TMainForm::setVisible(bool visible) {
  // shown_ limits FormShow to the first time the window becomes visible, and it runs before the
  // base call, so the place is set before the window appears.
  if (visible && !shown_) {
    shown_ = true;
    FormShow();
  }
  QMainWindow::setVisible(visible);
}

void TMainForm::FormShow() {
  setWindowTitle(Utf8(kAppTitle));
  // The normal state is set first so that move and resize set the normal-state rectangle before
  // the stored state is applied.
  setWindowState(Qt::WindowNoState);
  // A place stored on a larger screen, or by hand, is fitted to this one.
  WindowRect place{settings_.MfLeft, settings_.MfTop, settings_.MfWidth, settings_.MfHeight};
  // Without a known screen the stored rectangle is used unfitted.
  if (const QScreen* shown = screen()) {
    const QRect area = shown->availableGeometry();
    place = FitToScreen(place, {area.x(), area.y(), area.width(), area.height()});
  }
  move(place.left, place.top);
  resize(place.width, place.height);
  switch (CodeToWindowState(settings_.MfWstate)) {
    case WindowState::Maximized:
      setWindowState(Qt::WindowMaximized);
      break;
    case WindowState::Minimized:
      setWindowState(Qt::WindowMinimized);
      break;
    default:
      break;
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The child windows close first and may refuse (a text editor with
  // unsaved changes asks); then the frame stays open.
  MdiArea->closeAllSubWindows();
  // Any window left open means one refused, and the whole close is cancelled before any place is
  // saved.
  if (!MdiArea->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  settings_.MfHeight = height();
  settings_.MfWidth = width();
  settings_.MfTop = y();
  settings_.MfLeft = x();
  // Maximised is tested before minimised; full screen is stored as Other, which FormShow's switch
  // treats like the normal state.
  WindowState state = WindowState::Normal;
  if (isMaximized())
    state = WindowState::Maximized;
  else if (isMinimized())
    state = WindowState::Minimized;
  else if (isFullScreen())
    state = WindowState::Other;
  settings_.MfWstate = WindowStateToCode(state);
  // Only these five keys are written; other settings are left as they are in the file.
  settings_.SaveKeys({"MfHeight", "MfWidth", "MfTop", "MfLeft", "MfWstate"}, prompts_);
  QMainWindow::closeEvent(event);
}

void NameApplication() { QCoreApplication::setApplicationName(QStringLiteral("Didevu")); }

}  // namespace didevu
