// The end of the last battle, an object of bank 2072 (owner + 0x3C: the
// last boss). Its first frame silences the sound, puts new art into the
// owner's tiles and stops the palette objects; then, eight frames a step,
// palette line 0 turns red and line 1 black while the screen shakes, line
// 1's colours turn bright red one by one while bursts appear, the whole
// palette goes white, and after 200 frames the picture fades to black and
// the game leaves the battle for a field map. The object never ends
// itself: the battle ends around it.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"
#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/body_attack_steps.h"

namespace {

constexpr u32 kStep = BattleObj_ListFrame;     // b, steps of the state
constexpr u32 kFrames = BattleObj_FrameTimer;  // b, frames (the low three bits: a step every 8th)
constexpr u32 kBurstX = BattleObj_AnimFrame;   // w, the last burst's X base
constexpr u32 kShake = BattleObj_Countdown;    // b, the shake's frame toggle

// Counts the frame (+ 0x11 kept within 0-7): true on every eighth frame.
bool eighth_frame() {
  wr8(A4 + kFrames, (u8)((rd8(A4 + kFrames) + 1) & 7));
  return rd8(A4 + kFrames) == 0;
}

void advance_state() { wr16(A4 + BattleObj_State, (u16)(rd16(A4 + BattleObj_State) + 2)); }

// The screen shake that ends states 0 and 2: scrolling per 8-line strip,
// and every other frame the upper 120 lines of plane A and the next 72 of
// plane B moved by a random 1 or 2 pixels either way, sent to the VDP's
// scroll table at the next vertical interrupt.
u32 shake(ORBT_CALLER) {
  wr16(A6, 0x8B02);
  wr8(A4 + kShake, (u8)((rd8(A4 + kShake) + 1) & 1));
  if (rd8(A4 + kShake) == 1) return RTS();
  JSR(UpdateRNGSeed2, RA_SELF);
  u16 v = (u16)(1 + (D0 & 1));
  if (!(D0 & 0x80)) v = (u16)-v;
  A0 = FinalDefeat_ShakeBuf;
  for (u32 line = 0; line < 120; line++, A0 += 4) wr32(A0, (u32)v << 16);
  for (u32 line = 0; line < 72; line++, A0 += 4) wr32(A0, v);
  wr16(PlaneA_ScrollX, (u16)-v);
  D0 = 0x7FFF8000;  // the source, from its sign-extended address halved
  D1 = Battle_HScrollVram;
  D2 = 0x0180;
  return QueueDMACommands();
}

// A burst (type 2236) from slot 40 at a random place: its X base one of
// the four of the table, never the last one's again.
#define NEW_BURST()                                                               \
  do {                                                                            \
    NEW_CHILD(40, ObjType_DefeatBurst); /* placed as the object */                \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) - 0x0440));         \
    do {                                                                          \
      JSR(UpdateRNGSeed2, RA_SELF);                                               \
      setw(D1, rd16(FinalDefeat_BurstXTbl + 2 * (D0 & 3)));                       \
    } while ((u16)D1 == rd16(A4 + kBurstX));                                      \
    wr16(A4 + kBurstX, (u16)D1);                                                  \
    JSR(UpdateRNGSeed2, RA_SELF);                                                 \
    wr16(A1 + BattleObj_X, (u16)(D1 + (D0 & 0x3F)));                              \
  } while (0)

}  // namespace

// The object's first frame sets it up; every frame then runs the state its
// state word names in the cartridge's table.
ORBT_ROUTINE(02DAC6, sub_2DAC6) {
  if (first_run()) {
    wr8(Sound_Queue, 0xFE);  // every sound stops
    JSR(F_02DA62, RA_SELF);  // list stepper reset
    JSR(F_02DA3C, RA_SELF);  // placed on the owner
    REPEAT_SOUND_2280(BattleObj_Slot32, 0xDD, 4);
    wr16(Palette_Line2 + 2 * 10, 0x0CAE);
    wr16(Palette_Line2 + 2 * 11, 0x0A6E);
    wr16(Palette_Line2 + 2 * 12, 0x062E);
    bset_byte(A4 + BattleObj_Flags, 1);
    wr16(A4 + BattleObj_State, 0);
    wr8(A4 + BattleObj_Progress, 0);
    wr8(A4 + kShake, 0xFF);
    wr8(A4 + kFrames, 0xFF);
    JSR(F_02DB4C, RA_SELF);  // the owner's new art
    for (A1 = BattleObj_Slot7; A1 <= BattleObj_LastSlot; A1 += BattleObj_Size) {
      if (rd16(A1 + BattleObj_Type) == (BattleObj_Initialised | ObjType_FinalBossPart)) {
        wr16(A1 + BattleObj_Type, 0);
        break;
      }
    }
    JSR(F_02DB68, RA_SELF);  // the palette objects stop
  }
  setw(D0, rd16(A4 + BattleObj_State));
  setw(D0, rd16(FinalDefeat_StateTbl + sx16(D0)));
  return m68k_call(FinalDefeat_StateTbl + sx16(D0));
}

// Art cue 226 into the owner's second art block.
ORBT_ROUTINE(02DB4C, sub_2DB4C) {
  PUSH32(A4);
  A4 = rd32(A4 + BattleObj_Owner);
  D0 = 0x00E2;
  setw(D1, rd16(A4 + Fighter_KindVram));
  JSR(LoadPLC1, RA_SELF);
  A4 = POP32();
  return RTS();
}

// Every palette object stops.
ORBT_ROUTINE(02DB68, sub_2DB68) {
  A0 = Battle_PaletteObjSlots;
  setw(D7, PaletteObj_Count - 1);
  do {
    wr16(A0 + PaletteObj_Routine, 0);
    A0 += PaletteObj_Size;
  } while (DBF(D7));
  return RTS();
}

// State 0: seven steps, eight frames apart, of line 0's red up and its
// green and blue down, and line 1 darker; the screen shakes.
ORBT_ROUTINE(02DB7C, sub_2DB7C) {
  if (eighth_frame()) {
    wr8(A4 + kStep, (u8)(rd8(A4 + kStep) + 1));
    if (rd8(A4 + kStep) == 7) {
      advance_state();
      wr8(A4 + kFrames, 0xFF);
      wr8(A4 + kStep, 0);
      wr16(A4 + kBurstX, 0x0180);
    }
    D0 = 0;
    JSR(F_27E19C, RA_SELF);  // line 0's red up
    JSR(F_27E244, RA_SELF);  // its blue down
    JSR(F_27E240, RA_SELF);  // its green down
    D0 = 0x20;
    JSR(F_27E238, RA_SELF);  // line 1 darker
  }
  return shake(SELF);
}

// State 2: every eighth frame a burst (while the first twelve colours
// turn) and the colour of line 1 in turn one step redder; when the
// thirteenth reaches bright red the companion ends, sound 0xED, and the
// screen scrolls whole again. The screen shakes until then.
ORBT_ROUTINE(02DBC6, sub_2DBC6) {
  if (eighth_frame()) {
    if ((s8)rd8(A4 + kStep) <= 11) NEW_BURST();
    setw(D0, rd8(A4 + kStep));
    setw(D0, rd8(FinalDefeat_RedOrder + (D0 & 0xFFFF)));
    A0 = Palette_Buf + 0x20 + 2 * (D0 & 0xFFFF);
    wr16(A0, (u16)(rd16(A0) + 2));
    if (rd16(A0) == 0x000E) {
      wr8(A4 + kStep, (u8)(rd8(A4 + kStep) + 1));
      if (rd8(A4 + kStep) == FinalDefeat_RedColours) {
        END_REPEAT_SOUND_2280();  // the companion
        wr8(Sound_Queue, 0xED);
        advance_state();
        wr8(A4 + kFrames, 0xFF);
        wr8(A4 + kStep, 0xFF);
        wr16(A6, 0x8B00);
        wr16(PlaneA_ScrollX, 0);
        wr16(PlaneB_ScrollX, 0);
        return RTS();
      }
    }
  }
  return shake(SELF);
}

// State 4: seven steps, eight frames apart, of all four palette lines
// towards white.
ORBT_ROUTINE(02DC98, sub_2DC98) {
  if (!eighth_frame()) return RTS();
  wr8(A4 + kStep, (u8)(rd8(A4 + kStep) + 1));
  if (rd8(A4 + kStep) == 6) {
    advance_state();
    wr8(A4 + kFrames, 0);
  }
  for (u32 line = 0; line < 4; line++) {
    D0 = 0x20 * line;
    JSR(F_025A80, RA_SELF);  // the line brighter
  }
  return RTS();
}

// State 6: 200 frames, then the fade to black (which waits its own
// frames) and the game to the field map's loading.
ORBT_ROUTINE(02DCDA, sub_2DCDA) {
  if (rd8(A4 + kFrames) != 200) {
    wr8(A4 + kFrames, (u8)(rd8(A4 + kFrames) + 1));
    return RTS();
  }
  wr8(Battle_FadeStepFrames, 1);
  JSR(F_025B64, RA_SELF);  // fade to black
  wr16(Game_Mode, 0x0008);
  return ClearSpriteTableBuf();
}
