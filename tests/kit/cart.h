// A fake cartridge image holding just the bytes a test's routines read.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/types.h"

namespace kit {

class FakeCart {
 public:
  // The real cartridge is 3 MiB; tests rarely need less address space.
  explicit FakeCart(u32 size = 0x300000) : bytes_(size, 0) {}
  FakeCart(const FakeCart&) = default;
  FakeCart(FakeCart&&) = default;
  // No assignment: it would free the bytes of an image still on the bus.
  FakeCart& operator=(const FakeCart&) = delete;
  FakeCart& operator=(FakeCart&&) = delete;
  // An image on the bus is taken off it when it goes, so that no later
  // read (of this test or the next) lands in freed memory. Work RAM and
  // the chips are left as they are.
  ~FakeCart() {
    if (m68k_rom != nullptr && m68k_rom == bytes_.data()) {
      m68k_rom = nullptr;
      m68k_rom_size = 0;
      m68k_rom_fast = 0;
    }
  }

  FakeCart& b(u32 addr, std::initializer_list<u8> v) {
    for (u8 x : v) bytes_.at(addr++) = x;
    return *this;
  }
  FakeCart& w(u32 addr, u16 v) {
    bytes_.at(addr) = (u8)(v >> 8);
    bytes_.at(addr + 1) = (u8)v;
    return *this;
  }
  FakeCart& l(u32 addr, u32 v) {
    w(addr, (u16)(v >> 16));
    return w(addr + 2, (u16)v);
  }
  FakeCart& words(u32 addr, std::initializer_list<u16> v) {
    for (u16 x : v) w(addr, x), addr += 2;
    return *this;
  }
  FakeCart& longs(u32 addr, std::initializer_list<u32> v) {
    for (u32 x : v) l(addr, x), addr += 4;
    return *this;
  }
  FakeCart& text(u32 addr, const std::string& s) {
    std::memcpy(&bytes_.at(addr), s.data(), s.size());
    return *this;
  }
  FakeCart& data(u32 addr, const std::vector<u8>& v) {
    for (u8 x : v) bytes_.at(addr++) = x;
    return *this;
  }
  // Exception vector n (0 = initial stack pointer, 1 = reset, 32 + n = TRAP #n).
  FakeCart& vector(u32 n, u32 target) { return l(n * 4, target); }

  // Makes this image the cartridge on the bus. Like a power-on this clears
  // work RAM and resets the VDP and the sound side; the registers are left.
  void attach() { bus_init(bytes_.data(), (u32)bytes_.size()); }

  std::vector<u8>& bytes() { return bytes_; }

 private:
  std::vector<u8> bytes_;
};

}  // namespace kit
