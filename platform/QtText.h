// The one way texts cross into Qt: every text of ours is UTF-8.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace didevu {

inline QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string S(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace didevu
