// Prints records for the data tests: a mask and two weather phases.
#pragma once

#include "editors/Fixture.h"

namespace didevu::test {

inline std::string Phase(double opacity, std::int32_t life, std::int32_t fade) {
  return Element(1, F(opacity)) + Element(2, I(life)) + Element(3, I(fade));
}
inline std::string PrintRecord(const std::string& mask, const std::string& clear) {
  return Record({Z(mask), clear, Phase(1, 15, 15)});
}

}  // namespace didevu::test
