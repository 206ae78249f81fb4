// A small JSON reader for the files the export writes (and scripts edit):
// objects, arrays, strings (with \u escapes, surrogate pairs included),
// numbers kept as their text, true, false and null. Nesting is limited so
// that a hostile file cannot exhaust the stack.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace didevu {

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  std::string text;  // String: the UTF-8 text; Number: as written; Bool: "true"/"false"
  std::vector<JsonValue> items;                           // Array
  std::vector<std::pair<std::string, JsonValue>> members;  // Object, in file order

  // The member's value, or nullptr (the last one when a name repeats).
  const JsonValue* Find(std::string_view name) const;
};

struct JsonParse {
  JsonValue value;
  std::string error;  // empty when the text was read
  int errorLine = 0;
};

JsonParse ParseJson(std::string_view text);

}  // namespace didevu
