// Sound lists built by hand, element by element, for the sound tests.
#pragma once

#include <string>

#include "editors/Fixture.h"
#include "sounds/SoundList.h"

namespace didevu::test {

// One sound element as the game writes it: tags 1 to 4, shortest lengths.
inline std::string SoundElement(const std::string& file, std::int32_t unknown1,
                                const std::string& text, const std::string& code) {
  return Element(1, Element(1, Z(file)) + Element(2, I(unknown1)) + Element(3, Z(text)) +
                        Element(4, Z(code)));
}

// n sounds "f<i>.wav", i, "text <i>", "c<i>" for i = 1..n.
inline std::string NumberedSounds(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i)
    out += SoundElement("f" + std::to_string(i) + ".wav", i, "text " + std::to_string(i),
                        "c" + std::to_string(i));
  return out;
}

}  // namespace didevu::test
