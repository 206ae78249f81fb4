#include "editors/RecordGrid.h"

#include <algorithm>
#include <map>

#include "core/Element.h"
#include "core/FieldCodecs.h"
#include "editors/RowKinds.h"

namespace didevu {
namespace {

// The elements of a field taken off one after another by position.
std::vector<std::string_view> SplitElements(std::string_view field) {
  std::vector<std::string_view> elements;
  while (!field.empty()) elements.emplace_back(TakeElementView(field));  // each step takes 2 bytes or more
  return elements;
}

// Views into the record's content: LoadRows does not change the record, and
// a field's content may be megabytes, so neither the cache nor a row copies it.
struct FieldCache {
  std::optional<std::string_view> content;
  std::optional<std::vector<std::string_view>> elements;
};

std::optional<std::string_view> FieldViewIfPresent(TZapisBaziDm& record, int n) {
  if (n < 1 || n > record.FieldCount) return std::nullopt;
  return record.GetFieldView(n);
}

std::optional<std::string_view> PartOf(const RowSpec& row, FieldCache& field) {
  if (!field.content) return std::nullopt;
  const std::string_view content = *field.content;
  const FieldPart& part = row.part;
  switch (part.type) {
    case PartType::Whole:
      return content;
    case PartType::Bytes:
      if (static_cast<std::size_t>(part.offset) + part.size > content.size()) {
        // A padded name in a field cut short still shows the characters it
        // has, so that saving keeps them; a number needs all its bytes.
        if (row.kind != RowKind::PaddedName || part.offset >= content.size()) return std::nullopt;
        return content.substr(part.offset);
      }
      return content.substr(part.offset, part.size);
    case PartType::Tail:
      if (part.offset > content.size()) return std::nullopt;
      return content.substr(part.offset);
    case PartType::Element:
      if (!field.elements) field.elements = SplitElements(content);
      if (part.index < 1 || part.index > field.elements->size()) return std::nullopt;
      return (*field.elements)[part.index - 1];
  }
  return std::nullopt;
}

// A record written before its section grew more fields gets the missing
// ones, empty, with their numbers as tags, so that what the user typed for
// them is stored rather than dropped.
void AppendEmptyFieldsUpTo(TZapisBaziDm& record, int n) {
  while (record.FieldCount < n) record.AppendField(static_cast<std::uint8_t>((record.FieldCount + 1) & 0xFF), {});
}

std::string_view CellOf(const RecordGrid& grid, int row) {
  if (row < 1 || static_cast<std::size_t>(row) > grid.cells.size()) return {};
  return grid.cells[row - 1];
}

}  // namespace

void RecordGrid::Reset(const SectionSchema& schema) {
  cells.assign(schema.rows.size(), std::string());
  raw.assign(schema.rows.size(), std::nullopt);
}

std::optional<Bytes> FieldIfPresent(TZapisBaziDm& record, int n) {
  if (n < 1 || n > record.FieldCount) return std::nullopt;
  return record.GetField(n);
}

void LoadRows(const SectionSchema& schema, TZapisBaziDm& record, RecordGrid& grid,
              const std::vector<bool>& wanted, ShownValueCache* cache) {
  grid.Reset(schema);
  std::map<int, FieldCache> fields;
  std::vector<std::optional<std::string_view>> parts(schema.rows.size());
  for (std::size_t i = 0; i < schema.rows.size(); ++i) {
    if (i < wanted.size() && !wanted[i]) continue;
    const RowSpec& row = schema.rows[i];
    auto found = fields.find(row.field);
    if (found == fields.end())
      found = fields.emplace(row.field, FieldCache{FieldViewIfPresent(record, row.field), {}}).first;
    parts[i] = PartOf(row, found->second);
    if (!parts[i]) continue;
    if (KeepsRawBytes(row.kind)) grid.raw[i] = Bytes(*parts[i]);
    ShowContext context;
    if (row.other >= 1 && static_cast<std::size_t>(row.other) <= parts.size()) {
      context.otherCell = CellOf(grid, row.other);
      if (parts[row.other - 1]) context.otherBytes = *parts[row.other - 1];
    }
    if (cache && ShownValueCache::Keeps(row, *parts[i]))
      grid.cells[i] = cache->Show(row, *parts[i]);
    else
      grid.cells[i] = ShowRow(row, *parts[i], context);
  }
}

std::vector<bool> WithOtherRows(const SectionSchema& schema, std::vector<bool> wanted) {
  wanted.resize(schema.rows.size(), true);
  // Rows may chain (a spread over a row that sums another), so repeat until
  // nothing more is added.
  for (bool added = true; added;) {
    added = false;
    for (std::size_t i = 0; i < schema.rows.size(); ++i) {
      const int other = schema.rows[i].other;
      if (!wanted[i] || other < 1 || static_cast<std::size_t>(other) > wanted.size() || wanted[other - 1])
        continue;
      wanted[other - 1] = true;
      added = true;
    }
  }
  return wanted;
}

std::vector<RowFailure> CheckRows(const SectionSchema& schema, RecordGrid& grid, int recordIndex) {
  std::vector<RowFailure> failures;
  for (std::size_t i = 0; i < schema.rows.size(); ++i) {
    const RowSpec& row = schema.rows[i];
    CheckContext context{recordIndex, CellOf(grid, row.other)};
    CheckResult result = CheckRow(row, grid.cells[i], context);
    if (result.cell) grid.cells[i] = *result.cell;
    if (!result.ok)
      failures.push_back({static_cast<int>(i) + 1, std::move(result.message), RefusalDetail(row, context)});
  }
  return failures;
}

void WriteRows(const SectionSchema& schema, RecordGrid& grid, TZapisBaziDm& record) {
  // Rows grouped by field, in field order; within a field in row order.
  std::map<int, std::vector<std::size_t>> byField;
  for (std::size_t i = 0; i < schema.rows.size(); ++i) byField[schema.rows[i].field].push_back(i);

  for (const auto& [field, rows] : byField) {
    Bytes content;
    const PartType type = schema.rows[rows.front()].part.type;
    if (type == PartType::Element) {
      std::vector<std::size_t> ordered = rows;
      std::stable_sort(ordered.begin(), ordered.end(), [&](std::size_t a, std::size_t b) {
        return schema.rows[a].part.index < schema.rows[b].part.index;
      });
      for (std::size_t i : ordered) {
        const RowSpec& row = schema.rows[i];
        Bytes value = WriteRow(row, grid.cells[i], CellOf(grid, row.other),
                               grid.raw[i] ? &*grid.raw[i] : nullptr);
        AppendElement(content, value, row.part.tag);
      }
    } else if (type == PartType::Whole) {
      const std::size_t i = rows.front();
      const RowSpec& row = schema.rows[i];
      // Nothing was there to keep; a number row is typed and written all the same.
      if (KeepsRawBytes(row.kind) && row.kind != RowKind::RawInt32 && !grid.raw[i]) continue;
      content = WriteRow(row, grid.cells[i], CellOf(grid, row.other),
                         grid.raw[i] ? &*grid.raw[i] : nullptr);
    } else {
      // Values packed one after another: the field gets exactly the length
      // its rows imply, a tail (if any) following the fixed bytes.
      std::size_t fixed = 0;
      for (std::size_t i : rows)
        if (schema.rows[i].part.type == PartType::Bytes)
          fixed = std::max<std::size_t>(fixed, schema.rows[i].part.offset + schema.rows[i].part.size);
      content.assign(fixed, '\0');
      for (std::size_t i : rows) {
        const RowSpec& row = schema.rows[i];
        Bytes value = WriteRow(row, grid.cells[i], CellOf(grid, row.other),
                               grid.raw[i] ? &*grid.raw[i] : nullptr);
        if (row.part.type == PartType::Bytes) {
          value.resize(row.part.size, '\0');
          content.replace(row.part.offset, row.part.size, value);
        } else {
          content.resize(std::max<std::size_t>(content.size(), row.part.offset), '\0');
          content.resize(row.part.offset);
          content += value;
        }
      }
    }
    AppendEmptyFieldsUpTo(record, field);
    record.SetField(field, static_cast<std::int32_t>(content.size()), content);
  }
  record.Rebuild();
}

}  // namespace didevu
