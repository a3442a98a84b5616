// The mole enemies' close attacks: the Snow Mole's single strike and the
// Double Slash. The object waits for the enemy's sprite frame 0, takes the
// body over (erases a block of it from plane A and shows itself there),
// rises out of the ground throwing dust, strikes, sinks, closes the hit
// with the target and the battle flow, shows once more and draws the body
// back. Both put two fixed sprites into the sprite list every frame.
#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/body_attack_steps.h"

namespace {

// Byte + 4: the steps' one-shot bits.
constexpr u32 kProgress = 0x04;

inline void add_y(s16 d) { wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) + d)); }

// The frame counter (+ 0x11) one up: its new value, also in D0.b.
inline u8 count_frame() {
  const u8 n = body_attack::count_frame();
  setb(D0, n);
  return n;
}

// The closing handshake: waits for the target's countdown, hands it
// routine 12 and raises Battle_DamageFlags, then, once the flow has
// cleared it, moves the step on by 6.
u32 mole_handshake(ORBT_CALLER) {
  if (!damage_handed_and_cleared()) return RTS();
  wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 6));
  return RTS();
}

// Step 12 of both mole attacks: the strike from the floor, the target hit
// in the script's frame 2 (with the result's sound and effect, or the
// plain hit sound 0xBA), then step 16 once the script has ended.
u32 mole_strike(ORBT_CALLER, bool result_sound) {
  if (!bset_byte(A4 + kProgress, 2)) {
    wr16(A4 + BattleObj_Y, BattleObj_FloorY);
    wr32(A4 + BattleObj_Script, MoleAtk_StrikeScript);
    JSR(F_0334F6, RA_SELF);
  }
  JSR(F_0256F4, RA_SELF);
  CMP8(rd8(A4 + BattleObj_ListFrame), 2);
  if (m68k.Z && !bset_byte(A4 + kProgress, 3)) {
    if (result_sound)
      JSR(F_03582C, RA_SELF);  // the hit's sound and effect
    else
      wr8(Sound_Queue, 0xBA);
    body_attack::strike_link(5, 14);
  }
  if (!(rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
  wr16(A4 + BattleObj_Step, 16);
  wr8(A4 + BattleObj_FrameTimer, 0);
  return RTS();
}

// Step 0: the take-over, the rise script, and the hole left behind.
u32 mole_take_over(ORBT_CALLER) {
  if (!(rd8(A4 + kProgress) & 1)) {
    A1 = body_attack::owner_sprite();
    flags_move8(rd8(A1 + AnimSlot_Frame));
    if (!m68k.Z) return RTS();
    bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
    bset_byte(A4 + kProgress, 0);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr32(A4 + BattleObj_Script, MoleAtk_RiseScript);
    JSR(F_03513C, RA_SELF);  // erase the body block
    wr8(Sound_Queue, 0xD5);
  }
  JSR(F_0256F4, RA_SELF);
  CMP8(rd8(A4 + BattleObj_ListFrame), 2);
  if (m68k.Z && !bset_byte(A4 + kProgress, 3)) wr8(Sound_Queue, 0xD7);
  if (!(rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
  bclr_byte(A4 + kProgress, 3);
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr8(A4 + BattleObj_ListFrame, 0);
  wr16(A4 + BattleObj_Step, 4);
  wr32(A4 + BattleObj_Mapping, MoleAtk_RiseMapping);
  A1 = battle_obj_slot(57);
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_MoleHole);
  wr32(A1 + BattleObj_Mapping, MoleAtk_HoleMapping);
  wr32(A4 + MoleAtk_Hole, A1);
  return F_024A46();
}

// Step 4: 84 pixels up in 29 frames, the dust thrown in frame 18.
u32 mole_rise(ORBT_CALLER) {
  u8 n = count_frame();
  CMP8(D0, 18);
  if (cc_lt()) {
    add_y(-4);
    return RTS();
  }
  CMP8(D0, 22);
  if (cc_lt()) {
    add_y(-2);
    if (bset_byte(A4 + kProgress, 1)) return RTS();
    JSR(F_034DD4, RA_SELF);  // the dust
    return RTS();
  }
  add_y(-1);
  if (n != 29) return RTS();
  wr16(A4 + BattleObj_Step, 8);
  wr8(A4 + BattleObj_FrameTimer, 0);
  return RTS();
}

// Step 8: a pause of 12 frames; the count is left for the strike to clear.
u32 mole_pause(ORBT_CALLER) {
  if (count_frame() != 12) return RTS();
  wr16(A4 + BattleObj_Step, 12);
  return RTS();
}

// The last step: the last display; when it has played, the object ends,
// the battle flow goes on, the enemy's sprite record is released and the
// body drawn back.
u32 mole_last(ORBT_CALLER) {
  if (!bset_byte(A4 + kProgress, 4)) {
    wr16(A4 + BattleObj_Y, BattleObj_FloorY);
    A1 = rd32(A4 + MoleAtk_Hole);
    wr16(A1 + BattleObj_Type, 0);
    wr32(A4 + BattleObj_Script, MoleAtk_LastScript);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    JSR(F_0334F6, RA_SELF);
  }
  JSR(F_0256AE, RA_SELF);
  if (!(rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, 0x0016);
  wr8(Sound_Queue, 0xD5);
  A1 = body_attack::owner_sprite();
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 4));
  A0 = Mole_BodyMap;
  D1 = Mole_BodyWidth;
  D2 = Mole_BodyHeight;
  return F_0254F4();
}

// The common entry: the set-up on the first run, the two fixed sprites,
// and D0.w = the step.
#define MOLE_ENTRY(setup)                                       \
  do {                                                          \
    if (first_run()) {                   \
      JSR(F_0334D0, RA_SELF);                                   \
      JSR(F_0334F6, RA_SELF);                                   \
      bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);    \
      setup;                                                    \
    }                                                           \
    JSR(F_034D9E, RA_SELF);                                     \
    setw(D0, rd16(A4 + BattleObj_Step));                        \
  } while (0)

}  // namespace

// The Snow Mole's attack.
ORBT_ROUTINE(034C7A, BattleObj_SnowMoleAtk) {
  MOLE_ENTRY(wr8(Battle_HitShown, 0));
  switch (D0 & 0xFFFF) {
    case 0:
      return mole_take_over(SELF);
    case 4:
      return mole_rise(SELF);
    case 8:
      return mole_pause(SELF);
    case 12:  // the strike, the hit in its frame 2 with the result's sound
      return mole_strike(SELF, true);
    case 16: {  // 84 pixels down in 29 frames, then hidden
      u8 n = count_frame();
      CMP8(D0, 9);
      if (cc_lt()) {
        add_y(1);
        return RTS();
      }
      CMP8(D0, 13);
      if (cc_lt()) {
        add_y(2);
        return RTS();
      }
      add_y(4);
      if (n != 29) return RTS();
      wr16(A4 + BattleObj_Step, 20);
      bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
      return RTS();
    }
    case 20:
      return mole_handshake(SELF);
    case 26:
      return mole_last(SELF);
    default:
      m68k_fatal("Snow Mole attack: no such step", SELF, D0 & 0xFFFF);
  }
}

// The Double Slash: two strikes, with a step back between them.
ORBT_ROUTINE(034B14, BattleObj_EnemyDblSlash) {
  MOLE_ENTRY((void)0);
  switch (D0 & 0xFFFF) {
    case 0:
      return mole_take_over(SELF);
    case 4:
      return mole_rise(SELF);
    case 8:
      return mole_pause(SELF);
    case 12:  // the first strike, the hit in its frame 2
      return mole_strike(SELF, false);
    case 16:  // six pixels back down in six frames; every one-shot bit cleared
      if (!bset_byte(A4 + kProgress, 5)) wr32(A4 + BattleObj_Mapping, DblSlash_StepBackMapping);
      add_y(1);
      if (count_frame() != 6) return RTS();
      wr8(A4 + kProgress, 0);
      wr16(A4 + BattleObj_Step, 20);
      return RTS();
    case 20:  // the second strike, the hit in its frame 4
      if (!bset_byte(A4 + kProgress, 0)) {
        wr16(A4 + BattleObj_Y, BattleObj_FloorY);
        JSR(F_0334F6, RA_SELF);
        wr32(A4 + BattleObj_Script, DblSlash_SecondStrikeScript);
      }
      JSR(F_0256AE, RA_SELF);
      CMP8(rd8(A4 + BattleObj_ListFrame), 4);
      if (m68k.Z && !bset_byte(A4 + kProgress, 1)) {
        wr8(Sound_Queue, 0xBA);
        body_attack::strike_link(5, 15);
      }
      if (!(rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
      wr16(A4 + BattleObj_Step, 24);
      return RTS();
    case 24:  // 68 pixels down in 17 frames, then hidden
      if (!bset_byte(A4 + kProgress, 2)) JSR(F_0334F6, RA_SELF);
      add_y(4);
      if (count_frame() != 17) return RTS();
      bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
      wr16(A4 + BattleObj_Step, 28);
      return RTS();
    case 28:
      return mole_handshake(SELF);
    case 34:
      return mole_last(SELF);
    default:
      m68k_fatal("Double Slash attack: no such step", SELF, D0 & 0xFFFF);
  }
}

// Appends the two fixed sprites of the mole attacks to the sprite list, at
// the list's write position, from their templates: Y, size with the next
// link number, tile and X. An entry that would not fit below the list's
// end is left out and moves neither the write position nor the link.
// D1, D6, A2, A3 changed.
ORBT_ROUTINE(034D9E, sub_34D9E) {
  A3 = MoleAtk_SpriteTemplates;
  A2 = sx16(rd16(SpriteTableBuf_WritePtr));
  setw(D6, 1);
  do {
    if (A2 + 8 > SpriteTable_FullPtr) {
      A3 += 8;  // no room: this entry is left out
      continue;
    }
    wr16(A2, rd16(A3));
    setw(D1, rd16(A3 + 2));
    setw(D1, ADD16(D1, rd16(SpriteTableBuf_NextLink)));
    wr16(A2 + 2, (u16)D1);
    wr16(SpriteTableBuf_NextLink, (u16)ADD16(rd16(SpriteTableBuf_NextLink), 1));
    wr32(A2 + 4, rd32(A3 + 4));
    A2 += 8;
    A3 += 8;
    wr16(SpriteTableBuf_WritePtr, (u16)ADD16(rd16(SpriteTableBuf_WritePtr), 8));
  } while (DBF(D6));
  return RTS();
}

// Three dust children (type 832) around the mole, each placed on it and
// then moved: script, Y and X offset. A1 = the third.
ORBT_ROUTINE(034DD4, sub_34DD4) {
  struct Dust {
    u32 script;
    u16 y;
    s16 dx;
  };
  static constexpr Dust kDust[3] = {{MoleAtk_DustScriptA, 0x104, -32},
                                    {MoleAtk_DustScriptA, 0x0FA, -2},
                                    {MoleAtk_DustScriptB, 0x10C, 14}};
  for (const Dust& d : kDust) {
    A1 = battle_obj_slot(32);
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_MoleDust);
    JSR(F_024A46, RA_SELF);
    wr32(A1 + BattleObj_Script, d.script);
    wr16(A1 + BattleObj_Y, d.y);
    wr16(A1 + BattleObj_X, (u16)ADD16(rd16(A1 + BattleObj_X), (u16)d.dx));
  }
  return RTS();
}

// Erases the mole's body block the attack objects stand in for: 4 x 5
// cells centred on the owner's X, bottom edge at row 0xF0.
ORBT_ROUTINE(03513C, sub_3513C) {
  setw(D4, Mole_EraseBottom);
  setw(D1, Mole_EraseWidth);
  setw(D2, Mole_EraseHeight);
  return F_0251F4();
}
