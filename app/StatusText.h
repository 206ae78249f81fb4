// The lines the main window's status bar shows after an operation: what
// was done, to what, and how long it took, in Russian number style (groups
// of three digits split by a space, a decimal comma, the noun in the form
// its count asks for).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace didevu {

// 20400 -> "20 400"; -1234 -> "-1 234".
std::string GroupedNumber(std::int64_t n);

// The noun form a count takes: one for 1, 21, 101 ...; few for 2-4, 22-24
// ...; many for 0, 5-20, 11-14, 25 ...
std::string_view PluralForm(std::int64_t n, std::string_view one, std::string_view few,
                            std::string_view many);
// GroupedNumber(n) + " " + the form: "8 баз", "20 400 записей", "1 запись".
std::string CountText(std::int64_t n, std::string_view one, std::string_view few, std::string_view many);
std::string DatabasesText(std::int64_t n);  // "1 база", "8 баз"
std::string RecordsText(std::int64_t n);    // "1 запись", "20 400 записей"

// "0,4 с", "1,9 с", "59,9 с"; from a minute on "1 мин 05 с".
std::string DurationText(std::chrono::milliseconds duration);

// What the section editor's buttons did.
std::string SavedStatus(std::string_view file);           // "Сохранено: 0000003.zap"
std::string CreatedStatus(std::string_view file);         // "Создана запись 0000012.zap"
std::string DeletedStatus(std::string_view file);         // "Удалена запись 0000005.zap"
std::string SortedStatus(std::int64_t records);           // "Отсортировано: 92 записи"
std::string ExportedStatus(std::int64_t records);         // "Экспортировано: 92 записи"
std::string ImportedStatus(std::int64_t records);         // "Импортировано: 3 записи"
std::string TemplateSavedStatus(std::string_view mask);  // "Зашаблонено: Меч" (the record's mask)

// A long operation: its name, then what it went through, then its time;
// "Полная распаковка: 8 баз, 20 400 записей, 1,9 с". A part of no count
// (negative) is left out; an operation that did not finish says so:
// "Полная распаковка не завершена, 0,3 с".
std::string OperationStatus(std::string_view operation, bool finished, std::int64_t databases,
                            std::int64_t records, std::chrono::milliseconds duration);
// The same for an operation on a named thing: "Запаковка: texts.res, 2,4 с".
std::string NamedOperationStatus(std::string_view operation, bool finished, std::string_view what,
                                 std::chrono::milliseconds duration);

// Measures one operation from its construction.
class OperationClock {
 public:
  OperationClock() : start_(std::chrono::steady_clock::now()) {}
  std::chrono::milliseconds Elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace didevu
