// Short forms for writing schema tables: one line per grid row.
#pragma once

#include "editors/SectionSchema.h"

namespace didevu::schema {

using K = RowKind;

constexpr RowSpec Row(std::string_view name, int field, FieldPart part, RowKind kind) {
  RowSpec r;
  r.name = name;
  r.field = static_cast<std::int16_t>(field);
  r.part = part;
  r.kind = kind;
  return r;
}
// A row whose "..." button opens its kind's dialog.
constexpr RowSpec ButtonRow(std::string_view name, int field, FieldPart part, RowKind kind) {
  RowSpec r = Row(name, field, part, kind);
  r.button = true;
  return r;
}
constexpr RowSpec ChoiceRow(std::string_view name, int field, std::string_view list) {
  RowSpec r = ButtonRow(name, field, Whole(), RowKind::Choice);
  r.list = list;
  return r;
}
constexpr RowSpec Code4Row(std::string_view name, int field, int width, std::string_view message) {
  RowSpec r = Row(name, field, Whole(), RowKind::Code4);
  r.width = static_cast<std::int16_t>(width);
  r.message = message;
  return r;
}
constexpr RowSpec PaddedNameRow(std::string_view name, int field, int width,
                                std::string_view message) {
  RowSpec r = Row(name, field, BytesAt(0, static_cast<std::uint16_t>(width)), RowKind::PaddedName);
  r.width = static_cast<std::int16_t>(width);
  r.message = message;
  return r;
}
// A number that follows from the type text typed in row `typeRow`.
constexpr RowSpec TypeNumberRow(std::string_view name, int field, FieldPart part, int typeRow,
                                std::span<const TypeEntry> types) {
  RowSpec r = Row(name, field, part, RowKind::TypeNumber);
  r.other = static_cast<std::int16_t>(typeRow);
  r.lookup = types;
  return r;
}
// A number that must equal the record's list index plus `offset`.
constexpr RowSpec RecordNumberRow(std::string_view name, int field, FieldPart part, int offset,
                                  std::string_view messagePrefix) {
  RowSpec r = Row(name, field, part, RowKind::RecordNumber);
  r.offset = static_cast<std::int16_t>(offset);
  r.message = messagePrefix;
  return r;
}
// A row shown and written together with row `otherRow`.
constexpr RowSpec PairedRow(std::string_view name, int field, FieldPart part, RowKind kind,
                            int otherRow) {
  RowSpec r = Row(name, field, part, kind);
  r.other = static_cast<std::int16_t>(otherRow);
  return r;
}

}  // namespace didevu::schema
