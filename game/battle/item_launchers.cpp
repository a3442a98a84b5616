// The item launchers, reached by an item's range code (its first launcher)
// or its art cue (its art launcher): each creates the item's animation
// object from object slot 2, owned by the member, and either builds the
// hit results (body A) or applies the item's effect at once (body B). The
// healing launchers, the member's own stat items and Recover first check
// that somebody can be affected (androids cannot be healed, and only
// androids recover); when nobody can, the step word jumps to 3 and no
// object is made. Most launchers are a row of one table run by one body;
// the others are written out.
#include "game/battle/ability_use.h"
#include "game/battle_objects/memory_map.h"

namespace {

constexpr u16 kObjY = 0xD8, kHealY = 0x108;
constexpr u16 kCentreX = 0x120;
constexpr u16 kNobodyStep = 3, kNobodyFrames = 60;
constexpr u16 kHealType = 0x05D0, kZycoWandType = 0x05D4;
constexpr u16 kStatUpType = 0x05EC, kRecoverType = 0x060C;
constexpr u32 kPartySlots = 5;

enum class Body : u8 { A, B };
// What a launcher does before its body: nothing, or the whole opposing
// side (or party) as the target, or the member itself.
enum class Aim : u8 { Kept, WholeSide, Self };

struct Launcher {
  u32 address;
  Aim aim;
  u16 type;
  Body body;
};

constexpr Launcher kLaunchers[] = {
    {0x00A926, Aim::Kept, 0x05D8, Body::A},       // ItemObj_Zedova
    {0x00A960, Aim::Kept, 0x05DC, Body::A},       // ItemObj_Tavdle
    {0x00A966, Aim::Kept, 0x05E0, Body::A},       // ItemObj_Hewn
    {0x00A96C, Aim::WholeSide, 0x05E4, Body::B},  // ItemObj_Bindzo
    {0x00A9BA, Aim::WholeSide, 0x05E8, Body::A},  // ItemObj_Ruded
    {0x00A9F4, Aim::Kept, 0x05F0, Body::B},       // ItemObj_Duskshad
    {0x00A9FC, Aim::Kept, 0x05F4, Body::A},       // ItemObj_Zofevo
    {0x00AA04, Aim::Kept, 0x05F8, Body::B},       // ItemObj_CureStatus
    {0x00AA0C, Aim::Kept, 0x05FC, Body::B},       // ItemObj_Revive
    {0x00AA14, Aim::Self, 0x0600, Body::B},       // ItemObj_Devan
    {0x00AA22, Aim::Kept, 0x0604, Body::A},       // ItemObj_Explosion
    {0x00AA2A, Aim::WholeSide, 0x0608, Body::A},  // ItemObj_StFire
};

const Launcher& launcher_of(u32 self) {
  for (const Launcher& l : kLaunchers)
    if (l.address == self) return l;
  m68k_fatal("item launcher missing from its table", self, 0);
  return kLaunchers[0];
}

// The item object of type D0.w from slot 2 on (A1), owned by the member.
// A macro: its call is the launcher's own.
#define CREATE_ITEM_OBJECT()            \
  do {                                  \
    A1 = BattleObj_Slot2;               \
    JSR(Battle_LoadObject, RA_SELF);    \
    wr16(A1 + BattleObj_Type, (u16)D0); \
    wr32(A1 + BattleObj_Owner, A4);     \
  } while (0)

// True when the statistics block of fighter slot D0.w is an android's
// (A0 = the block). A macro: its call is the launcher's own.
#define ANDROID_AT_D0(is_android)                           \
  do {                                                      \
    JSR(Battle_GetFighterStatsAddr, RA_SELF);               \
    is_android = rd16(A0 + Stats_Kind) == Kind_Android;     \
  } while (0)

// Nobody the item can affect: the use goes on at step 3 without an object.
u32 nobody(ORBT_CALLER, bool with_wait) {
  if (with_wait) wr16(A4 + Fighter_Timer, kNobodyFrames);
  wr16(A4 + Fighter_Step, kNobodyStep);
  return RTS();
}

// Bodies A and B (D0.w = the type): the object at Y 0xD8, the member's
// focus on the target's X (the centre for a whole side; the member's own
// X when it targets itself); then body A builds
// the hit results (the animation applies the effect), body B applies the
// item's effect now.
u32 item_body(ORBT_CALLER, Body body) {
  CREATE_ITEM_OBJECT();
  wr16(A1 + BattleObj_Y, kObjY);
  setw(D0, rd16(Battle_Target));
  if (D0 & 0x8000) {
    wr16(A4 + Fighter_X, kCentreX);
  } else {
    JSR(Battle_GetFighterAddr, RA_SELF);
    wr16(A4 + Fighter_X, rd16(A0 + Fighter_X));
  }
  if (body == Body::A) return F_00B6A2();  // the hit results
  return GetItemEffectAndRange();
}

u32 item_launch(ORBT_CALLER) {
  const Launcher& l = launcher_of(SELF);
  if (l.aim == Aim::WholeSide) wr16(Battle_Target, Target_WholeSide);
  if (l.aim == Aim::Self) wr16(Battle_Target, rd16(A4 + Fighter_Class));
  setw(D0, l.type);
  return item_body(SELF, l.body);
}

// The healing: one object per party member it reaches that is no android
// (the item's effect applied first); nothing when every member it aims at
// is one.
u32 heal(ORBT_CALLER) {
  bool any = false;
  setw(D0, rd16(Battle_Target));
  if (D0 & 0x8000) {
    for (u16 n = 1; n <= kPartySlots && !any; n++) {
      setw(D0, n);
      bool android = false;
      ANDROID_AT_D0(android);
      any = !android;
    }
  } else {
    bool android = false;
    ANDROID_AT_D0(android);
    any = !android;
  }
  if (!any) return nobody(SELF, true);
  JSR(GetItemEffectAndRange, RA_SELF);
  setw(D1, rd16(Battle_Target));
  setw(D7, 0);
  if (D1 & 0x8000) {
    setw(D1, 1);
    setw(D7, kPartySlots - 1);
  }
  do {
    setw(D0, kHealType);
    CREATE_ITEM_OBJECT();
    wr16(A1 + BattleObj_Y, kHealY);
    setw(D0, (u16)D1);
    JSR(Battle_GetFighterAddr, RA_SELF);
    if (rd16(A0 + Fighter_Class) != 0 &&
        rd16(rd32(A0 + Fighter_Stats) + Stats_Kind) != Kind_Android) {
      wr32(A1 + BattleObj_TargetFighter, A0);
      wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
    } else {
      wr16(A1 + BattleObj_Type, 0);
    }
    setw(D1, (u16)(D1 + 1));
  } while (DBF(D7));
  return RTS();
}

}  // namespace

ORBT_ROUTINE(00A870, ItemObj_HealSingle) { return heal(SELF); }

ORBT_ROUTINE(00A910, ItemObj_ZycoWand) {
  setw(D0, kZycoWandType);
  CREATE_ITEM_OBJECT();
  return GetItemEffectAndRange();
}

ORBT_ROUTINE(00A926, ItemObj_Zedova) { return item_launch(SELF); }
ORBT_ROUTINE(00A960, ItemObj_Tavdle) { return item_launch(SELF); }
ORBT_ROUTINE(00A966, ItemObj_Hewn) { return item_launch(SELF); }
ORBT_ROUTINE(00A96C, ItemObj_Bindzo) { return item_launch(SELF); }

ORBT_ROUTINE(00A9AE, ItemObj_HealMulti) {
  wr16(Battle_Target, Target_WholeSide);
  return heal(SELF);
}

ORBT_ROUTINE(00A9BA, ItemObj_Ruded) { return item_launch(SELF); }

// On the member itself, unless it is an android.
ORBT_ROUTINE(00A9CA, ItemObj_StatUp) {
  setw(D0, rd16(A4 + Fighter_Class));
  bool android = false;
  ANDROID_AT_D0(android);
  if (android) return nobody(SELF, true);
  wr16(Battle_Target, rd16(A4 + Fighter_Class));
  setw(D0, kStatUpType);
  return item_body(SELF, Body::B);
}

ORBT_ROUTINE(00A9F4, ItemObj_Duskshad) { return item_launch(SELF); }
ORBT_ROUTINE(00A9FC, ItemObj_Zofevo) { return item_launch(SELF); }
ORBT_ROUTINE(00AA04, ItemObj_CureStatus) { return item_launch(SELF); }
ORBT_ROUTINE(00AA0C, ItemObj_Revive) { return item_launch(SELF); }
ORBT_ROUTINE(00AA14, ItemObj_Devan) { return item_launch(SELF); }
ORBT_ROUTINE(00AA22, ItemObj_Explosion) { return item_launch(SELF); }
ORBT_ROUTINE(00AA2A, ItemObj_StFire) { return item_launch(SELF); }

// Only an android target recovers; the countdown is left as it was.
ORBT_ROUTINE(00AA3A, ItemObj_Recover) {
  setw(D0, rd16(Battle_Target));
  bool android = false;
  ANDROID_AT_D0(android);
  if (!android) return nobody(SELF, false);
  setw(D0, kRecoverType);
  return item_body(SELF, Body::B);
}

ORBT_ROUTINE(00AA5E, ItemObj_None) { return RTS(); }
