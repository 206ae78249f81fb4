/*
 * Builds the status bar's texts from a few shared pieces. Counts get digit groups and the noun
 * form their number selects. Durations are tenths of a second below a minute, and minutes with
 * two-digit seconds from a minute on. The per-button helpers and the two operation builders join
 * these pieces into whole lines.
 */
#include "app/StatusText.h"

#include <algorithm>

namespace didevu {

std::string GroupedNumber(std::int64_t n) {
  // The magnitude as unsigned, so that the smallest value has one too.
  const bool negative = n < 0;
  // Negating in unsigned arithmetic wraps, so the smallest int64 value (-9223372036854775808) gets
  // its true magnitude 9223372036854775808, where negating the signed value would overflow.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  const std::string digits = std::to_string(magnitude);
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A space goes before each digit that starts a group of three counted from the right: for
    // "20400" (size 5), i = 2 leaves 3 digits, giving "20 400"; i = 0 never gets one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::string_view PluralForm(std::int64_t n, std::string_view one, std::string_view few,
                            std::string_view many) {
  const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  const std::uint64_t lastTwo = magnitude % 100;
  const std::uint64_t last = magnitude % 10;
  // The teens 11-14 take the many form whatever their last digit: 112 -> many, 121 -> one, 22 ->
  // few, 0 -> many.
  if (lastTwo >= 11 && lastTwo <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

std::string CountText(std::int64_t n, std::string_view one, std::string_view few, std::string_view many) {
  return GroupedNumber(n) + " " + std::string(PluralForm(n, one, few, many));
}

std::string DatabasesText(std::int64_t n) { return CountText(n, "база", "базы", "баз"); }

std::string RecordsText(std::int64_t n) { return CountText(n, "запись", "записи", "записей"); }

std::string DurationText(std::chrono::milliseconds duration) {
  // A negative duration reads as zero.
  const std::int64_t ms = std::max<std::int64_t>(0, duration.count());
  // Rounded to tenths of a second first, so that 59 960 ms reads "1 мин 00 с", not "60,0 с".
  const std::int64_t tenths = (ms + 50) / 100;
  // Below 600 tenths (a minute): 1 949 ms -> (1949 + 50) / 100 = 19 tenths -> "1,9 с".
  if (tenths < 600) return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " с";
  // From a minute on, whole seconds are rounded afresh from the milliseconds: 65 400 ms -> 65 s ->
  // "1 мин 05 с"; minutes go through GroupedNumber, so 1000 minutes read "1 000 мин".
  const std::int64_t seconds = (ms + 500) / 1000;
  const std::int64_t rest = seconds % 60;
  return GroupedNumber(seconds / 60) + " мин " + (rest < 10 ? "0" : "") + std::to_string(rest) + " с";
}

std::string SavedStatus(std::string_view file) { return "Сохранено: " + std::string(file); }

std::string CreatedStatus(std::string_view file) { return "Создана запись " + std::string(file); }

std::string DeletedStatus(std::string_view file) { return "Удалена запись " + std::string(file); }

std::string SortedStatus(std::int64_t records) { return "Отсортировано: " + RecordsText(records); }

std::string ExportedStatus(std::int64_t records) { return "Экспортировано: " + RecordsText(records); }

std::string ImportedStatus(std::int64_t records) { return "Импортировано: " + RecordsText(records); }

std::string TemplateSavedStatus(std::string_view mask) { return "Зашаблонено: " + std::string(mask); }

namespace {

std::string Headed(std::string_view operation, bool finished) {
  // The separator shapes the rest of the line: a finished operation gets a colon before its parts,
  // an unfinished one gets the words and comma that lead straight into the time.
  return std::string(operation) + (finished ? ": " : " не завершена, ");
}

}  // namespace

std::string OperationStatus(std::string_view operation, bool finished, std::int64_t databases,
                            std::int64_t records, std::chrono::milliseconds duration) {
  std::string text = Headed(operation, finished);
  // Counts appear only for a finished operation and only when not negative, each followed by ", "
  // so the duration always closes the line; a count of 0 still shows, as "0 баз".
  if (finished && databases >= 0) text += DatabasesText(databases) + ", ";
  if (finished && records >= 0) text += RecordsText(records) + ", ";
  return text + DurationText(duration);
}

std::string NamedOperationStatus(std::string_view operation, bool finished, std::string_view what,
                                 std::chrono::milliseconds duration) {
  std::string text = Headed(operation, finished);
  // An empty name is left out, as a negative count is above.
  if (finished && !what.empty()) text += std::string(what) + ", ";
  return text + DurationText(duration);
}

}  // namespace didevu
