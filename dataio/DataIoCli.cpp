/*
 * Two command-line actions that report through Prompts and return a process exit code, 0 on
 * success and 1 on failure. ImportIntoSection checks the requested format and matching, loads the
 * input file, and opens the section, read-only on a dry run. It then resolves an optional template
 * and plans the import, printing the planned changes before asking whether to write them. FindText
 * searches a source folder and prints each hit as a JSON object or a tab-separated line.
 */
#include "dataio/DataIoCli.h"

#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {

int ImportIntoSection(const SectionAddress& address, const ImportRequest& request, Prompts& prompts,
                      std::ostream& out) {
  ImportOptions options;
  // An explicit format wins and an unknown one fails. With none given, a file name longer than
  // four characters ending in ".csv" (such as "a.csv") picks CSV; otherwise the default of
  // ImportOptions stays.
  if (request.format == "json") options.format = ImportFormat::Json;
  else if (request.format == "csv") options.format = ImportFormat::Csv;
  else if (!request.format.empty()) {
    prompts.Error("Неизвестный формат " + request.format + ": json или csv.");
    return 1;
  } else if (request.file.size() > 4 && request.file.substr(request.file.size() - 4) == ".csv") {
    options.format = ImportFormat::Csv;
  }
  // Only "mask" and "number" pass, so an empty value fails here too.
  if (request.by != "mask" && request.by != "number") {
    prompts.Error("Неизвестный способ сопоставления " + request.by + ": mask или number.");
    return 1;
  }
  options.by = request.by == "number" ? MatchBy::Number : MatchBy::Mask;

  TFileInString input(prompts);
  if (!input.LoadFromFile(request.file)) return 1;
  // A dry run only reads.
  auto session = OpenSection(address, prompts,
                             request.dryRun ? SectionAccess::ReadOnly : SectionAccess::ReadWrite,
                             request.programFolder);
  if (!session) return 1;
  const SectionEditor& editor = *session->editor;
  if (!request.templateName.empty()) {
    auto path = ResolveTemplate(editor, request.templateName);
    if (!path) {
      prompts.Error("Нет шаблона " + request.templateName + " (ни файла, ни шаблона в папке " +
                    editor.TemplateFolder() + ").");
      return 1;
    }
    options.templatePath = *path;
  }

  const BatchPlan plan = PlanImport(editor, input.Data, options);
  if (!plan.Ok()) {
    // Every failure, each as its own error, so that a script sees them all.
    for (const auto& f : plan.failures) {
      std::string line = DescribeFailures({f});
      line.pop_back();
      prompts.Error(line);
    }
    return 1;
  }
  out << DescribeChanges(plan);
  // The changes are printed first even when there are none; an empty plan then ends with 0 without
  // asking or writing.
  if (plan.records.empty()) {
    prompts.Information("Импорт ничего не меняет.");
    return 0;
  }
  if (request.dryRun) return 0;
  // Any answer but Yes returns 1 and leaves the section unwritten.
  if (prompts.Show(Icon::Question, std::string(kImportQuestion), {}, Buttons::YesNo) != Answer::Yes)
    return 1;
  return WriteBatch(editor.SectionFolder(), plan, prompts) ? 0 : 1;
}

int FindText(const std::string& sourceRoot, const std::string& text, const FindOptions& options,
             bool json, Prompts& prompts, std::ostream& out) {
  if (!IsFolder(sourceRoot)) {
    prompts.Error("Нет папки " + sourceRoot + ".");
    return 1;
  }
  const FindResult result = FindInSource(sourceRoot, text, options);
  if (json) out << "[";
  bool first = true;
  for (const FindHit& h : result.hits) {
    if (json) {
      out << (first ? "\n" : ",\n") << "{\"db\":" << JsonString(h.dbFolder)
          << ",\"section\":" << h.section << ",\"record\":" << h.record
          << ",\"file\":" << JsonString(h.file) << ",\"mask\":" << JsonString(h.mask)
          << ",\"row\":" << h.row << ",\"name\":" << JsonString(h.rowName)
          << ",\"value\":" << JsonString(h.value) << "}";
    } else {
      // Only the mask and value go through EscapeControls; the other columns are written as they
      // are.
      out << h.dbFolder << '\t' << h.section << '\t' << h.record << '\t' << h.file << '\t'
          << EscapeControls(h.mask) << '\t' << h.row << '\t' << h.rowName << '\t'
          << EscapeControls(h.value) << '\n';
    }
    first = false;
  }
  if (json) out << (first ? "]\n" : "\n]\n");
  // Unreadable records only warn; the exit code stays 0.
  if (result.unreadable > 0)
    prompts.Warning("Не удалось прочитать записей: " + std::to_string(result.unreadable) + ".");
  return 0;
}

}  // namespace didevu
