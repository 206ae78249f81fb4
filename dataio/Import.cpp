/*
 * Reads an import file, CSV or JSON, into items that each hold an optional file, an optional mask
 * and cells keyed by grid row, then matches every item with a record of the editor's list or marks
 * it as new from a template. Failures are collected, not thrown, so one bad line does not hide the
 * others. RowNames turns column or member names into row numbers, shared across the whole CSV
 * header and restarted for each JSON object. PlanImport hands the edits to PlanBatch and puts the
 * reading failures ahead of those found while checking.
 */
#include "dataio/Import.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/Cp1251.h"
#include "dataio/Delimited.h"
#include "dataio/Json.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// One line of the input before it is matched with a record.
struct InputCell {
  int row = 0;  // 1-based; 0: unknown
  std::string value;
};
struct InputItem {
  std::string where;  // "строка 5", "элемент 3"
  std::optional<std::string> file, mask;
  std::vector<InputCell> cells;
};

// At most nine digits, so std::stoi and std::stol below cannot overflow; empty text is not a
// number.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The grid rows of a section by name: the k-th use of a name is its k-th row.
class RowNames {
 public:
  // Holds a reference: the schema must outlive this object.
  explicit RowNames(const SectionSchema& schema) : schema_(schema) {}
  // Called before each JSON object so that its names count from their first row again.
  void Restart() { used_.clear(); }
  // 0 when the section has no such row.
  int Next(std::string_view column) {
    const int rowCount = static_cast<int>(schema_.rows.size());
    // A number is a row number, not a name, and does not use up any name: with 5 rows, "3" gives 3
    // while "0" and "7" give 0.
    if (AllDigits(column)) {
      const int row = std::stoi(std::string(column));
      return row >= 1 && row <= rowCount ? row : 0;
    }
    // seen is how many times this name was asked for; the loop returns the row of its (seen+1)-th
    // occurrence. With rows 2 and 5 named alike, calls give 2, then 5, then 0.
    int& seen = used_[std::string(column)];
    int k = 0;
    for (int r = 1; r <= rowCount; ++r)
      if (schema_.rows[r - 1].name == column && k++ == seen) {
        ++seen;
        return r;
      }
    return 0;
  }

 private:
  const SectionSchema& schema_;
  std::map<std::string, int> used_;
};

std::string UnknownColumn(std::string_view column) {
  return "Неизвестный столбец «" + std::string(column) + "»: в разделе нет такой строки.";
}

std::vector<InputItem> ReadCsv(const SectionSchema& schema, std::string_view text,
                               std::vector<BatchFailure>& failures) {
  // A broken file gives one failure and no items, so nothing from it is imported.
  const DelimitedText parsed = ParseDelimited(text, ',');
  if (!parsed.error.empty()) {
    failures.push_back({"строка файла " + std::to_string(parsed.errorLine), 0, {},
                        "Файл CSV испорчен: " + parsed.error + "."});
    return {};
  }
  // An empty file gives no items and no failure.
  if (parsed.lines.empty()) return {};
  const auto& header = parsed.lines[0].fields;
  // Per column: -1 the file, -2 the mask, else the row (0: unknown).
  std::vector<int> columns;
  RowNames names(schema);
  // The first column naming each row, kept to report a second one.
  std::map<int, std::string> rowColumn;
  for (const std::string& column : header) {
    if (column == "file") { columns.push_back(-1); continue; }
    if (column == "mask") { columns.push_back(-2); continue; }
    const int row = names.Next(column);
    columns.push_back(row);
    // An unknown column still takes its place in columns, with 0, so that columns stays aligned
    // with the fields; its values are skipped below.
    if (row == 0) {
      failures.push_back({"заголовок", 0, {}, UnknownColumn(column)});
    } else if (auto [it, first] = rowColumn.emplace(row, column); !first) {
      failures.push_back({"заголовок", row, std::string(schema.rows[row - 1].name),
                          "Строка задана двумя столбцами: «" + it->second + "» и «" + column + "»."});
    }
  }
  std::vector<InputItem> items;
  for (std::size_t i = 1; i < parsed.lines.size(); ++i) {
    const DelimitedLine& line = parsed.lines[i];
    InputItem item;
    item.where = "строка файла " + std::to_string(line.lineNumber);
    // A line whose field count differs from the header is left out with a failure; the other lines
    // go on.
    if (line.fields.size() != header.size()) {
      failures.push_back({item.where, 0, {},
                          "В строке " + std::to_string(line.fields.size()) + " полей, а в заголовке " +
                              std::to_string(header.size()) + "."});
      continue;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // Without a file or mask column the optional stays empty, which ReadImport reports; an empty
      // field gives an empty string instead.
      if (columns[c] == -1) item.file = line.fields[c];
      else if (columns[c] == -2) item.mask = line.fields[c];
      else if (columns[c] > 0) item.cells.push_back({columns[c], line.fields[c]});
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Numbers are taken as their written text, so "row": 3 and "file": 3 work like strings; any other
// type counts as absent.
std::optional<std::string> TextMember(const JsonValue& object, std::string_view name) {
  const JsonValue* v = object.Find(name);
  if (!v || (v->type != JsonValue::Type::String && v->type != JsonValue::Type::Number))
    return std::nullopt;
  return v->text;
}

std::vector<InputItem> ReadJson(const SectionSchema& schema, std::string_view text,
                                std::vector<BatchFailure>& failures) {
  const JsonParse parsed = ParseJson(text);
  if (!parsed.error.empty()) {
    failures.push_back({"строка файла " + std::to_string(parsed.errorLine), 0, {},
                        "Файл JSON испорчен: " + parsed.error + "."});
    return {};
  }
  std::vector<const JsonValue*> objects;
  if (parsed.value.type == JsonValue::Type::Array) {
    for (const auto& v : parsed.value.items) objects.push_back(&v);
  } else {
    // An array holds one record per item; any other top-level value is taken as one record.
    objects.push_back(&parsed.value);  // what `show --json` prints: one record
  }
  std::vector<InputItem> items;
  RowNames names(schema);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    InputItem item;
    item.where = "элемент " + std::to_string(i + 1);
    const JsonValue& object = *objects[i];
    const JsonValue* rows = object.Find("rows");
    // Anything but an object, or "rows" that is not an array, is refused; a missing "rows" gives
    // an item with no cells.
    if (object.type != JsonValue::Type::Object || (rows && rows->type != JsonValue::Type::Array)) {
      failures.push_back({item.where, 0, {},
                          "Нужен объект {\"file\", \"mask\", \"rows\": [{\"row\", \"name\", \"value\"}]}."});
      continue;
    }
    item.file = TextMember(object, "file");
    item.mask = TextMember(object, "mask");
    names.Restart();
    for (const JsonValue& row : rows ? rows->items : std::vector<JsonValue>()) {
      const auto number = TextMember(row, "row");
      const auto name = TextMember(row, "name");
      const auto value = TextMember(row, "value");
      // "row" wins over "name"; a "row" text that is not all digits is looked up as a name.
      const int r = number ? names.Next(*number) : name ? names.Next(*name) : 0;
      // A row without value or with an unknown row is skipped with a failure; the object's other
      // rows still count.
      if (!value || r == 0) {
        failures.push_back({item.where, 0, {},
                            !value ? "У строки нет значения \"value\"."
                                   : UnknownColumn(number ? *number : name.value_or(""))});
        continue;
      }
      item.cells.push_back({r, *value});
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Skips the byte order mark and leading blanks; blank text is not JSON and so is read as CSV.
bool LooksLikeJson(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const auto first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (text[first] == '[' || text[first] == '{');
}

}  // namespace

// Tries the name as given, then in the template folder, then there with ".zap" added; an empty
// name finds nothing.
std::optional<std::string> ResolveTemplate(const SectionEditor& editor, const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (IsFile(name)) return name;
  std::string path = editor.TemplateFolder() + name;
  if (IsFile(path)) return path;
  path += ".zap";
  if (IsFile(path)) return path;
  return std::nullopt;
}

ImportEdits ReadImport(const SectionEditor& editor, std::string_view text,
                       const ImportOptions& options) {
  ImportEdits result;
  const SectionSchema& schema = editor.Schema();
  // A format given in the options wins over guessing from the text.
  const ImportFormat format =
      options.format.value_or(LooksLikeJson(text) ? ImportFormat::Json : ImportFormat::Csv);
  const std::vector<InputItem> items = format == ImportFormat::Json
                                           ? ReadJson(schema, text, result.failures)
                                           : ReadCsv(schema, text, result.failures);
  // A record's place in this list is the index an edit carries.
  const auto& list = editor.RecordList();
  for (const InputItem& item : items) {
    const std::optional<std::string>& key = options.by == MatchBy::Mask ? item.mask : item.file;
    RecordEdit edit;
    // E.g. "0000003.zap (строка файла 5)", or only the place when the key is absent.
    edit.label = key ? *key + " (" + item.where + ")" : item.where;
    auto fail = [&](std::string message) {
      result.failures.push_back({edit.label, 0, {}, std::move(message)});
    };
    if (!key) {
      fail(options.by == MatchBy::Mask ? "Нет маски записи (столбец mask)."
                                       : "Нет номера записи (столбец file).");
      continue;
    }
    std::vector<int> found;
    if (options.by == MatchBy::Mask) {
      // Masks are stored in CP1251; a mask that cannot be converted matches no record.
      if (auto mask = Utf8ToCp1251(*key))
        for (std::size_t i = 0; i < list.size(); ++i)
          if (list[i].Mask == *mask) found.push_back(static_cast<int>(i));
    } else {
      std::string number = *key;
      // "0000003.zap" becomes "0000003", number 3, list place 2; a number outside the list finds
      // no record.
      if (number.size() > 4 && number.substr(number.size() - 4) == ".zap") number.resize(number.size() - 4);
      if (!AllDigits(number)) {
        fail("Номер записи должен быть числом или именем файла (0000003.zap).");
        continue;
      }
      const long n = std::stol(number);
      if (n >= 1 && static_cast<std::size_t>(n) <= list.size()) found.push_back(static_cast<int>(n - 1));
    }
    // Only a mask can match several records; a number gives at most one.
    if (found.size() > 1) {
      fail("Маска встречается в разделе " + std::to_string(found.size()) +
           " раз(а); сопоставьте записи по номеру.");
      continue;
    }
    // An unmatched item becomes a new record from the template. Its mask comes from the mask
    // column even when matching by number, otherwise from the value given for row 1.
    if (found.empty()) {
      if (options.templatePath.empty()) {
        fail("Такой записи в разделе нет, а шаблон для новых записей не задан.");
        continue;
      }
      edit.templatePath = options.templatePath;
      if (item.mask) {
        edit.newMask = *item.mask;
      } else {
        auto first = std::find_if(item.cells.begin(), item.cells.end(),
                                  [](const InputCell& c) { return c.row == 1; });
        if (first == item.cells.end()) {
          fail("У новой записи нет маски.");
          continue;
        }
        edit.newMask = first->value;
      }
    } else {
      edit.index = found[0];
    }
    // All cells go along; for a new record that includes row 1, which was already taken as its
    // mask.
    for (const InputCell& cell : item.cells) edit.cells.push_back({cell.row, cell.value});
    result.edits.push_back(std::move(edit));
  }
  return result;
}

BatchPlan PlanImport(const SectionEditor& editor, std::string_view text,
                     const ImportOptions& options) {
  ImportEdits read = ReadImport(editor, text, options);
  BatchPlan plan = PlanBatch(editor, read.edits);
  // Reading failures come first, so they are listed before the checking failures.
  plan.failures.insert(plan.failures.begin(), read.failures.begin(), read.failures.end());
  return plan;
}

}  // namespace didevu
