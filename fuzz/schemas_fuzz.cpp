// Every section schema the program knows, on a record built from arbitrary
// bytes: show every row, run every check, and when the checks pass write
// the rows back and show the written record again. One field may be made a
// list of up to 65,535 copies of one element (then under one schema the
// input picks), so that a walk over a list that is not linear runs into
// the time limit set for this target.
#include <cstdlib>
#include <string>

#include "core/Element.h"
#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"
#include "editors/EditorWindows.h"
#include "editors/RecordGrid.h"
#include "fuzz/FuzzInput.h"

namespace {

using namespace didevu;

// The record of the input with field `field` replaced by the long list, or
// the list added as a last field when the record has fewer fields.
Bytes RecordWithList(const std::string& recordBytes, int field, const Bytes& list) {
  ScriptedPrompts prompts;
  TZapisBaziDm record(prompts);
  record.Load(recordBytes, static_cast<std::int32_t>(recordBytes.size()));
  if (field <= record.FieldCount) {
    record.SetField(field, static_cast<std::int32_t>(list.size()), list);
  } else {
    record.AppendField(static_cast<std::uint8_t>(record.FieldCount + 1), list);
  }
  record.Rebuild();
  return record.Bytes();
}

void ShowCheckWrite(const SectionSchema& schema, const Bytes& bytes, int recordIndex) {
  ScriptedPrompts prompts;
  TZapisBaziDm record(prompts);
  record.Load(bytes, static_cast<std::int32_t>(bytes.size()));
  RecordGrid grid;
  LoadRows(schema, record, grid);
  if (grid.cells.size() != schema.rows.size() || grid.raw.size() != schema.rows.size()) std::abort();
  if (!CheckRows(schema, grid, recordIndex).empty()) return;
  WriteRows(schema, grid, record);
  if (record.ByteCount != static_cast<std::int32_t>(record.Bytes().size())) std::abort();
  TZapisBaziDm written(prompts);
  written.Load(record.Bytes(), record.ByteCount);
  if (written.Content() != record.Content()) std::abort();
  RecordGrid shownAgain;
  LoadRows(schema, written, shownAgain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const int recordIndex = in.Byte();
  const std::size_t schemaPick = in.Byte();
  const int listField = 1 + in.Byte() % 64;
  const std::size_t copies = static_cast<std::size_t>(in.Byte()) << 8 | in.Byte();
  const std::uint8_t tag = in.Byte();
  const std::string content = in.Piece(8);
  const std::string recordBytes = in.Rest();

  Bytes record = recordBytes;
  if (copies > 0) {
    Bytes element(1, static_cast<char>(tag));
    element += EncodeLength(content.size());
    element += content;
    Bytes list;
    list.reserve(element.size() * copies);
    for (std::size_t i = 0; i < copies; ++i) list += element;
    record = RecordWithList(recordBytes, listField, list);
  }
  const auto schemas = AllSchemas();
  if (copies > 0) {
    ShowCheckWrite(*schemas[schemaPick % schemas.size()], record, recordIndex);
    return 0;
  }
  for (const SectionSchema* schema : schemas) ShowCheckWrite(*schema, record, recordIndex);
  return 0;
}
