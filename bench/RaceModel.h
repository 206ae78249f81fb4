// A race model record of the units database with every field filled, for
// the benchmarks of the section editor.
#pragma once

#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/FieldCodecs.h"

namespace didevu::bench {

inline std::string Element(std::uint8_t tag, const std::string& content) { return AddElement({}, content, tag); }

inline std::string Z(const std::string& t) { return t + std::string(1, '\0'); }

// The 39 fields' contents, field 1 first.
inline std::vector<std::string> RaceModelFields(const std::string& name) {
  std::vector<std::string> f(39, IntToBytes(1));
  f[0] = Z(name);
  f[7] = std::string(16, '\0');
  f[11] = std::string(28, '\0');
  f[24] = std::string(24, '\0');
  f[27] = std::string(28, '\0');
  for (int n = 13; n <= 18; ++n)
    f[n - 1] = Element(0, Z("head")) + Element(1, IntToBytes(1)) + Element(2, FloatToBytes(2)) +
               Element(3, FloatToBytes(3));
  f[18] = f[22] = f[32] = Z("text");
  f[19] = f[20] = Element(1, Z("a")) + Element(1, Z("b"));
  f[23].clear();
  for (int i = 0; i < 16; ++i) f[23] += Element(1, Z("step_sound"));
  f[33] = "\x01";
  return f;
}

// A record of fields numbered from 1.
inline std::string Record(const std::vector<std::string>& fields) {
  std::string content;
  for (std::size_t i = 0; i < fields.size(); ++i) AppendElement(content, fields[i], static_cast<std::uint8_t>(i + 1));
  return Element(1, content);
}

}  // namespace didevu::bench
