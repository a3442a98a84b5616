// The band shake that attacks of several ranges run: screen lines 120-167
// of plane A shaken by per-line horizontal scroll, a wave of 16 scroll
// words stepped one phase a frame through Battle_BandShakePhase.
#pragma once

#include "game/battle_objects/battle_objects.h"

// VDP register commands: horizontal scroll by line (register 11), and the
// auto-increment at 4 (one word per line's long in the scroll table) and
// back at 2.
inline constexpr u16 VdpCmd_ScrollByLine = 0x8B03;
inline constexpr u16 VdpCmd_Increment4 = 0x8F04;
inline constexpr u16 VdpCmd_Increment2 = 0x8F02;

// At the object's first shake (progress bit `bit` of + 4 set now): the
// shared phase at 0 and line scrolling on (A6 = the VDP control port). The
// shake leaves it on.
#define BAND_SHAKE_START(bit)                                   \
  do {                                                          \
    if (!bset_byte(A4 + BattleObj_Progress, (bit))) {           \
      wr8(Battle_BandShakePhase, 0);                            \
      wr16(A6, VdpCmd_ScrollByLine);                            \
    }                                                           \
  } while (0)

// One frame of the shake, A5/A6 = the VDP ports: the plane A scroll words
// of lines 120-167 written with the auto-increment at 4, the even lines
// the word of `wave` (16 words) for the phase, the odd ones the word half
// a wave on; the phase one on (modulo 16), the auto-increment back at 2.
// D0, D1 and D6 changed.
#define BAND_SHAKE_FRAME(wave)                                  \
  do {                                                          \
    wr16(A6, VdpCmd_Increment4);                                \
    setw(D0, Battle_WaveScrollVram);                            \
    JSR(LoadVRAMAddress, RA_SELF);                              \
    D0 = 0;                                                     \
    setb(D0, rd8(Battle_BandShakePhase));                       \
    setw(D0, D0 + D0);                                          \
    D1 = D0;                                                    \
    setw(D1, D1 - 16); /* half a wave on, modulo 32 bytes */    \
    if ((s16)D1 < 0) setw(D1, D1 + 32);                         \
    setw(D6, Battle_WaveLines / 2 - 1);                         \
    do {                                                        \
      wr16(A5, rd16((wave) + (u16)D0));                         \
      wr16(A5, rd16((wave) + (u16)D1));                         \
    } while (DBF(D6));                                          \
    wr8(Battle_BandShakePhase, (u8)((rd8(Battle_BandShakePhase) + 1) & 15)); \
    wr16(A6, VdpCmd_Increment2);                                \
  } while (0)
