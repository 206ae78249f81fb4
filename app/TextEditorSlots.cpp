/*
 * Keeps one taken flag per slot; Acquire scans from index 0, so freed low slots are reused before
 * the table grows.
 */
#include "app/TextEditorSlots.h"

namespace didevu {

int TextEditorSlots::Acquire() {
  for (int i = 0; i < Size(); ++i) {
    if (!taken_[i]) {
      taken_[i] = true;
      return i;
    }
  }
  taken_.push_back(true);
  return Size() - 1;
}

void TextEditorSlots::Release(int slot) {
  if (slot >= 0 && slot < Size()) taken_[slot] = false;
}

bool TextEditorSlots::IsTaken(int slot) const {
  return slot >= 0 && slot < Size() && taken_[slot];
}

}  // namespace didevu
