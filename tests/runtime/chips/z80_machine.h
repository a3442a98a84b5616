// A Z80 on 64 KB of RAM with a logged I/O space, served pin by pin the way
// the sound side serves it.
#pragma once

#include <cstring>
#include <deque>
#include <vector>

#include "runtime/chips/z80.h"

struct z80_port_access {
  u16 port;
  u8 value;
  bool write;
  bool operator==(const z80_port_access&) const = default;
};

struct z80_machine {
  z80_t cpu;
  u64 pins = 0;
  u8 mem[0x10000];
  bool int_line = false;
  u8 ack_byte = 0xFF;               // answer to an interrupt acknowledge
  int acks = 0;                     // acknowledges seen
  std::deque<u8> port_in;           // answers to port reads, 0xFF when empty
  std::vector<z80_port_access> io;  // every port access in order
  u64 ticks = 0;

  z80_machine() {
    std::memset(mem, 0, sizeof mem);
    pins = z80_init(&cpu);
  }

  void load(u16 addr, std::initializer_list<u8> bytes) {
    for (u8 b : bytes) mem[addr++] = b;
  }

  // One clock: INT as held, the tick, then the request served.
  void tick() {
    pins = int_line ? (pins | Z80_INT) : (pins & ~Z80_INT);
    pins = z80_tick(&cpu, pins);
    ticks++;
    const u16 a = z80_addr(pins);
    if (pins & Z80_MREQ) {
      if (pins & Z80_RD) pins = z80_set_data(pins, mem[a]);
      else if (pins & Z80_WR) mem[a] = z80_data(pins);
    } else if (pins & Z80_IORQ) {
      if (pins & Z80_M1) {
        acks++;
        pins = z80_set_data(pins, ack_byte);
      } else if (pins & Z80_RD) {
        u8 v = 0xFF;
        if (!port_in.empty()) {
          v = port_in.front();
          port_in.pop_front();
        }
        pins = z80_set_data(pins, v);
        io.push_back({a, v, false});
      } else if (pins & Z80_WR) {
        io.push_back({a, z80_data(pins), true});
      }
    }
  }

  // The same clocks through z80_run, every address being RAM.
  void run(u32 clocks) {
    pins = int_line ? (pins | Z80_INT) : (pins & ~Z80_INT);
    const z80_bus bus{mem, 0x10000, 0xFFFF, this, nullptr, nullptr, &bus_in, &bus_out, &bus_ack};
    pins = z80_run(&cpu, pins, clocks, bus);
    ticks += clocks;
  }
  static u8 bus_in(void* ctx, u16 port, u32) {
    auto& m = *static_cast<z80_machine*>(ctx);
    u8 v = 0xFF;
    if (!m.port_in.empty()) {
      v = m.port_in.front();
      m.port_in.pop_front();
    }
    m.io.push_back({port, v, false});
    return v;
  }
  static void bus_out(void* ctx, u16 port, u8 v, u32) {
    static_cast<z80_machine*>(ctx)->io.push_back({port, v, true});
  }
  static u8 bus_ack(void* ctx, u32) {
    auto& m = *static_cast<z80_machine*>(ctx);
    m.acks++;
    return m.ack_byte;
  }

  // Runs to the end of the current instruction; returns its clocks.
  int step() {
    int n = 0;
    do {
      tick();
      n++;
    } while (!z80_between_instructions(&cpu) && n < 1000);
    return n;
  }
};
