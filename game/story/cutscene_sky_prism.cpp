// The Sky Prism: panels with a white flash, a glow that rises in palette
// line 1 alone and a panel whose colours come from the cartridge; then the
// four who stay take a fixed formation, Daro leaves the party and battle
// 0x12 is requested.
#include "game/story/late_story_blocks.h"

namespace {

constexpr u32 kPrismColours = 0x2B8F6E;  // 16 colours for line 3
constexpr u8 kCharDaro = 10;
constexpr u8 kPrismBattle = 0x12;

struct Place {
  u8 id;
  u16 x, y, facing;
};
constexpr Place kFormation[] = {
    {0, 0x0190, 0x0100, 0x0008},  // Dada
    {3, 0x01A0, 0x0100, 0x000C},  // Duzo
    {5, 0x0190, 0x00F0, 0x0000},  // Ziva
    {7, 0x01A0, 0x00F0, 0x0000},  // Zoru
};

}  // namespace

#define PALETTE_COPY(from, to, words_less_one) \
  do {                                         \
    A0 = (from);                               \
    A1 = (to);                                 \
    setw(D7, (words_less_one));                \
    TRAP(1, RA_SELF);                          \
  } while (0)

ORBT_ROUTINE(077F2E, Cutscene_SkyPrism) {
  OPEN_SCENE();
  SHOW_PANEL(0xA0);
  WHITE_FLASH();
  SAY_IN_CUTSCENE_WINDOW(0x01, Event_GetAndRunDialogue3);
  WAIT_MAP(29);
  wr8(Sound_Queue, 0xFD);
  WAIT_MAP(0);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue3);
  SHOW_PANEL(0xA4);
  wr8(Sound_Queue, 0xA9);
  SCENE_WAIT(59);

  // The glow: the whole palette rises, and all but colours 3-15 of line 1
  // are put back from the target every frame.
  PALETTE_COPY(0xFFFF0000u | Palette_Buf, 0xFFFF0000u | Palette_Target, 63);
  D7 = 39;
  do {
    JSR(Pal_IncreaseTone, RA_SELF);
    PUSH32(D7);
    PALETTE_COPY(0xFFFF0000u | Palette_Target, 0xFFFF0000u | Palette_Buf, 15);
    PALETTE_COPY(0xFFFF0000u | (Palette_Target + 0x40), 0xFFFF0000u | (Palette_Buf + 0x40), 31);
    PALETTE_COPY(0xFFFF0000u | (Palette_Target + 0x20), 0xFFFF0000u | (Palette_Buf + 0x20), 2);
    D7 = POP32();
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));

  CONTINUE_IN_CUTSCENE(Event_RunDialogue3);
  setw(D0, 0xA5);
  JSR(Panel_Create, RA_SELF);
  PALETTE_COPY(kPrismColours, 0xFFFF0000u | (Palette_Buf + 0x60), 2);
  JSR(DMAPlane_A_VInt, RA_SELF);
  PALETTE_COPY(kPrismColours, 0xFFFF0000u | (Palette_Target + 0x60), 15);
  wr8(Sound_Queue, 0xEC);
  SCENE_WAIT(19);
  ENDING_TONE_BACK(40);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue2);

  // Placed without walking: each target is its own place. A character not
  // in the party has no object, and its writes are left out.
  for (const Place& p : kFormation) {
    WITH_MEMBER_FOUND(p.id, {
      wr16(A4 + FieldObj_PosX, p.x);
      wr16(A4 + FieldObj_PosY, p.y);
      wr16(A4 + FieldObj_TargetX, p.x);
      wr16(A4 + FieldObj_TargetY, p.y);
      wr16(A4 + FieldObj_AnimOffset, p.facing);
    });
  }
  WITH_MEMBER_FOUND(kCharDaro, wr16(A4 + FieldObj_Type, 0));
  LEAVE_PARTY(kCharDaro);
  D0 = 0xC5;
  JSR(EventFlags_Set, RA_SELF);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | 0x08);
  story::request_battle(kPrismBattle);
  story::answer_map_shown();
  return RTS();
}
