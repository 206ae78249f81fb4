// The source manager: moves each database set between its three forms —
// the archive, the unpack folder the archive tool fills from it, and the
// source tree the section editors work on. TIshF shows one of these and
// forwards its buttons; didevu-cli drives it from the command line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Progress.h"
#include "core/Prompts.h"
#include "sources/DatabaseSets.h"

namespace didevu {

struct Settings;
class ArchiveTool;

// What RefreshState found for one set.
struct SetState {
  std::string archive;       // the archive file
  std::string unpackFolder;  // the archive's unpack folder
  std::string sourceRoot;    // the root of the set's source tree
  bool archiveExists = false;
  bool unpackOk = false;  // the unpack folder holds every database file of the set
  bool sourceOk = false;  // the source root holds every source folder of the set
  bool unpackFolderExists = false;
  bool sourceRootExists = false;
  std::vector<std::string> missingFiles;    // database files not in the unpack folder
  std::vector<std::string> missingFolders;  // source folders not in the source root
};

// The buttons of one set, for enabling.
enum class SourceAction { UnpackArchive, Generate, Build, PackArchive, FullUnpack, FullPack };

class SourceManager {
 public:
  // Deletes a folder with everything in it; the window shows its deleting
  // notice meanwhile. By default the folder is simply cleared and removed.
  using FolderDeleter = std::function<void(const std::string& folder)>;

  SourceManager(Settings& settings, ArchiveTool& driver, Prompts& prompts,
                ProgressObserver& progress = NoProgress());

  void SetFolderDeleter(FolderDeleter deleter) { deleteFolder_ = std::move(deleter); }

  // The window's show: the state afresh, confirmations on.
  void FormShow();
  // Recomputes the paths of both sets and what is present in them.
  void RefreshState();

  const SetState& State(DatabaseSet set) const { return state_[Index(set)]; }
  bool SingleUnpackOk() const { return State(DatabaseSet::Single).unpackOk; }
  bool MultiUnpackOk() const { return State(DatabaseSet::Multi).unpackOk; }
  bool SingleSourceOk() const { return State(DatabaseSet::Single).sourceOk; }
  bool MultiSourceOk() const { return State(DatabaseSet::Multi).sourceOk; }
  // Whether the set's button for the action is enabled after the last refresh.
  bool Enabled(DatabaseSet set, SourceAction action) const;

  // The actions. Each returns true when it ran to its end without a
  // failure being reported; false when the user said No or something failed.
  bool UnpackArchive(DatabaseSet set);
  bool GenerateSources(DatabaseSet set);
  bool BuildDatabases(DatabaseSet set);
  bool PackArchive(DatabaseSet set);
  bool FullUnpack(DatabaseSet set);
  bool FullPack(DatabaseSet set);
  bool Run(DatabaseSet set, SourceAction action);

  // True while single steps run; a combined sequence clears it so that the
  // steps' own confirmations are skipped.
  bool AskConfirmations = true;
  // Told after each Run what it did and how long it took, for the main
  // window's status bar: "Полная распаковка: 8 баз, 20 400 записей, 1,9 с".
  std::function<void(const std::string& text)> onStatus;

  // Set when a source tree was generated (its record files were replaced);
  // the main window clears it before showing the window.
  bool SourcesRegenerated = false;

 private:
  static std::size_t Index(DatabaseSet set) { return set == DatabaseSet::Single ? 0 : 1; }
  bool CreateFolder(const std::string& folder, bool withParents);
  bool RunAction(DatabaseSet set, SourceAction action);

  Settings& settings_;
  ArchiveTool& driver_;
  Prompts& prompts_;
  ProgressObserver& progress_;
  FolderDeleter deleteFolder_;
  // What the databases steps of the running action went through.
  std::int64_t databasesDone_ = 0;
  std::int64_t recordsDone_ = 0;
  SetState state_[2];
};

}  // namespace didevu
