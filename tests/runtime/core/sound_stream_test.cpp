// The sound side's output over a long scripted song: a Z80 sample player
// (DAC samples from its own RAM and from the cartridge through the bank
// window, a wait on the YM2612's timer, HALT, a spin with interrupts off,
// its interrupt handler every frame), FM notes keyed on and off with long
// silences between, PSG notes and noise from the 68000, bus requests
// around every request the 68000 hands over, the bus held for whole
// frames, and a Z80 reset. Every frame's samples and the Z80's RAM (whose
// stack holds where each interrupt found the Z80) are hashed; the hashes
// at fixed frames were taken from the clock-by-clock sound side, so any
// change in what is heard or in the Z80's timing shows here.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/m68k.h"
#include "runtime/core/sound.h"
#include "tests/kit/cart.h"

namespace {

// ---- a small Z80 assembler: bytes, labels, and jumps to labels ---------------------
class Z80Asm {
 public:
  Z80Asm& db(std::initializer_list<u8> bytes) {
    for (u8 b : bytes) code_.push_back(b);
    return *this;
  }
  Z80Asm& org(u16 at) {
    code_.resize(at, 0x00);
    return *this;
  }
  Z80Asm& label(const std::string& name) {
    labels_[name] = (u16)code_.size();
    return *this;
  }
  // An opcode followed by the relative offset to a label (JR, JR cc, DJNZ).
  Z80Asm& rel(u8 op, const std::string& name) {
    code_.push_back(op);
    rel_.push_back({code_.size(), name});
    code_.push_back(0);
    return *this;
  }
  // An opcode followed by a label's address (JP, CALL).
  Z80Asm& abs(u8 op, const std::string& name) {
    code_.push_back(op);
    abs_.push_back({code_.size(), name});
    code_.push_back(0);
    code_.push_back(0);
    return *this;
  }
  std::vector<u8> finish() const {
    std::vector<u8> out = code_;
    for (auto& [at, name] : rel_) {
      int d = (int)labels_.at(name) - (int)(at + 1);
      EXPECT_TRUE(d >= -128 && d <= 127) << name;
      out[at] = (u8)d;
    }
    for (auto& [at, name] : abs_) {
      out[at] = (u8)labels_.at(name);
      out[at + 1] = (u8)(labels_.at(name) >> 8);
    }
    return out;
  }

 private:
  std::vector<u8> code_;
  std::map<std::string, u16> labels_;
  std::vector<std::pair<size_t, std::string>> rel_, abs_;
};

// Requests the 68000 leaves at Z80 RAM 0x1F00 (cleared by the Z80 when done),
// with a delay byte at 0x1F01 and a bank at 0x1F02.
enum Request : u8 { kPlayRam = 1, kPlayRom = 2, kWaitTimer = 3, kHalt = 4, kSpin = 5 };

constexpr u16 kRequest = 0x1F00, kDelay = 0x1F01, kBank = 0x1F02;
constexpr u16 kInterrupts = 0x1F10, kDone = 0x1F11;
constexpr u32 kRomSample = 0x040000;  // bank 8

std::vector<u8> sample_player() {
  Z80Asm a;
  auto ld_a_nn = [&](u16 nn) { a.db({0x3A, (u8)nn, (u8)(nn >> 8)}); };
  auto ld_nn_a = [&](u16 nn) { a.db({0x32, (u8)nn, (u8)(nn >> 8)}); };
  auto ym = [&](u8 reg, u8 val) {  // ld a,reg; ld (4000h),a; ld a,val; ld (4001h),a
    a.db({0x3E, reg});
    ld_nn_a(0x4000);
    a.db({0x3E, val});
    ld_nn_a(0x4001);
  };
  a.db({0xF3, 0x31, 0xF0, 0x1F, 0xED, 0x56}).abs(0xC3, "start");  // di; ld sp; im 1; jp
  // Interrupt: count it.
  a.org(0x38).db({0xF5, 0xE5, 0x21, (u8)kInterrupts, (u8)(kInterrupts >> 8), 0x34, 0xE1, 0xF1,
                  0xFB, 0xED, 0x4D});  // push af; push hl; ld hl; inc (hl); pop; pop; ei; reti
  a.label("start").db({0xFB});         // ei
  a.label("main");
  ld_a_nn(kRequest);
  a.db({0xB7}).rel(0x28, "main");  // or a; jr z,main
  a.db({0xFE, kPlayRam}).abs(0xCA, "play_ram");
  a.db({0xFE, kPlayRom}).abs(0xCA, "play_rom");
  a.db({0xFE, kWaitTimer}).abs(0xCA, "wait_timer");
  a.db({0xFE, kHalt}).abs(0xCA, "halt");
  a.db({0xFE, kSpin}).abs(0xCA, "spin");
  a.abs(0xC3, "done");

  // 1 KB from Z80 RAM 0x1000 into the DAC, a delay loop between samples.
  a.label("play_ram");
  ym(0x2B, 0x80);
  a.db({0x21, 0x00, 0x10, 0x01, 0x00, 0x04});  // ld hl,1000h; ld bc,0400h
  a.db({0x3E, 0x2A});
  ld_nn_a(0x4000);
  a.label("pr_loop").db({0x7E});  // ld a,(hl)
  ld_nn_a(0x4001);
  a.db({0x23});  // inc hl
  ld_a_nn(kDelay);
  a.db({0x5F}).label("pr_delay").db({0x1D}).rel(0x20, "pr_delay");  // ld e,a; dec e; jr nz
  a.db({0x0B, 0x78, 0xB1}).rel(0x20, "pr_loop");                     // dec bc; ld a,b; or c
  a.abs(0xC3, "done");

  // 512 bytes from the cartridge through the bank window, every 64th byte
  // also to the PSG's tone 2 period.
  a.label("play_rom");
  ld_a_nn(kBank);
  a.db({0x06, 0x09}).label("bank_loop");  // ld b,9
  ld_nn_a(0x6000);
  a.db({0x0F}).rel(0x10, "bank_loop");  // rrca; djnz
  ym(0x2B, 0x80);
  a.db({0x21, 0x00, 0x80, 0x01, 0x00, 0x02});  // ld hl,8000h; ld bc,0200h
  a.db({0x3E, 0x2A});
  ld_nn_a(0x4000);
  a.label("ro_loop").db({0x7E});
  ld_nn_a(0x4001);
  a.db({0x7D, 0xE6, 0x3F}).rel(0x20, "ro_wait");  // ld a,l; and 3Fh; jr nz
  a.db({0x7E, 0xE6, 0x3F});                       // ld a,(hl); and 3Fh
  ld_nn_a(0x7F11);
  a.label("ro_wait").db({0x23, 0x1E, 0x06}).label("ro_delay").db({0x1D}).rel(0x20, "ro_delay");
  a.db({0x0B, 0x78, 0xB1}).rel(0x20, "ro_loop");
  a.abs(0xC3, "done");

  // Timer A forty times: restart it, wait for its flag, step the PSG's
  // tone 0 volume.
  a.label("wait_timer");
  ym(0x24, 0xF0);
  ym(0x25, 0x01);
  a.db({0x06, 0x28}).label("wt_loop");  // ld b,40
  ym(0x27, 0x15);
  a.label("wt_wait");
  ld_a_nn(0x4000);
  a.db({0xE6, 0x01}).rel(0x28, "wt_wait");       // and 1; jr z
  a.db({0x78, 0xE6, 0x0F, 0xF6, 0x90});          // ld a,b; and 0Fh; or 90h
  ld_nn_a(0x7F11);
  a.rel(0x10, "wt_loop");
  ym(0x27, 0x00);
  a.abs(0xC3, "done");

  a.label("halt").db({0x76}).abs(0xC3, "done");
  a.label("spin").db({0xF3}).label("spin_loop").rel(0x18, "spin_loop");  // di; jr $

  a.label("done");
  ym(0x2B, 0x00);  // DAC off: channel 6 is FM again
  a.db({0xAF});    // xor a
  ld_nn_a(kRequest);
  a.db({0x21, (u8)kDone, (u8)(kDone >> 8), 0x34}).abs(0xC3, "main");  // ld hl; inc (hl)
  return a.finish();
}

// ---- the 68000's side -----------------------------------------------------------------
void ym(int port, u8 r, u8 v) {
  wr8(0xA04000 + 2 * (u32)port, r);
  wr8(0xA04001 + 2 * (u32)port, v);
}

void fm_patch() {
  ym(0, 0x22, 0x00);
  for (int ch = 0; ch < 6; ch++) {
    int port = ch / 3, c = ch % 3;
    for (int s = 0; s < 4; s++) {
      u8 off = (u8)(s * 4 + c);
      ym(port, 0x30 + off, (u8)((s + 1) * 0x11 + ch));
      ym(port, 0x40 + off, (u8)(s == 3 ? 0x02 : 0x18 + 4 * ch));
      ym(port, 0x50 + off, (u8)(0x1A + s));
      ym(port, 0x60 + off, (u8)(0x04 + ch));
      ym(port, 0x70 + off, 0x03);
      ym(port, 0x80 + off, (u8)(0x24 + 0x11 * (ch % 3)));
      ym(port, 0x90 + off, 0x00);
    }
    ym(port, 0xB0 + c, (u8)(ch == 2 ? 0x3C : 0x20 | ch));
    ym(port, 0xB4 + c, (u8)(ch % 3 == 0 ? 0xC0 : ch % 3 == 1 ? 0x80 : 0x47));
  }
}

void fm_note(int ch, int note, bool on) {
  int port = ch / 3, c = ch % 3;
  u8 key = (u8)(ch / 3 * 4 + c);
  if (on) {
    u16 fnum = (u16)(0x280 + 37 * (note % 12));
    u8 block = (u8)(2 + (note / 12) % 5);
    ym(port, 0xA4 + c, (u8)(block << 3 | fnum >> 8));
    ym(port, 0xA0 + c, (u8)fnum);
  }
  ym(0, 0x28, (u8)((on ? 0xF0 : 0x00) | key));
}

// Hands a request to the Z80 the way a driver does: bus requested around
// the writes, released after (which runs the Z80 a little at once).
void request(u8 what, u8 delay, u8 bank) {
  wr16(0xA11100, 0x100);
  wr8(0xA00000 + kDelay, delay);
  wr8(0xA00000 + kBank, bank);
  wr8(0xA00000 + kRequest, what);
  wr16(0xA11100, 0);
}

// The 68000's work before frame f's sound is finished.
void script(int f) {
  // FM: a note every 8 frames on channels 1-6 in turn, held 20 frames;
  // frames 400-699 and 1,300-1,499 are silent once the notes have died.
  bool fm_quiet = (f >= 400 && f < 700) || f >= 1300;
  if (f % 8 == 0 && !fm_quiet) fm_note((f / 8) % 6, (f * 7 / 8) % 48, true);
  if (f % 8 == 4 && f >= 20) fm_note(((f - 20) / 8) % 6, 0, false);
  if (f == 400 || f == 1300)
    for (int ch = 0; ch < 6; ch++) fm_note(ch, 0, false);
  if (f == 900) ym(0, 0x22, 0x0B);  // LFO on for the rest
  // PSG from the 68000: tone 1 notes with a decaying volume, noise bursts.
  if (f % 16 == 0) {
    u16 period = (u16)(0x40 + (f * 13) % 0x300);
    sound_psg_write((u8)(0xA0 | (period & 0xF)));
    sound_psg_write((u8)(period >> 4));
  }
  if (f < 1200) sound_psg_write((u8)(0xB0 | ((f % 16) / 2)));
  if (f % 50 == 10) sound_psg_write(f % 100 < 50 ? 0xE4 : 0xE1);
  sound_psg_write((u8)(0xF0 | (f % 50 < 6 ? f % 50 * 2 : 15)));
  if (f == 1200) sound_psg_write(0xBF);

  // The Z80's requests: one every 40 frames, in turn.
  static const u8 order[] = {kPlayRam, kPlayRom, kWaitTimer, kHalt, kPlayRom, kPlayRam};
  if (f % 40 == 5 && f < 1000) request(order[(f / 40) % 6], (u8)(3 + f % 7), 8);
  if (f == 1005) request(kSpin, 0, 0);
  if (f == 1100) {  // out of the spin by a reset; its RAM stays
    wr16(0xA11200, 0);
    wr8(0xA00000 + kRequest, 0);
    wr16(0xA11200, 0x100);
  }
  if (f % 40 == 25 && f > 1100) request(f % 80 < 40 ? kPlayRom : kPlayRam, 5, 8);
  // The bus held through frames 600-602 and 1,150.
  if (f == 600 || f == 1150) wr16(0xA11100, 0x100);
  if (f == 603 || f == 1151) wr16(0xA11100, 0);
}

struct Hash {
  u64 h = 0xCBF29CE484222325ull;
  void add(const void* p, size_t n) {
    const u8* b = static_cast<const u8*>(p);
    for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 0x100000001B3ull;
  }
};

TEST(SoundStream, LongScriptedSongSoundsTheSame) {
  kit::FakeCart cart;
  // A square wave with a little hash in the cartridge, a decaying one in
  // Z80 RAM.
  for (u32 i = 0; i < 0x8000; i++)
    cart.bytes()[kRomSample + i] = (u8)((i / 24) % 2 ? 228 : 28) + (u8)((i * 7) % 19);
  cart.attach();

  std::vector<u8> prog = sample_player();
  for (size_t i = 0; i < prog.size(); i++) wr8(0xA00000 + (u32)i, prog[i]);
  for (u32 i = 0; i < 0x400; i++) {
    int level = (i % 40) < 20 ? 90 : -90;
    wr8(0xA01000 + i, (u8)(128 + level * (int)(0x400 - i) / 0x400));
  }
  fm_patch();
  wr16(0xA11200, 0x100);  // the Z80 starts

  // Checkpoints: the hash of everything up to these frames.
  const std::map<int, u64> expected = {
      {100, 0x1F5F17D10EF59733ull},
      {400, 0x4AC6F694985B09BAull},
      {700, 0x196EA5117F74CA30ull},
      {1000, 0x003F20EF1AED9E85ull},
      {1200, 0xA5EA970ECEAE98DBull},
      {1500, 0xD511C1D0647B3B2Cull},
  };
  Hash h;
  int samples = 0;
  for (int f = 1; f <= 1500; f++) {
    script(f);
    const float* s;
    int n = sound_end_frame(&s);
    samples += n;
    h.add(&n, sizeof n);
    h.add(s, sizeof(float) * 2 * (size_t)n);
    h.add(sound_z80_ram(), 8192);
    if (expected.count(f)) {
      EXPECT_EQ(h.h, expected.at(f)) << "first differing checkpoint: frame " << f;
    }
  }
  EXPECT_EQ(samples, 1333391);
  // The song did what it says: the Z80 took its interrupts and ran its
  // requests.
  const u8* z = sound_z80_ram();
  EXPECT_GT(z[kDone], 20);
  EXPECT_NE(z[kInterrupts], 0);
}

}  // namespace
