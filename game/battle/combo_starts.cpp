// The start routines of the 14 combination attacks, run once by the
// combination's start state: each creates the combination's animation
// object (from object slot 2, owned by the acting member), builds the hit
// results and puts the participants where the animation starts from. Five
// compute the combination's effect first.
//
// Four shapes: a pair sent home, each member in the pose its own share
// calls for (A); a pair's partner and the acting member moved to the
// target, the partner drawn in its pose (B); the three-member and the
// four-member combinations, everyone sent home standing (C, D). Most start
// routines are a row of one table run by their shape's steps.
#include "game/battle/battle.h"
#include "game/battle_objects/memory_map.h"

namespace {

constexpr u16 kPoseStanding = 0, kPoseCast = 8, kPoseRaised = 24;
constexpr u16 kCentreX = 0x120;
constexpr u16 kThreeMemberType = 0x0690, kFourMemberType = 0x06C0;

// Participant k's fighter slot word and kind byte.
constexpr u32 participant_slot(u32 k) { return Battle_ComboMemberList + 4 * k; }
constexpr u32 participant_kind(u32 k) { return Battle_ComboMemberList + 4 * k + 2; }

enum class Shape : u8 { A, B };

struct Start {
  u32 address;
  Shape shape;
  bool effect_first;
  u16 type;
  u16 partner;       // shape B: the partner's character number
  u16 partner_pose;  // shape B
};

constexpr Start kStarts[] = {
    {0x00ACDE, Shape::B, false, 0x061C, 3, kPoseStanding},
    {0x00AD58, Shape::A, false, 0x0610, 0, 0},
    {0x00AE1E, Shape::A, false, 0x0624, 0, 0},
    {0x00AE26, Shape::A, false, 0x0630, 0, 0},
    {0x00AE2E, Shape::B, false, 0x063C, 4, kPoseCast},
    {0x00AE3A, Shape::B, false, 0x0678, 7, kPoseStanding},
    {0x00AE46, Shape::A, false, 0x0688, 0, 0},
    {0x00AEB6, Shape::A, true, 0x069C, 0, 0},
    {0x00AEC4, Shape::A, true, 0x06A0, 0, 0},
    {0x00AED2, Shape::A, true, 0x06AC, 0, 0},
    {0x00AEE0, Shape::A, true, 0x06B0, 0, 0},
    {0x00AEEE, Shape::B, true, 0x06B4, 2, kPoseCast},
};

const Start& start_of(u32 self) {
  for (const Start& s : kStarts)
    if (s.address == self) return s;
  m68k_fatal("combination start missing from its table", self, 0);
  return kStarts[0];
}

u16 home_x(u32 fighter) { return rd16(Party_HomeXTbl + 2 * rd16(fighter + Fighter_Class)); }

// The pose of a member of a pair sent home: standing for a technique;
// for a skill by character number, raised for 10, standing for 8 and 9,
// casting for the others.
u16 pair_pose(u8 kind, u32 fighter) {
  if (kind == Cmd_Technique) return kPoseStanding;
  const u16 character = rd16(fighter + Fighter_Id);
  if (character == 10) return kPoseRaised;
  if (character == 8 || character == 9) return kPoseStanding;
  return kPoseCast;
}

// The combination's object of type D0.w from slot 2 on (A1), owned by the
// acting member. A macro: its call is the routine's own.
#define CREATE_COMBO_OBJECT()           \
  do {                                  \
    A1 = BattleObj_Slot2;               \
    JSR(Battle_LoadObject, RA_SELF);    \
    wr16(A1 + BattleObj_Type, (u16)D0); \
    wr32(A1 + BattleObj_Owner, A4);     \
  } while (0)

// The member at A0 drawn at its figure in pose D3.w (A0-A4 kept). A macro:
// its calls are the routine's own.
#define DRAW_MEMBER_AT_A0()            \
  do {                                 \
    movem_push_l(0x1F00);              \
    const u32 acting = A4;             \
    A4 = A0;                           \
    A0 = acting;                       \
    JSR(F_00A584, RA_SELF);            \
    JSR(F_008612, RA_SELF);            \
    movem_pop_l(0x1F00);               \
  } while (0)

// The fighter at A0 sent home and drawn standing.
u32 send_home(ORBT_CALLER) {
  wr16(A0 + Fighter_X, home_x(A0));
  D3 = kPoseStanding;
  DRAW_MEMBER_AT_A0();
  return RTS();
}

// Shape A (D0.w = the type): the object, the hit results, the partner
// and then the acting member at home, each in its pose.
u32 pair_home(ORBT_CALLER) {
  CREATE_COMBO_OBJECT();
  JSR(F_00B6A2, RA_SELF);  // the hit results
  setw(D0, rd16(participant_slot(1)));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A0 + Fighter_X, home_x(A0));
  D3 = 0;
  setw(D3, pair_pose(rd8(participant_kind(1)), A0));
  DRAW_MEMBER_AT_A0();
  wr16(A4 + Fighter_X, home_x(A4));
  D3 = 0;
  setw(D3, pair_pose(rd8(participant_kind(0)), A4));
  movem_push_l(0x1F00);
  JSR(F_00A584, RA_SELF);
  JSR(F_008612, RA_SELF);
  movem_pop_l(0x1F00);
  return RTS();
}

// Shape B (D0.w = the type, D1.w = the partner's character number, D3.w =
// its pose): the object; the partner, the acting member and the object at
// the target's X (the centre for a whole side); the partner drawn; the
// hit results.
u32 pair_to_target(ORBT_CALLER) {
  CREATE_COMBO_OBJECT();
  A2 = Battle_Fighters;
  while (rd16(A2 + Fighter_Id) != (u16)D1) A2 += Fighter_Size;
  u16 x = kCentreX;
  setw(D0, rd16(Battle_Target));
  if (!(D0 & 0x8000)) {
    JSR(Battle_GetFighterAddr, RA_SELF);
    x = rd16(A0 + Fighter_X);
  }
  wr16(A2 + Fighter_X, x);
  wr16(A4 + Fighter_X, x);
  wr16(A1 + BattleObj_X, x);
  movem_push_l(0x1400);  // a2 a4
  const u32 acting = A4;
  A4 = A2;
  A2 = acting;
  JSR(F_00A584, RA_SELF);
  JSR(F_008612, RA_SELF);
  movem_pop_l(0x1400);
  return F_00B6A2();  // the hit results
}

u32 combo_start(ORBT_CALLER) {
  const Start& s = start_of(SELF);
  if (s.effect_first) JSR(F_005FB4, RA_SELF);  // the combination's effect
  setw(D0, s.type);
  if (s.shape == Shape::A) return pair_home(SELF);
  setw(D1, s.partner);
  D3 = s.partner_pose;
  return pair_to_target(SELF);
}

}  // namespace

ORBT_ROUTINE(00ACDE, sub_ACDE) { return combo_start(SELF); }
ORBT_ROUTINE(00AD58, sub_AD58) { return combo_start(SELF); }
ORBT_ROUTINE(00AE1E, sub_AE1E) { return combo_start(SELF); }
ORBT_ROUTINE(00AE26, sub_AE26) { return combo_start(SELF); }
ORBT_ROUTINE(00AE2E, sub_AE2E) { return combo_start(SELF); }
ORBT_ROUTINE(00AE3A, sub_AE3A) { return combo_start(SELF); }
ORBT_ROUTINE(00AE46, sub_AE46) { return combo_start(SELF); }

// The three-member combination: participants 0, 1 and 2 (0 the acting
// member) sent home standing.
ORBT_ROUTINE(00AE4E, sub_AE4E) {
  setw(D0, kThreeMemberType);
  CREATE_COMBO_OBJECT();
  JSR(F_00B6A2, RA_SELF);  // the hit results
  for (u32 k = 0; k < 3; k++) {
    setw(D0, rd16(participant_slot(k)));
    JSR(F_00AE84, RA_SELF);
  }
  return RTS();
}

// D0.w = a fighter slot: that fighter sent home and drawn standing.
ORBT_ROUTINE(00AE84, sub_AE84) {
  JSR(Battle_GetFighterAddr, RA_SELF);
  return send_home(SELF);
}

ORBT_ROUTINE(00AEB6, sub_AEB6) { return combo_start(SELF); }
ORBT_ROUTINE(00AEC4, sub_AEC4) { return combo_start(SELF); }
ORBT_ROUTINE(00AED2, sub_AED2) { return combo_start(SELF); }
ORBT_ROUTINE(00AEE0, sub_AEE0) { return combo_start(SELF); }
ORBT_ROUTINE(00AEEE, sub_AEEE) { return combo_start(SELF); }

// The four-member combination: the hit results first; participants 1, 2
// and 3, then the acting member, sent home standing.
ORBT_ROUTINE(00AF00, sub_AF00) {
  JSR(F_00B6A2, RA_SELF);  // the hit results
  setw(D0, kFourMemberType);
  CREATE_COMBO_OBJECT();
  for (u32 k = 1; k < 4; k++) {
    setw(D0, rd16(participant_slot(k)));
    JSR(F_00AF3C, RA_SELF);
  }
  A0 = A4;
  JSR(F_00AF42, RA_SELF);
  return RTS();
}

// D0.w = a fighter slot: that fighter sent home and drawn standing.
ORBT_ROUTINE(00AF3C, sub_AF3C) {
  JSR(Battle_GetFighterAddr, RA_SELF);
  return F_00AF42();
}

// The fighter at A0 sent home and drawn standing; A0-A4 kept.
ORBT_ROUTINE(00AF42, sub_AF42) { return send_home(SELF); }
