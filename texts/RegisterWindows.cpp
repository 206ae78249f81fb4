/*
 * Installs the text editor's factory into the tool-window table. Each call builds a TTextEdF whose
 * hooks for unpacking, packing, deleting folders, showing status and asking for a new filter all
 * lead back to the shared context. One ArchiveRunner is shared by every editor the factory makes,
 * so the archive tool and its status window are created once, by the first hook that needs them.
 * When the option-dialog header is present, the pack and unpack hooks show dialogs; otherwise they
 * work in place.
 */
#include "texts/RegisterWindows.h"

#include <memory>

#include "archives/ArchiveTool.h"
#include "archives/TResbuildF.h"
#include "texts/InPlaceArchives.h"
#include "texts/TNewFilterAskF.h"
#include "texts/TTextEdF.h"

#if __has_include("archives/RbOptForms.h")
#include "archives/RbOptForms.h"
#define DIDEVU_TEXTS_OPTION_DIALOGS 1
#endif

namespace didevu {
namespace {

// The archive tool with its status window, made when a text editor first
// needs it and kept for the rest of the run.
struct ArchiveRunner {
  // The status window is made first because the tool receives its raw pointer. Both are owned here
  // and live as long as the runner.
  std::unique_ptr<TResbuildF> status;
  std::unique_ptr<ArchiveTool> tool;
  ArchiveTool& Get(AppContext& context) {
    if (!tool) {
      status = std::make_unique<TResbuildF>();
      tool = std::make_unique<ArchiveTool>(context.settings.programFolder, context.prompts,
                                           status.get());
    }
    return *tool;
  }
};

}  // namespace

void RegisterTextsWindows(ToolWindows& tools, AppContext& context) {
  // Held by shared_ptr so the factory and every hook copied from it keep the runner alive after
  // this function returns. The context is captured by reference and must outlive all of them.
  auto runner = std::make_shared<ArchiveRunner>();
  tools.textEditor = [&context, runner](QWidget* frame, int slot) -> QWidget* {
    TextEditorHooks hooks;
#ifdef DIDEVU_TEXTS_OPTION_DIALOGS
    // The frame is captured so the dialogs open over the editor that asked for them.
    hooks.askUnpackOptions = [&context, runner, frame](const std::string& archive) {
      return AskUnpackOptions(archive, context.settings, runner->Get(context), context.prompts,
                              context.deleteFolder, frame);
    };
    hooks.askPackOptions = [&context, runner, frame](const std::string& folder) {
      return AskPackOptions(folder, context.settings, runner->Get(context), context.prompts, frame);
    };
#else
    hooks.askUnpackOptions = [&context, runner](const std::string& archive) {
      return UnpackInPlace(runner->Get(context), archive);
    };
    hooks.askPackOptions = [&context, runner](const std::string& folder) {
      return PackInPlace(runner->Get(context), folder);
    };
#endif
    hooks.deleteFolder = context.deleteFolder;
    hooks.showStatus = context.ShowStatus;
    hooks.askNewFilter = [frame](const std::string& preset, const TextEditorHooks::FilterCheck& ok) {
      return TNewFilterAskF::Ask(preset, ok, frame);
    };
    return new TTextEdF(context.settings, context.prompts, std::move(hooks), slot);
  };
}

}  // namespace didevu
