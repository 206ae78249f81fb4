// The text editor slot table: one place per open text editor window. A new
// window takes the first free place, or a new one at the end; its caption
// shows the place's index plus one, so numbers are reused after a close.
#pragma once

#include <vector>

namespace didevu {

class TextEditorSlots {
 public:
  // Takes the first free slot (growing the table when none is free) and
  // returns its 0-based index: the slot being created.
  int Acquire();
  // Frees a slot; an index outside the table is ignored.
  void Release(int slot);
  bool IsTaken(int slot) const;
  int Size() const { return static_cast<int>(taken_.size()); }
  void Clear() { taken_.clear(); }

 private:
  std::vector<bool> taken_;
};

}  // namespace didevu
