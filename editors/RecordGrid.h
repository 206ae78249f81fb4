// The grid of one record under a section schema: the cells shown, the raw
// stores of the rows that keep their field's bytes, and the three steps the
// editor runs on them: fill from a record, check, write into a record.
//
// Missing data never reads past a field: a row whose field the record lacks,
// whose bytes lie beyond the field's end, or whose element is not there,
// shows an empty cell (and keeps no raw store).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ZapisBaziDm.h"
#include "editors/SectionSchema.h"
#include "editors/ShownValueCache.h"

namespace didevu {

struct RecordGrid {
  std::vector<std::string> cells;         // one per row, UTF-8
  std::vector<std::optional<Bytes>> raw;  // one per row; set for the rows that keep bytes

  void Reset(const SectionSchema& schema);
};

// Fills every cell (and raw store) from the record, in row order. With
// `wanted` (one flag per row), only the rows flagged are filled; the others
// stay empty. A flagged row whose value depends on row `other` needs that
// row flagged too (WithOtherRows). With a cache, values shown by their own
// few bytes are formatted once per walk.
void LoadRows(const SectionSchema& schema, TZapisBaziDm& record, RecordGrid& grid,
              const std::vector<bool>& wanted = {}, ShownValueCache* cache = nullptr);
// The flags with every row that a flagged row's value depends on.
std::vector<bool> WithOtherRows(const SectionSchema& schema, std::vector<bool> wanted);

struct RowFailure {
  int row = 0;  // 1-based
  std::string message;
  std::string detail = {};  // «grid name»: the form the row takes
};
// Runs each row's check in row order and returns every failure in that
// order. A check that rewrites its cell (list cleaning, type numbers) does
// so here, whatever other rows do. recordIndex: the mask list's selection.
std::vector<RowFailure> CheckRows(const SectionSchema& schema, RecordGrid& grid, int recordIndex);

// Sets the fields in field order from the rows (after CheckRows passed) and
// rebuilds the record. Fields the record lacks are added (tag = field
// number) before they are set.
void WriteRows(const SectionSchema& schema, RecordGrid& grid, TZapisBaziDm& record);

// Field n's content when the record holds it (no message box otherwise).
std::optional<Bytes> FieldIfPresent(TZapisBaziDm& record, int n);

}  // namespace didevu
