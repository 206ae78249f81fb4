/*
 * Wires the section editor's export and import to files the user picks through the prompts. Export
 * renders the whole section into memory as JSON or CSV, chosen by the file's extension, and only
 * then writes the file. Import loads the file and plans every record with PlanImport before
 * anything is written. It stops on any failure, on a plan that changes nothing, or when the user
 * declines the summary; otherwise it calls WriteBatch. After a successful write the editor reloads
 * the section and returns to the record it showed.
 */
#include "dataio/SectionFileActions.h"

#include <sstream>

#include "editors/EditorCli.h"
#include "editors/Templates.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

bool IsJsonName(const std::string& path) {
  // The size test keeps a bare ".json" out and keeps substr in range; the comparison is
  // case-sensitive, so every other name, ".JSON" included, is treated as CSV.
  return path.size() > 5 && path.substr(path.size() - 5) == ".json";
}

// The source root above a section folder ("<root>/<db>/<n>/").
std::string SourceRootOf(const SectionEditor& editor) {
  // This one root serves both as the folder the file dialogs open in and as the root ExportSection
  // reads the section from.
  return ParentFolderOf(ParentFolderOf(editor.SectionFolder()));
}

}  // namespace

bool ExportSectionToFile(const SectionEditor& editor, Prompts& prompts) {
  auto path = prompts.SaveFile("Экспорт раздела", SourceRootOf(editor), std::string(kFileFilter));
  if (!path) return false;
  const SectionSchema& schema = editor.Schema();
  std::ostringstream text;
  // A nonzero result means the export failed; the target file is then not touched.
  if (ExportSection({SourceRootOf(editor), std::string(schema.dbFolder), std::to_string(schema.section)},
                    IsJsonName(*path) ? "json" : "csv", prompts, text) != 0)
    return false;
  if (!WriteFileAtomically(*path, text.str())) {
    prompts.Error("Не удалось записать файл " + *path + ".");
    return false;
  }
  return true;
}

std::vector<std::string> ImportTemplates(const SectionEditor& editor) {
  return ListTemplates(editor.TemplateFolder());
}

bool ImportSectionFromFile(SectionEditor& editor, Prompts& prompts, const ImportChoices& choices,
                           std::size_t* written) {
  auto path = prompts.OpenFile("Импорт в раздел", SourceRootOf(editor), std::string(kFileFilter));
  if (!path) return false;
  TFileInString input(prompts);
  if (!input.LoadFromFile(*path)) return false;
  ImportOptions options;
  options.format = IsJsonName(*path) ? ImportFormat::Json : ImportFormat::Csv;
  options.by = choices.by;
  if (!choices.templateName.empty())
    options.templatePath = TemplatePathOf(editor.TemplateFolder(), choices.templateName);
  // The whole file is planned before any write, so one bad record stops the import and every
  // failure is listed together.
  const BatchPlan plan = PlanImport(editor, input.Data, options);
  if (!plan.Ok()) {
    prompts.Error("Импорт не выполнен, ничего не записано:\n" + DescribeFailures(plan.failures));
    return false;
  }
  if (plan.records.empty()) {
    prompts.Information("Импорт ничего не меняет.");
    // False here means nothing was written, so the caller's count is left unset.
    return false;
  }
  if (prompts.Show(Icon::Question, "Будут изменены записи:\n" + DescribeChanges(plan) + "\nЗаписать?",
                   {}, Buttons::YesNo) != Answer::Yes)
    return false;
  if (!WriteBatch(editor.SectionFolder(), plan, prompts)) return false;
  // This counts only records whose bytes change, because the plan leaves out unchanged ones.
  if (written) *written = plan.records.size();
  ReloadSection(editor);
  return true;
}

void ReloadSection(SectionEditor& editor) {
  // The selection is read before FormShow rebuilds the list; a negative index means no record was
  // shown, and then none is clicked.
  const int shown = editor.FilesBoxIndex();
  editor.FormShow();
  if (shown >= 0) editor.FilesBoxClick(shown);
}

}  // namespace didevu
