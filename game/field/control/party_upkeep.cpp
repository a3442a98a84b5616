// The party's state as it walks: poison every fourth completed step (with
// a one-frame red flash), members going down with a message, paralysis
// wearing off, the regeneration of characters 6 and 7, and the game over
// when every member is down. In a vehicle only the engine sound is kept up.
#include "game/field/field.h"
#include "game/kernel/startup.h"

namespace {

inline constexpr u8 kStatusPoisoned = 1u << CharStatus_Poisoned;
inline constexpr u8 kStatusParalysed = 1u << CharStatus_Paralysed;
inline constexpr u8 kStatusDown = 1u << CharStatus_Down;
inline constexpr u16 kFlashRed = 0x000E;
inline constexpr u16 kMessageAttr = 0xC000;  // priority, palette line 2
inline constexpr u32 kMessageWindow = 1;
inline constexpr u32 kPaletteWords = 64;

// The two regenerating characters' records.
inline constexpr u32 kRegenA = CharStats + 6 * CharStats_Size;
inline constexpr u32 kRegenB = CharStats + 7 * CharStats_Size;

}  // namespace

// Window 1 of the current group opened and the script at A0 printed one
// cell inside its top-left corner, letter by letter; then frames pass
// (each sending plane A) until B, C or A is pressed, and the window closes
// at double speed with the map chunks unpacked again over its backup. D3
// (the window a new-page code restarts) goes to the printer as it came.
#define FIELD_MESSAGE_WINDOW(script)                                 \
  do {                                                               \
    setw(D0, kMessageWindow);                                        \
    JSR(Window_Create, RA_SELF);                                     \
    A0 = rd32(Window_GroupBase) + 8 * kMessageWindow;                \
    setw(D0, rd8(A0 + 2) + 1);                                       \
    setw(D1, rd8(A0 + 3) + 1);                                       \
    A0 = (script);                                                   \
    setw(D2, kMessageAttr);                                          \
    D4 = 0;                                                          \
    JSR(LoadWindowTiles, RA_SELF);                                   \
    do {                                                             \
      JSR(DMAPlane_A_VInt, RA_SELF);                                 \
    } while ((rd8(Joypad_Pressed) & 0x70) == 0);                     \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);                  \
    JSR(Window_Destroy, RA_SELF);                                    \
    A0 = rd32(MapSection_ChunkList);                                 \
    JSR(Map_LoadChunks, RA_SELF);                                    \
  } while (0)

// Called while the leader stands. A completed step (bit 1 of
// Field_StepFlags) advances Field_StepPhase (modulo 4) and Field_StepCount
// and runs the member effects; then, when as many members are down as the
// party has, the game is over (it never returns). Otherwise, when poison
// hurt a member who is still up, the palette turns red for this frame.
// Standing on tile type 1 suspends it all, the owed step included.
// D7 counts the hurt members, D6 the down ones, A1 walks Party_Members,
// A2 is the member's record; D5 and A0 are work registers.
ORBT_ROUTINE(0578CC, ChkCharStatsUpdate) {
  if (rd8(Field_CollisionBytes) == 1) return RTS();
  D7 = 0;
  D6 = 0;
  const u8 flags = rd8(Field_StepFlags);
  if (flags & (1u << StepFlag_Status)) {
    wr8(Field_StepFlags, flags & ~(1u << StepFlag_Status));
    wr8(Field_StepPhase, (rd8(Field_StepPhase) + 1) & 3);
    wr8(Field_StepCount, rd8(Field_StepCount) + 1);
    A1 = Party_Members;
    for (u32 place = 0; place < Party_Places; place++) {
      D5 = sx8(rd8(A1));
      A1 += 1;
      if (D5 & 0x80) break;
      A2 = CharStats + (D5 & 0xFF) * CharStats_Size;

      // Poison: 1 HP, never below 0. A member left at 0 HP goes down,
      // also one that was poisoned at 0 HP already.
      if (rd8(Field_PoisonActive) != 0 && (rd8(A2 + CharStat_Status) & kStatusPoisoned) &&
          rd8(Field_StepPhase) == 0) {
        D7 += 1;
        u16 hp = rd16(A2 + CharStat_HP);
        if (hp != 0) hp -= 1;
        wr16(A2 + CharStat_HP, hp);
        if (hp == 0) {
          wr8(A2 + CharStat_Status,
              (rd8(A2 + CharStat_Status) & ~(kStatusPoisoned | kStatusParalysed)) | kStatusDown);
          JSR(DisplayDeadCharacterMessage, RA_SELF);
          D7 -= 1;
        }
      }

      // Paralysis: never in the first 5 steps after the map load, 1 in 8
      // from the 6th, always from the 25th.
      if ((rd8(A2 + CharStat_Status) & kStatusParalysed) && rd8(Field_StepCount) > 5) {
        bool cured = rd8(Field_StepCount) >= 25;
        if (!cured) {
          JSR(F_04236C, RA_SELF);  // the next random number
          cured = (rd8(RNG_Byte) & 7) == 0;
        }
        if (cured) wr8(A2 + CharStat_Status, rd8(A2 + CharStat_Status) & ~kStatusParalysed);
      }

      if (rd8(A2 + CharStat_Status) & kStatusDown) D6 += 1;

      // Characters 6 and 7 regain 1 HP a step, whatever their status.
      if ((A2 == kRegenA || A2 == kRegenB) &&
          rd16(A2 + CharStat_HP) < rd16(A2 + CharStat_MaxHP)) {
        wr16(A2 + CharStat_HP, (u16)(rd16(A2 + CharStat_HP) + 1));
      }
    }
  }

  JSR(CalcPartyNumber, RA_SELF);
  if ((D0 & 0xFFFF) == (D6 & 0xFFFF)) {
    // Game over: the message, a fade to black, and the game starts again
    // from the maker logo; the save memory is untouched.
    FIELD_MESSAGE_WINDOW(GameOver_Text);
    JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
    return restart_game();
  }

  if (D7 != 0) {
    // The red flash: the palette kept in Palette_Target, every colour red.
    A0 = 0xFFFF0000u | Palette_Buf;
    A1 = 0xFFFF0000u | Palette_Target;
    setw(D7, kPaletteWords - 1);
    TRAP(1, RA_SELF);
    A0 = 0xFFFF0000u | Palette_Buf;
    setw(D7, kPaletteWords - 1);
    do {
      wr16(A0, kFlashRed);
      A0 += 2;
    } while (DBF(D7));
  }
  return RTS();
}

// A2 = a member's record: "<name> ..." in the message window (the name up
// to its 0xFE, then DeadMessage_Text, assembled in Text_NumberBuffer) until
// the player dismisses it. Keeps D6, D7, A1 and A2.
ORBT_ROUTINE(057A2E, DisplayDeadCharacterMessage) {
  movem_push_l(0x06C0);  // d6-d7/a1-a2
  A0 = A2;
  A1 = 0xFFFF0000u | Text_NumberBuffer;
  for (;;) {
    const u8 c = rd8(A0);
    if (c == 0xFE) break;
    wr8(A1, c);
    A0 += 1;
    A1 += 1;
  }
  A0 = DeadMessage_Text;
  setw(D7, 31);
  do {
    wr8(A1, rd8(A0));
    A0 += 1;
    A1 += 1;
  } while (DBF(D7));
  FIELD_MESSAGE_WINDOW(0xFFFF0000u | Text_NumberBuffer);
  movem_pop_l(0x06C0);
  return RTS();
}

// Ends the poison flash: while colour 0 is the flash's red, Palette_Target
// is copied back over Palette_Buf. A1 = Palette_Buf (past it after a copy,
// with A0 past Palette_Target and D7.w = 0xFFFF).
ORBT_ROUTINE(0579E4, RemoveRedFromPalTable) {
  A1 = 0xFFFF0000u | Palette_Buf;
  if (rd16(A1) != kFlashRed) return RTS();
  A0 = 0xFFFF0000u | Palette_Target;
  setw(D7, kPaletteWords - 1);
  TRAP(1, RA_SELF);
  return RTS();
}

// The vehicle's engine sound at a step boundary: once the vehicle has moved
// (bit 2 of Field_StepFlags), 0xFA for vehicle 3 and 0xF9 for the others;
// before that 0xFD, the special effects stopped.
ORBT_ROUTINE(0579FA, sub_579FA) {
  u8 id = 0xFD;
  if (rd8(Field_StepFlags) & (1u << StepFlag_Vehicle)) id = rd16(Vehicle_Mode) == 3 ? 0xFA : 0xF9;
  wr8(Sound_Queue, id);
  return RTS();
}
