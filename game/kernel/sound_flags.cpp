// Coordination flags: the bytes 0xE0-0xFF in track data, each followed by a
// fixed number of parameters. They change a track's volume, transpose,
// voice, note fill, modulation and pan, steer the reading (jumps, counted
// loops, calls and returns), set song-wide values (tempo, DAC note mode,
// FM3 special mode, LFO), stop the track and hand its channel back, fill
// the DAC player's mailbox, and let a song request another sound.
//
// cfHandler is entered with D5.w = the flag byte and A4 just past it, and
// jumps through cfJumpTable (one branch per flag 0xE0-0xFE, then the 0xFF
// handler). The handlers are reached only through that table, so they are
// taken here in the table's order. Each returns to cfHandler's caller with
// A4 after its parameters, except the stop flag 0xF2, which ends the
// track's tick: it drops the return addresses into the track's Process and
// Update routines and returns to the driver tick.
#include "game/kernel/sound_driver.h"
#include "runtime/core/recomp.h"

namespace {
using namespace Sound_Track;

bool psg_track() { return rd8(A5 + Channel) & 0x80; }

// One byte to the Z80 mailbox under a bus hold of its own.
u32 mailbox_write(ORBT_CALLER, u32 z80_addr) {
  JSR(StopZ80, RA_SELF);
  wr8(Z80_RAM + z80_addr, rd8(A4++));
  release_z80_bus();
  return RTS();
}

// 0xE0 p: pan. An FM track keeps its AMS and FMS bits, takes p's pan bits
// and writes register 0xB4; a PSG track skips p.
u32 cf_e0_pan() {
  setb(D1, rd8(A4++));
  if (psg_track()) return RTS();
  setb(D1, D1 | (rd8(A5 + PanAmsFms) & 0x37));
  wr8(A5 + PanAmsFms, (u8)D1);
  setb(D0, 0xB4);
  return WriteFMMain_Z();
}

// 0xE1 p: Detune = p.
u32 cf_e1_detune() {
  wr8(A5 + Detune, rd8(A4++));
  return RTS();
}

// 0xE2 p: CommByte = p (nothing reads it).
u32 cf_e2_comm_byte() {
  wr8(A6 + Sound_Vars::CommByte, rd8(A4++));
  return RTS();
}

// 0xE3, 0xE4, 0xED, 0xFA, 0xFC p: mailbox bytes 0x1F01, 0x1F05, 0x1F04,
// 0x1F06, 0x1F03.
u32 cf_e3_mailbox_1f01(ORBT_CALLER) { return mailbox_write(SELF, 0x1F01); }
u32 cf_e4_mailbox_1f05(ORBT_CALLER) { return mailbox_write(SELF, 0x1F05); }
u32 cf_ed_mailbox_1f04(ORBT_CALLER) { return mailbox_write(SELF, 0x1F04); }
u32 cf_fa_mailbox_1f06(ORBT_CALLER) { return mailbox_write(SELF, 0x1F06); }
u32 cf_fc_mailbox_1f03(ORBT_CALLER) { return mailbox_write(SELF, 0x1F03); }

// 0xE5 p1 p2: volume change, p1 on a PSG track, p2 (with the FM levels
// written again) on the others.
u32 cf_e5_volume_by_chip() {
  if (psg_track()) {
    setb(D0, rd8(A4++));
    A4 += 1;
    wr8(A5 + Volume, (u8)ADD8(rd8(A5 + Volume), D0));
    return RTS();
  }
  A4 += 1;
  setb(D0, rd8(A4++));
  wr8(A5 + Volume, (u8)ADD8(rd8(A5 + Volume), D0));
  return RefreshFMVol();
}

// 0xE6 p: FM volume change; the levels are written again.
u32 cf_e6_fm_volume() {
  setb(D0, rd8(A4++));
  wr8(A5 + Volume, (u8)ADD8(rd8(A5 + Volume), D0));
  return RefreshFMVol();
}

// 0xE7: tie: the next note is not attacked.
u32 cf_e7_tie() {
  sound_bset(A5 + Status, NoAttack);
  return RTS();
}

// 0xE8 p: note fill p (0 = off), counting from now.
u32 cf_e8_note_fill() {
  u8 p = rd8(A4++);
  wr8(A5 + NoteFillTimeout, p);
  wr8(A5 + NoteFill, p);
  return RTS();
}

// The byte that the voice loaded into track A5 sent to the operator
// register `reg`, found through FMVoiceRegOrder; -1 when there is no such
// byte (a PSG track, no voice table, or a register the voices do not set).
int voice_byte_for_register(u8 reg) {
  if (psg_track()) return -1;
  u32 table = sound_voice_table(A5);
  if (table == 0) return -1;
  u32 record = table + FMVoiceSize * rd8(A5 + VoiceIndex);
  for (u32 i = 0; i < 20; i++)
    if (rd8(FMVoiceRegOrder + i) == reg) return rd8(record + 1 + i);
  return -1;
}

// 0xE9 p1 p2: LFO and amplitude modulation. Bits 7-4 of p1 pick the
// operators of FMAMRegs' four entries, which get the loaded voice's byte
// for that register with amplitude modulation (bit 7) on; then the LFO
// register 0x22 = p1, and the AMS/FMS bits of the pan register = p2.
u32 cf_e9_lfo(ORBT_CALLER) {
  setb(D3, rd8(A4++));
  for (u32 k = 0; k < 4; k++) {
    if (D3 & 0x80) {
      u8 reg = rd8(FMAMRegs + k);
      int source = voice_byte_for_register(reg);
      if (source >= 0) {
        setb(D0, reg);
        setb(D1, (u32)source | 0x80);
        JSR(WriteFMMain_Z, RA_SELF);
      }
    }
    setb(D3, (D3 & 0xFF) << 1);
  }
  setb(D0, 0x22);
  setb(D1, rd8(A4 - 1));
  JSR(WriteFMI_Z, RA_SELF);
  setb(D1, (rd8(A5 + PanAmsFms) & 0xC0) | rd8(A4++));
  wr8(A5 + PanAmsFms, (u8)D1);
  setb(D0, 0xB4);
  return WriteFMMain_Z();
}

// 0xEA p: song tempo p, counting from now.
u32 cf_ea_tempo() {
  u8 p = rd8(A4++);
  wr8(A6 + Sound_Vars::Tempo, p);
  wr8(A6 + Sound_Vars::TempoTimeout, p);
  return RTS();
}

// 0xEB p: the song requests sound p through the first queue byte.
u32 cf_eb_request_sound() {
  wr8(A6 + Sound_Vars::Sound_Queue, rd8(A4++));
  return RTS();
}

// 0xEC p: PSG volume change (the envelope step sends it).
u32 cf_ec_psg_volume() {
  wr8(A5 + Volume, (u8)ADD8(rd8(A5 + Volume), rd8(A4++)));
  return RTS();
}

// 0xEE p: DAC sample p, requested at once.
u32 cf_ee_dac_sample(ORBT_CALLER) {
  wr8(A6 + Sound_Vars::DACSample, rd8(A4));
  return mailbox_write(SELF, 0x1F00);
}

// 0xEF p: FM voice p. While an effect holds the channel only the number is
// kept; the voice is loaded when the channel comes back.
u32 cf_ef_voice() {
  D0 = rd8(A4++);
  wr8(A5 + VoiceIndex, (u8)D0);
  if (sound_bit(A5 + Status, ChannelTaken)) return RTS();
  A1 = sound_voice_table(A5);
  return SendFMIns();
}

// 0xF0 p1-p4: modulation on, with wait p1, speed p2, delta p3 and steps
// p4; the four bytes are read again at every attacked note.
u32 cf_f0_modulation() {
  sound_bset(A5 + ModControl, 7);
  wr32(A5 + ModDataPtr, A4);
  wr8(A5 + ModWait, rd8(A4++));
  wr8(A5 + ModSpeed, rd8(A4++));
  wr8(A5 + ModDelta, rd8(A4++));
  setb(D0, rd8(A4++) >> 1);
  wr8(A5 + ModSteps, (u8)D0);
  wr16(A5 + ModOffset, 0);
  return RTS();
}

// 0xF1 p1 p2: ModControl = p1 on a PSG track, p2 on the others.
u32 cf_f1_mod_control_by_chip() {
  if (psg_track()) {
    wr8(A5 + ModControl, rd8(A4++));
    A4 += 1;
    return RTS();
  }
  A4 += 1;
  wr8(A5 + ModControl, rd8(A4++));
  return RTS();
}

// 0xF2: stops track A5. A music or special track only falls silent; an
// effect track also gives its channel back to the track that waits for it
// (the special effect's, else the music's), which rests until its next
// note. The track's tick ends here.
u32 cf_f2_stop(ORBT_CALLER) {
  sound_bclr(A5 + Status, Playing);
  sound_bclr(A5 + Status, NoAttack);
  if (psg_track()) {
    JSR(DoPSGNoteOff, RA_SELF);
  } else if (rd8(A6 + Sound_Vars::DACTrackMarker) & 0x80) {
    JSR(MuteDAC, RA_SELF);
    A7 += 8;
    return RTS();
  } else {
    JSR(DoFMNoteOff, RA_SELF);
  }
  if (!(rd8(A6 + Sound_Vars::UpdatePhase) & 0x80)) {
    A7 += 8;
    return RTS();
  }
  wr8(A6 + Sound_Vars::EffectPriority, 0);
  D0 = rd8(A5 + Channel);
  if (!(D0 & 0x80)) {
    A3 = A5;
    bool handed = false;
    if (D0 == 4 && sound_bit(sound_special_track(1) + Status, Playing)) {
      A5 = sound_special_track(1);
      A1 = rd32(A6 + Sound_Vars::SpecialVoicePtr);
      handed = true;
    } else {
      setw(D0, (D0 - 2) * 4);
      A5 = rd32(Sound_MusicTrackByChannel + sx16(D0));
      if (sound_bit(A5 + Status, Playing)) {
        A1 = rd32(A6 + Sound_Vars::MusicVoicePtr);
        handed = true;
      }
    }
    if (handed) {
      sound_bclr(A5 + Status, ChannelTaken);
      sound_bset(A5 + Status, Resting);
      D0 = rd8(A5 + VoiceIndex);
      JSR(SendFMIns, RA_SELF);
    }
    A5 = A3;
    if (rd8(A5 + Channel) == 2 && rd8(A6 + Sound_Vars::FM3SpecialMode) == 0) {
      setb(D0, 0x27);
      setb(D1, 0x00);
      JSR(WriteFMI_Z, RA_SELF);  // FM3 back to normal mode
    }
    A7 += 8;
    return RTS();
  }
  if (sound_bit(sound_special_track(2) + Status, Playing) && (D0 == 0xE0 || D0 == 0xC0))
    A0 = sound_special_track(2);
  else
    A0 = rd32(Sound_MusicTrackByChannel + (D0 >> 3));
  sound_bclr(A0 + Status, ChannelTaken);
  sound_bset(A0 + Status, Resting);
  if (rd8(A0 + Channel) == 0xE0) sound_psg(rd8(A0 + NoiseMode));
  A7 += 8;
  return RTS();
}

// 0xF3 p: the track becomes the noise track with noise mode p, written to
// the PSG unless an effect holds the channel.
u32 cf_f3_noise() {
  wr8(A5 + Channel, 0xE0);
  setb(D0, rd8(A4++));
  wr8(A5 + NoiseMode, (u8)D0);
  if (sound_bit(A5 + Status, ChannelTaken)) return RTS();
  sound_psg((u8)D0);
  return RTS();
}

// 0xF4 p: ModControl = p.
u32 cf_f4_mod_control() {
  wr8(A5 + ModControl, rd8(A4++));
  return RTS();
}

// 0xF5 p: PSG volume envelope p.
u32 cf_f5_volume_envelope() {
  wr8(A5 + VolEnv, rd8(A4++));
  return RTS();
}

// 0xF6 hi lo: jump by the signed offset, counted from the offset's low byte.
u32 cf_f6_jump() {
  u32 high = rd8(A4++);
  setw(D0, high << 8 | rd8(A4));
  A4 += sx16(D0);
  return RTS();
}

// 0xF7 n count hi lo: loop n. A counter at 0 is loaded with count; it is
// counted down, and while it is not 0 the data jumps back by the offset.
u32 cf_f7_loop() {
  D0 = rd8(A4++);
  setb(D1, rd8(A4++));
  u32 counter = A5 + LoopCounters + D0;
  if (rd8(counter) == 0) wr8(counter, (u8)D1);
  u32 left = SUB8(rd8(counter), 1);
  wr8(counter, (u8)left);
  if (left != 0) return cf_f6_jump();
  A4 += 2;
  return RTS();
}

// 0xF8 hi lo: call: the offset's address goes on the track's return stack,
// then the data jumps as 0xF6 does.
u32 cf_f8_call() {
  D0 = (u8)(rd8(A5 + ReturnStackPointer) - 4);
  wr8(A5 + ReturnStackPointer, (u8)D0);
  wr32(A5 + D0, A4);
  return cf_f6_jump();
}

// 0xF9: return to just after the call's offset.
u32 cf_f9_return() {
  D0 = rd8(A5 + ReturnStackPointer);
  A4 = rd32(A5 + D0) + 2;
  wr8(A5 + ReturnStackPointer, (u8)(D0 + 4));
  return RTS();
}

// 0xFB p: Transpose += p.
u32 cf_fb_transpose() {
  wr8(A5 + Transpose, (u8)ADD8(rd8(A5 + Transpose), rd8(A4++)));
  return RTS();
}

// 0xFD p: DAC note mode p.
u32 cf_fd_dac_note_mode() {
  wr8(A6 + Sound_Vars::DACNoteMode, rd8(A4++));
  return RTS();
}

// 0xFE p1-p4: FM3 special mode: four per-operator frequency offsets taken
// from FM3OffsetTable; a music track also switches the mode on for the
// music. Register 0x27 = 0x40.
u32 cf_fe_fm3_special() {
  A0 = A6 + Sound_Vars::FM3EffectOffsets;
  if (rd8(A6 + Sound_Vars::UpdatePhase) == 0) {
    A0 = A6 + Sound_Vars::FM3MusicOffsets;
    wr8(A6 + Sound_Vars::FM3SpecialMode, 0x80);
  }
  A1 = FM3OffsetTable;
  D1 = 3;
  do {
    D0 = rd8(A4++) * 2;
    wr16(A0, rd16(A1 + D0));
    A0 += 2;
  } while (DBF(D1));
  setb(D0, 0x27);
  setb(D1, 0x40);
  return WriteFMI_Z();
}
}  // namespace

// cf00_PanAnim (0xFF 0x00 m ...): pan animation mode m; unless m is 0, the
// table number, position and last entry follow, then the delay, which also
// starts the counter.
static u32 cf00_PanAnim() {
  setb(D0, rd8(A4++));
  wr8(A5 + PanAnimMode, (u8)D0);
  if ((D0 & 0xFF) == 0) return RTS();
  wr8(A5 + PanAnimTable, rd8(A4++));
  wr8(A5 + PanAnimPos, rd8(A4++));
  wr8(A5 + PanAnimLast, rd8(A4++));
  u8 delay = rd8(A4++);
  wr8(A5 + PanAnimDelay, delay);
  wr8(A5 + PanAnimCounter, delay);
  return RTS();
}

// cfHandler: D5.w = flag byte 0xE0-0xFF, A4 past it; runs the flag's
// handler through cfJumpTable.
ORBT_ROUTINE(0D102E, cfHandler) {
  setw(D5, m68k_lsl(SUB16(D5, 0xE0), 2, 16));
  switch ((D5 & 0xFFFF) >> 2) {
    case 0x00: return cf_e0_pan();
    case 0x01: return cf_e1_detune();
    case 0x02: return cf_e2_comm_byte();
    case 0x03: return cf_e3_mailbox_1f01(SELF);
    case 0x04: return cf_e4_mailbox_1f05(SELF);
    case 0x05: return cf_e5_volume_by_chip();
    case 0x06: return cf_e6_fm_volume();
    case 0x07: return cf_e7_tie();
    case 0x08: return cf_e8_note_fill();
    case 0x09: return cf_e9_lfo(SELF);
    case 0x0A: return cf_ea_tempo();
    case 0x0B: return cf_eb_request_sound();
    case 0x0C: return cf_ec_psg_volume();
    case 0x0D: return cf_ed_mailbox_1f04(SELF);
    case 0x0E: return cf_ee_dac_sample(SELF);
    case 0x0F: return cf_ef_voice();
    case 0x10: return cf_f0_modulation();
    case 0x11: return cf_f1_mod_control_by_chip();
    case 0x12: return cf_f2_stop(SELF);
    case 0x13: return cf_f3_noise();
    case 0x14: return cf_f4_mod_control();
    case 0x15: return cf_f5_volume_envelope();
    case 0x16: return cf_f6_jump();
    case 0x17: return cf_f7_loop();
    case 0x18: return cf_f8_call();
    case 0x19: return cf_f9_return();
    case 0x1A: return cf_fa_mailbox_1f06(SELF);
    case 0x1B: return cf_fb_transpose();
    case 0x1C: return cf_fc_mailbox_1f03(SELF);
    case 0x1D: return cf_fd_dac_note_mode();
    case 0x1E: return cf_fe_fm3_special();
    case 0x1F: return F_0D10B4();  // the 0xFF flag
    default: return m68k_call(cfJumpTable + sx16(D5));
  }
}

// The 0xFF flag: the next byte selects a sub-flag through cfMetaJumpTable.
// Only 0x00, the pan animation, exists; any other sub-flag is taken as a
// two-byte flag that does nothing.
ORBT_ROUTINE(0D10B4, loc_D10B4) {
  D0 = rd8(A4++);
  setw(D0, D0 << 2);
  if (D0 == 0) return cf00_PanAnim();
  return RTS();
}

// cfE3_SilenceTrk: mutes the track's FM channel, then stops the track as
// flag 0xF2 does. Nothing calls it.
ORBT_ROUTINE(0D111A, cfE3_SilenceTrk) {
  JSR(SilenceFMChn, RA_SELF);
  return cf_f2_stop(SELF);
}

// cfED_FMChnWrite: two bytes from the data, register and value, written to
// the track's channel. Nothing calls it.
ORBT_ROUTINE(0D11F2, cfED_FMChnWrite) {
  setb(D0, rd8(A4++));
  setb(D1, rd8(A4++));
  return WriteFMMain_Z();
}

// cfFC_ModulatOn, cfFD_ModulatOff: modulation on or off. Nothing calls them.
ORBT_ROUTINE(0D14B4, cfFC_ModulatOn) {
  sound_bset(A5 + ModControl, 7);
  return RTS();
}

ORBT_ROUTINE(0D14D2, cfFD_ModulatOff) {
  sound_bclr(A5 + ModControl, 7);
  return RTS();
}

// A bare return that nothing calls.
ORBT_ROUTINE(0D1494, loc_D1494) { return RTS(); }
