// Register interface: reset, the four ports, status, timers, key on/off,
// DAC, and the state as bytes.
#include <cstring>

#include "runtime/chips/ym2612_internal.h"

namespace {

// Register slots within a channel come in the order OP1, OP3, OP2, OP4.
const int slot_to_op[4] = {0, 2, 1, 3};

s32 timer_a_clocks(const ym2612_state& st) { return (s32)(1024 - st.timer_a) * (s32)ym2612_clocks_per_sample; }
// Timer B's unit of 16 samples comes from a divider that runs from reset,
// so a period that starts with the timer is short by the divider's
// position; the periods after an overflow are whole.
s32 timer_b_clocks(const ym2612_state& st, bool starting) {
  s32 samples = (s32)(256 - st.timer_b) * 16;
  if (starting) samples -= (s32)(st.samples & 15);
  return samples * (s32)ym2612_clocks_per_sample;
}

void set_timer(ym2612& chip, int index, s32 clocks) {
  if (chip.intf) chip.intf->set_timer(index, clocks);
}

// The LFO's amplitude depth by AMS, as a factor over 8: 0, 1/8, 1/2, 1
// (0, 1.4, 5.9 and 11.8 dB at the peak).
void update_am(ym2612_state& st, int i) {
  static const u16 am_mul[4] = {0, 1, 4, 8};
  st.am_mul[i] = st.op[i].am_on ? am_mul[st.ch[i / 4].ams] : 0;
}

void write_mode(ym2612& chip, u8 v) {
  ym2612_state& st = chip.st;
  u8 old = st.mode;
  if (v & 0x10) st.status &= (u8)~1;
  if (v & 0x20) st.status &= (u8)~2;
  st.mode = v & 0xCF;
  if ((old ^ v) & 0xC0) ym2612_channel_refresh(st, 2);
  // A load bit going to 1 starts its timer from the full period, going to
  // 0 stops it.
  if ((old ^ v) & 1) set_timer(chip, 0, (v & 1) ? timer_a_clocks(st) : -1);
  if ((old ^ v) & 2) set_timer(chip, 1, (v & 2) ? timer_b_clocks(st, true) : -1);
}

void write_key(ym2612_state& st, u8 v) {
  u32 c = v & 7;
  if ((c & 3) == 3) return;  // no channel 4 or 8
  int ch = (int)((c & 4) ? 3 + (c & 3) : c);
  for (int n = 0; n < 4; n++) {
    ym2612_operator& op = st.op[ch * 4 + n];
    op.key_live = (u8)((op.key_live & ~ym2612_key_reg) | (((v >> (4 + n)) & 1) ? ym2612_key_reg : 0));
  }
}

void write_global(ym2612& chip, u8 reg, u8 v) {
  ym2612_state& st = chip.st;
  switch (reg) {
    case 0x22:
      // A stopped LFO is reset by the sample clock.
      st.lfo_on = (v >> 3) & 1;
      st.lfo_rate = v & 7;
      break;
    case 0x24: st.timer_a = (u16)((st.timer_a & 3) | (v << 2)); break;
    case 0x25: st.timer_a = (u16)((st.timer_a & 0x3FC) | (v & 3)); break;
    case 0x26: st.timer_b = v; break;
    case 0x27: write_mode(chip, v); break;
    case 0x28: write_key(st, v); break;
    case 0x2A: st.dac_data = v; break;
    case 0x2B:
      // Channel 6's silence is handled otherwise while the DAC stands in.
      if (st.dac_on != v >> 7) {
        st.ch_idle &= (u8)~0x20;
        st.ch[5].quiet = 0;
      }
      st.dac_on = v >> 7;
      break;
    default: break;
  }
}

void write_operator(ym2612_state& st, int ch, int n, u8 reg, u8 v) {
  int i = ch * 4 + n;
  ym2612_operator& op = st.op[i];
  switch (reg & 0xF0) {
    case 0x30:
      op.dt = (v >> 4) & 7;
      op.mul = v & 15;
      st.inc[i] = ym2612_phase_step(op, st.ch[ch].fms, st.pm_step);
      return;
    case 0x40: op.tl8 = (u16)((v & 0x7F) << 3); break;
    case 0x50:
      op.rs = v >> 6;
      op.ar = v & 0x1F;
      ym2612_op_rates(op);
      break;
    case 0x60:
      op.am_on = v >> 7;
      update_am(st, i);
      op.d1r = v & 0x1F;
      ym2612_op_rates(op);
      break;
    case 0x70:
      op.d2r = v & 0x1F;
      ym2612_op_rates(op);
      break;
    case 0x80: {
      u32 sl = v >> 4;
      op.sl = (u16)((sl == 15 ? 31 : sl) << 5);
      op.rr = v & 15;
      ym2612_op_rates(op);
      break;
    }
    case 0x90:
      // The SSG-EG check of the next sample takes the new mode up.
      op.ssg = v & 15;
      break;
    default: return;
  }
  ym2612_op_update_output(st, i);
}

void write_channel(ym2612_state& st, int port, int ch, u8 reg, u8 v) {
  ym2612_channel& c = st.ch[ch];
  switch (reg & 0xFC) {
    // A frequency's high byte only waits in the latch of its port and group
    // (the channels' 0xA4-0xA6, channel 3's special 0xAC-0xAE). A low byte
    // commits only when its port and group's latch holds a high byte
    // written since the last commit: it takes block and bits 10-8 from the
    // latch and empties it. With nothing latched the low byte is dropped
    // whole (frequency, block and rates stay as they were).
    case 0xA0: {
      u8& latch = st.fnum_latch[port][0];
      if (!(latch & 0x80)) break;
      c.fnum = (u16)(((latch & 7) << 8) | v);
      c.block = (latch >> 3) & 7;
      latch = 0;
      ym2612_channel_refresh(st, ch);
      break;
    }
    case 0xA4: st.fnum_latch[port][0] = (u8)(0x80 | (v & 0x3F)); break;
    case 0xA8: {
      u8& latch = st.fnum_latch[port][1];
      u8 high = latch;
      if (!(high & 0x80)) break;
      latch = 0;
      // Port 1 has no special frequencies; its latch only empties.
      if (port == 0) {
        int i = reg & 3;
        st.ch3_fnum[i] = (u16)(((high & 7) << 8) | v);
        st.ch3_block[i] = (high >> 3) & 7;
        ym2612_channel_refresh(st, 2);
      }
      break;
    }
    case 0xAC: st.fnum_latch[port][1] = (u8)(0x80 | (v & 0x3F)); break;
    case 0xB0:
      c.fb = (v >> 3) & 7;
      c.alg = v & 7;
      break;
    case 0xB4:
      c.pan = v & 0xC0;
      c.ams = (v >> 4) & 3;
      c.fms = v & 7;
      for (int n = 0; n < 4; n++) update_am(st, ch * 4 + n);
      ym2612_channel_refresh(st, ch);
      break;
    default: break;
  }
}

void write_reg(ym2612& chip, int port, u8 reg, u8 v) {
  ym2612_state& st = chip.st;
  // Every write but those to the DAC and the test register makes the chip
  // take its keys again before the next sample.
  if (port != 0 || reg < 0x2A || reg > 0x2C) st.keys_dirty = 1;
  if (reg < 0x30) {
    if (port == 0) write_global(chip, reg, v);
    return;
  }
  int c = reg & 3;
  if (c == 3) return;
  int ch = port * 3 + c;
  if (reg < 0xA0)
    write_operator(st, ch, slot_to_op[(reg >> 2) & 3], reg, v);
  else if (reg < 0xB8)
    write_channel(st, port, ch, reg, v);
}

}  // namespace

void ym2612_reset(ym2612& chip) {
  ym2612_state& st = chip.st;
  std::memset(&st, 0, sizeof st);
  for (int i = 0; i < 24; i++) {
    ym2612_operator& op = st.op[i];
    op.level = 0x3FF;
    op.state = ym2612_eg_release;
    ym2612_op_rates(op);
    ym2612_op_update_output(st, i);
  }
  for (int ch = 0; ch < 6; ch++) {
    st.ch[ch].pan = 0xC0;
    ym2612_channel_refresh(st, ch);
  }
  set_timer(chip, 0, -1);
  set_timer(chip, 1, -1);
}

void ym2612_write(ym2612& chip, u32 offset, u8 value) {
  int port = (offset >> 1) & 1;
  if ((offset & 1) == 0)
    chip.st.addr[port] = value;
  else
    write_reg(chip, port, chip.st.addr[port], value);
}

u8 ym2612_read_status(const ym2612& chip) { return chip.st.status & 3; }

void ym2612_timer_expired(ym2612& chip, int index) {
  ym2612_state& st = chip.st;
  if (index == 0) {
    if (!(st.mode & 1)) return;
    if (st.mode & 4) st.status |= 1;
    // CSM: every overflow of timer A keys all of channel 3's operators.
    // The envelopes take the key-on at the next sample, and the key is
    // let go the time after that the chip takes its keys.
    if ((st.mode & 0xC0) == 0x80) {
      for (int i = 8; i < 12; i++) st.op[i].key_live |= ym2612_key_csm;
      st.keys_dirty = 1;
    }
    set_timer(chip, 0, timer_a_clocks(st));
  } else {
    if (!(st.mode & 2)) return;
    if (st.mode & 8) st.status |= 2;
    set_timer(chip, 1, timer_b_clocks(st, false));
  }
}

u32 ym2612_save(const ym2612& chip, u8* buf) {
  if (buf) std::memcpy(buf, &chip.st, sizeof chip.st);
  return (u32)sizeof chip.st;
}

bool ym2612_load(ym2612& chip, const u8* buf, u32 size) {
  if (size != sizeof chip.st) return false;
  std::memcpy(&chip.st, buf, sizeof chip.st);
  return true;
}
