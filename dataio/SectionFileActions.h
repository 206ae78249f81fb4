// The section editor window's "Экспорт..." and "Импорт...": a file chosen
// through the prompts, the section written to it or read from it. Import
// shows what it would change and writes only when the user agrees; on any
// failure it lists every failure and writes nothing. Records are matched by
// mask or by number, as the user chose; a record the file names but the
// section lacks is refused, or made from the chosen template of the section.
#pragma once

#include <string>
#include <vector>

#include "core/Prompts.h"
#include "dataio/Import.h"
#include "editors/SectionEditor.h"

namespace didevu {

inline constexpr std::string_view kFileFilter = "CSV (*.csv);;JSON (*.json);;Все файлы (*)";

bool ExportSectionToFile(const SectionEditor& editor, Prompts& prompts);

// What the user chose before importing.
struct ImportChoices {
  MatchBy by = MatchBy::Mask;
  std::string templateName;  // one of ImportTemplates(); empty: records not found are refused
};
// The templates a new record may come from: the ones "Создать" offers.
std::vector<std::string> ImportTemplates(const SectionEditor& editor);

// True when records were written (how many into written, when given); the
// editor has then loaded the section again, on the record it showed before.
bool ImportSectionFromFile(SectionEditor& editor, Prompts& prompts, const ImportChoices& choices = {},
                           std::size_t* written = nullptr);

// Loads the section again after records were written elsewhere (import,
// the table) and shows the record shown before.
void ReloadSection(SectionEditor& editor);

}  // namespace didevu
