// A record of the game's RAM as a test writes it: a slot of one of the
// game's tables (a fighter slot, a battle object slot, a statistics block)
// at its address, `Size` bytes long, written a field at a time. A kit's
// writer of one kind of record derives from it, naming itself as `Self` so
// that every setter hands back that writer for the next one, and adds the
// setters of the record's named fields on top of these.
#pragma once

#include "runtime/core/m68k.h"

namespace kit {

template <typename Self, u32 Size>
class Record {
 public:
  static constexpr u32 kSize = Size;

  u32 addr() const { return at_; }
  // The byte, word or long at `off` from the record's start.
  Self& b(u32 off, u8 v) {
    wr8(at_ + off, v);
    return self();
  }
  Self& w(u32 off, u16 v) {
    wr16(at_ + off, v);
    return self();
  }
  Self& l(u32 off, u32 v) {
    wr32(at_ + off, v);
    return self();
  }
  // Every byte of the record `v`.
  Self& fill(u8 v) {
    for (u32 i = 0; i < Size; i++) wr8(at_ + i, v);
    return self();
  }

 protected:
  explicit Record(u32 at) : at_(at) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
  u32 at_;
};

}  // namespace kit
