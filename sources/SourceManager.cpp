#include "sources/SourceManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/Settings.h"
#include "app/StatusText.h"
#include "archives/ArchiveTool.h"
#include "archives/ArchivesWindow.h"
#include "core/Database.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// Passes everything on and counts the errors shown, so that a step can
// tell whether the codec or the tool reported a failure: the codec tells
// the user itself and its result does not always say so.
class ErrorCounter : public Prompts {
 public:
  explicit ErrorCounter(Prompts& inner) : inner_(inner) {}
  int errors = 0;

  Answer Show(Icon icon, const std::string& text, const std::string& caption,
              Buttons buttons) override {
    if (icon == Icon::Error) ++errors;
    return inner_.Show(icon, text, caption, buttons);
  }
  void Beep() override { inner_.Beep(); }
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& startFolder) override {
    return inner_.ChooseFolder(title, startFolder);
  }
  std::optional<std::string> OpenFile(const std::string& title, const std::string& startFolder,
                                      const std::string& filter) override {
    return inner_.OpenFile(title, startFolder, filter);
  }
  std::optional<std::string> SaveFile(const std::string& title, const std::string& startFolder,
                                      const std::string& filter) override {
    return inner_.SaveFile(title, startFolder, filter);
  }

 private:
  Prompts& inner_;
};

// Restores the confirmations when a combined sequence ends, however it ends.
class QuietSteps {
 public:
  explicit QuietSteps(bool& ask) : ask_(ask) { ask_ = false; }
  ~QuietSteps() { ask_ = true; }
  QuietSteps(const QuietSteps&) = delete;
  QuietSteps& operator=(const QuietSteps&) = delete;

 private:
  bool& ask_;
};

// Removes every entry of folder whose name is not one of keep.
void RemoveAllBut(const std::string& folder, std::span<const std::string_view> keep) {
  std::error_code ec;
  std::vector<std::string> others;
  for (std::filesystem::directory_iterator it(PathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = Utf8FromPath(it->path().filename());
    if (std::find(keep.begin(), keep.end(), name) == keep.end()) others.push_back(name);
  }
  for (const std::string& name : others) {
    const std::string path = folder + name;
    std::error_code typeEc;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(PathFromUtf8(path), typeEc)))
      ClearDir(path + kDelim, true);
    else
      std::filesystem::remove(PathFromUtf8(path), typeEc);
  }
}

std::string SourceRootText(const std::string& text) {
  return text.empty() ? text : WithBackslash(text);
}

}  // namespace

SourceManager::SourceManager(Settings& settings, ArchiveTool& driver, Prompts& prompts,
                             ProgressObserver& progress)
    : settings_(settings), driver_(driver), prompts_(prompts), progress_(progress),
      deleteFolder_([this](const std::string& folder) { RemoveFolderOrTell(folder, prompts_); }) {}

void SourceManager::FormShow() {
  RefreshState();
  AskConfirmations = true;
}

void SourceManager::RefreshState() {
  settings_.DatabaseResFolder = ArchiveFolder(settings_.DatabaseResPath);
  settings_.DatabaselmpResFolder = ArchiveFolder(settings_.DatabaselmpResPath);
  for (DatabaseSet set : kDatabaseSets) {
    SetState& s = state_[Index(set)];
    s = SetState{};
    const bool single = set == DatabaseSet::Single;
    s.archive = single ? settings_.DatabaseResPath : settings_.DatabaselmpResPath;
    s.unpackFolder = single ? settings_.DatabaseResFolder : settings_.DatabaselmpResFolder;
    s.sourceRoot = SourceRootText(single ? settings_.DatabaseResIsh : settings_.DatabaselmpResIsh);
    s.archiveExists = !s.archive.empty() && IsFile(s.archive);

    s.unpackFolderExists = !s.archive.empty() && IsFolder(s.unpackFolder);
    for (const DatabaseFile& f : UnpackOrder(set)) {
      if (!s.unpackFolderExists || !FileInDir(std::string(f.fileName), s.unpackFolder))
        s.missingFiles.emplace_back(f.fileName);
    }
    s.unpackOk = s.unpackFolderExists && s.missingFiles.empty();

    s.sourceRootExists = !s.sourceRoot.empty() && IsFolder(s.sourceRoot);
    for (std::string_view folder : SourceFolders(set)) {
      if (!s.sourceRootExists || !IsFolder(s.sourceRoot + std::string(folder) + kDelim))
        s.missingFolders.emplace_back(folder);
    }
    s.sourceOk = s.sourceRootExists && s.missingFolders.empty();
  }
}

bool SourceManager::Enabled(DatabaseSet set, SourceAction action) const {
  const SetState& s = State(set);
  switch (action) {
    case SourceAction::UnpackArchive:
    case SourceAction::FullUnpack:
      return s.archiveExists;
    case SourceAction::Generate:
      return s.unpackOk;
    case SourceAction::Build:
    case SourceAction::PackArchive:
    case SourceAction::FullPack:
      return s.sourceOk;
  }
  return false;
}

bool SourceManager::CreateFolder(const std::string& folder, bool withParents) {
  if (withParents) return MakeFolders(folder);
  std::error_code ec;
  std::filesystem::create_directory(PathFromUtf8(WithoutBackslash(folder)), ec);
  return IsFolder(folder);
}

bool SourceManager::UnpackArchive(DatabaseSet set) {
  const SetState s = State(set);
  // The unpack folder is deleted before the tool runs; an archive that has
  // gone since the window was refreshed must not cost the user that folder.
  if (s.archive.empty() || !IsFile(s.archive)) {
    prompts_.Error("Файла, указанного для распаковки не существует :(. Распаковки не было.");
    RefreshState();
    return false;
  }
  if (prompts_.ShowDestructive(Icon::Warning,
                    "После распаковки все незапакованные изменения будут утеряны. Вы уверены?", {},
                    Buttons::YesNo) != Answer::Yes)
    return false;
  // The old unpack folder goes only when the new one is complete: a failed
  // or interrupted extraction leaves it as it was.
  if (IsFolder(s.unpackFolder)) {
    if (std::string why = WhyNotClear(s.unpackFolder, {s.archive}); !why.empty()) {
      prompts_.Error(why + " Распаковки не было.");
      return false;
    }
  }
  // The tool's driver creates the folder too, and says so when it cannot.
  const std::string message = driver_.UnpackArchiveReplacing(s.archive, s.unpackFolder, deleteFolder_);
  RefreshState();
  return message.empty();
}

bool SourceManager::GenerateSources(DatabaseSet set) {
  const SetState s = State(set);
  if (!s.unpackOk) {
    prompts_.Error(
        "Получить исходник невозможно, т.к. папка с распаковкой базы отсутствует, или в ней "
        "присутствуют не все необходимые файлы");
    return false;
  }
  bool isNew = false;
  if (!IsFolder(s.sourceRoot)) {
    isNew = true;
    if (s.sourceRoot.empty() || !CreateFolder(s.sourceRoot, true)) {
      prompts_.Error("Не удалось создать папку исходника " + s.sourceRoot +
                     ". Исходник не получен.");
      return false;
    }
  }
  if (!isNew && AskConfirmations) {
    const char* text = set == DatabaseSet::Single
                           ? "Внимание, старый исходник базы сингла будет удален! Продолжить?"
                           : "Внимание, старый исходник базы мульти будет удален! Продолжить?";
    if (prompts_.ShowDestructive(Icon::Warning, text, {}, Buttons::YesNo) != Answer::Yes) return false;
  }
  // The source root is emptied, but never when it holds the set's unpack
  // folder or archive (the input), a home folder or the program folder.
  if (std::string why = WhyNotClear(s.sourceRoot, {s.unpackFolder, s.archive}); !why.empty()) {
    prompts_.Error(why + " Исходник не получен.");
    return false;
  }
  // From here on the record files under any open editor are replaced.
  SourcesRegenerated = true;
  ErrorCounter counter(prompts_);
  // Each tree replaces the old one whole; what else the root held goes
  // afterwards, so an interruption never leaves a database without a tree.
  for (const DatabaseFile& f : UnpackOrder(set)) {
    std::int64_t records = 0;
    UnpackDatabase(s.unpackFolder + std::string(f.fileName), s.sourceRoot, counter, progress_, &records);
    ++databasesDone_;
    recordsDone_ += records;
  }
  RemoveAllBut(s.sourceRoot, SourceFolders(set));
  RefreshState();
  return counter.errors == 0;
}

bool SourceManager::BuildDatabases(DatabaseSet set) {
  const SetState s = State(set);
  if (!s.sourceOk) {
    prompts_.Error(
        "Собрать из исходника базу невозможно, т.к. папка с исходником отсутствует, или в ней "
        "присутствуют не все необходимые файлы");
    return false;
  }
  const std::string archiveFolder = FolderPartOf(s.archive);
  if (archiveFolder.empty() || !IsFolder(archiveFolder)) {
    prompts_.Error(
        "Путь к папке, показывающий где лежат папки с распакованными базами неправильный. Такой "
        "папки не существует!");
    return false;
  }
  if (IsFolder(s.unpackFolder)) {
    if (AskConfirmations &&
        prompts_.Show(Icon::Question,
                      "Уже существует папка с распакованной базой. Она будет обновлена при "
                      "продолжении. Продолжить?",
                      {}, Buttons::YesNo) != Answer::Yes)
      return false;
  } else if (!CreateFolder(s.unpackFolder, false)) {
    prompts_.Error("Не удалось создать папку " + s.unpackFolder + ". Базы не собраны.");
    return false;
  }
  ErrorCounter counter(prompts_);
  for (const DatabaseFile& f : BuildOrder(set)) {
    std::int64_t records = 0;
    BuildDatabase(s.sourceRoot + std::string(f.baseName) + kDelim,
                  s.unpackFolder + std::string(f.fileName), counter, progress_, &records);
    ++databasesDone_;
    recordsDone_ += records;
  }
  RefreshState();
  return counter.errors == 0;
}

bool SourceManager::PackArchive(DatabaseSet set) {
  const SetState s = State(set);
  if (AskConfirmations &&
      prompts_.Show(Icon::Question,
                    "Вы запустили запаковку базы резбилдом. Уверены что хотите продолжить?", {},
                    Buttons::YesNo) != Answer::Yes)
    return false;

  // The tool adds to an archive it finds; the new archive is packed beside
  // the old one and renamed over it, so there is never a moment without one
  // and a failed pack leaves the old archive as it was.
  if (IsFile(s.archive)) SetArchiveAttributeOnly(s.archive);
  const std::string message = driver_.PackArchiveReplacing(s.archive, s.unpackFolder);
  if (!message.empty() || !IsFile(s.archive)) {
    // The driver has said why, unless the tool claimed success.
    if (message.empty()) prompts_.Error("Архив " + s.archive + " не был создан.");
    RefreshState();
    return false;
  }
  const std::string optimized = driver_.OptimizeArchive(s.archive);
  RefreshState();
  return message.empty() && optimized.empty();
}

bool SourceManager::FullUnpack(DatabaseSet set) {
  QuietSteps quiet(AskConfirmations);
  // A failed unpack leaves nothing worth generating from.
  return UnpackArchive(set) && GenerateSources(set);
}

bool SourceManager::FullPack(DatabaseSet set) {
  const std::string name = NamePartOf(State(set).archive);
  if (prompts_.ShowDestructive(Icon::Warning,
                    "Затереть старую " + name + " и сгенерить новую из исходника?", {},
                    Buttons::YesNo) != Answer::Yes)
    return false;
  QuietSteps quiet(AskConfirmations);
  // Packing after a failed build would put stale databases into the archive
  // and call it done.
  return BuildDatabases(set) && PackArchive(set);
}

bool SourceManager::Run(DatabaseSet set, SourceAction action) {
  databasesDone_ = recordsDone_ = 0;
  const OperationClock clock;
  const bool done = RunAction(set, action);
  if (onStatus) {
    // The archive steps name their archive; the database steps count what
    // they went through.
    struct Report {
      SourceAction action;
      std::string_view name;
      bool counts;
    };
    static constexpr Report kReports[] = {
        {SourceAction::UnpackArchive, "Распаковка архива", false},
        {SourceAction::PackArchive, "Запаковка архива", false},
        {SourceAction::Generate, "Генерация исходника", true},
        {SourceAction::Build, "Генерация баз", true},
        {SourceAction::FullUnpack, "Полная распаковка", true},
        {SourceAction::FullPack, "Полная запаковка", true},
    };
    for (const Report& r : kReports) {
      if (r.action != action) continue;
      onStatus(r.counts ? OperationStatus(r.name, done, databasesDone_, recordsDone_, clock.Elapsed())
                        : NamedOperationStatus(r.name, done, NamePartOf(State(set).archive), clock.Elapsed()));
    }
  }
  return done;
}

bool SourceManager::RunAction(DatabaseSet set, SourceAction action) {
  switch (action) {
    case SourceAction::UnpackArchive: return UnpackArchive(set);
    case SourceAction::Generate: return GenerateSources(set);
    case SourceAction::Build: return BuildDatabases(set);
    case SourceAction::PackArchive: return PackArchive(set);
    case SourceAction::FullUnpack: return FullUnpack(set);
    case SourceAction::FullPack: return FullPack(set);
  }
  return false;
}

}  // namespace didevu
