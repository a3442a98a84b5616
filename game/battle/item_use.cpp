// The Item command of a party member, one step a frame: on the first frame
// the item is looked up and taken from the member's equipment or the bag
// (or found missing, which takes the refused wait), its first launcher
// runs and its colours are set; then the name window, the item's art, the
// casting pose and the art launcher (after which the item's animation
// objects move the step word on), a wait, the name window closed and the
// turn handed back.
#include "game/battle/ability_name_window.h"
#include "game/battle/ability_use.h"
#include "game/battle_objects/memory_map.h"

namespace {

constexpr u16 kStanding = 4;
constexpr u16 kWaitFrames = 30, kNoArtFrames = 60;
constexpr u16 kNameWindowFrom = 27;
constexpr u16 kItemArtVram = 0x9B80;
constexpr u16 kArtLaunchStep = 6;
constexpr u16 kCastPose = 4;  // FigureArt_Map + 4: the pose at FigureArt_TechPose
constexpr u8 kMissingCue = 0xFF;
constexpr u32 kEquipSlots = 4;

// Takes item `id` (its ItemData record at `record`) for the member at A4:
// found among its equipment first, then in the bag: on a macro turn the
// first copy no member has reserved (reserved now for this one), on other
// turns any copy. A used-up item is taken: on a macro turn the byte found,
// on other turns the bag byte under the member's item cursor (the one
// picked in the item window; the bag is packed later by the turn flow).
// False when the item is nowhere.
bool take_item(u8 id, u32 record) {
  const u32 equipment = rd32(A4 + Fighter_Stats) + Stats_Equipment;
  const u16 member = rd16(A4 + Fighter_Class);
  const bool macro = rd8(Battle_MacroRound) != 0;
  u32 found = 0;
  for (u32 e = 0; e < kEquipSlots && !found; e++)
    if (rd8(equipment + e) == id) found = equipment + e;
  for (u8 p = 1; p <= Inventory_Size && !found; p++) {
    if (rd8(Inventory + p - 1) != id) continue;
    if (macro) {
      bool reserved = false;
      for (u32 m = 0; m < 5; m++) reserved |= rd8(Battle_ItemReserved + m) == p;
      if (reserved) continue;
      wr8(Battle_ItemReservedBase + member, p);
    }
    found = Inventory + p - 1;
  }
  if (!found) return false;
  if (rd8(record + Item_Type) != ItemType_UsedUp) return true;
  if (macro) {
    wr8(found, 0);
    return true;
  }
  u16 k = rd16(Battle_ItemCursors + 2 * (member - 1));
  for (u32 e = 0; e < kEquipSlots; e++)
    if (rd8(equipment + e) != 0) k--;
  wr8(Inventory + (s32)(s16)k, 0);
  return true;
}

}  // namespace

// Fighter routine of the Item command.
ORBT_ROUTINE(00A6A2, Character_DoItem) {
  const u8 b = rd8(A4 + Fighter_Routine);
  wr8(A4 + Fighter_Routine, b | Fighter_EntryFlag);
  if (!(b & Fighter_EntryFlag)) {
    D0 = 0;
    setb(D0, rd8(Battle_ActionId));
    JSR(Battle_GetItemOffset, RA_SELF);
    wr8(A4 + Fighter_AbilityId + 1, rd8(A0 + Item_ArtCue));
    if (rd8(Battle_EndState68) != 0 || take_item((u8)D0, A0)) {
      wr16(A4 + Fighter_Step, 0);
      wr16(A4 + Fighter_Timer, kWaitFrames);
      JSR(F_00822C, RA_SELF);  // the member's normal figure
      JSR(F_00AA82, RA_SELF);
      JSR(F_00AAC8, RA_SELF);
    } else {
      wr16(A4 + Fighter_Step, AbilityStep_Refused);
      wr8(A4 + Fighter_AbilityId + 1, kMissingCue);
    }
  }
  return ability_step_frame(SELF, CharItem_StepTbl);
}

// The first launcher, by the item's range code; it returns to our caller.
ORBT_ROUTINE(00AA82, sub_AA82) {
  D0 = 0;
  setb(D0, rd8(Battle_ActionId));
  JSR(Battle_GetItemOffset, RA_SELF);
  setb(D0, rd8(A0 + Ability_Range) & 0x0F);
  setw(D0, (u16)(D0 + D0));
  A0 = CharItem_LaunchTbl;
  setw(D0, rd16(A0 + sx16(D0)));
  return m68k_call(A0 + sx16(D0));
}

// The item's four colours into palette line 2, colours 10-13, when it has
// art.
ORBT_ROUTINE(00AAC8, sub_AAC8) {
  setw(D0, rd16(A4 + Fighter_AbilityId));
  if ((u16)D0 == 0) return RTS();
  setw(D0, m68k_lsl(D0, 3, 16));
  A0 = CharItem_PaletteTbl + (u16)D0;
  A1 = Palette_AbilityColours;
  wr32(A1, rd32(A0));
  wr32(A1 + 4, rd32(A0 + 4));
  A0 += 8;
  A1 += 8;
  return RTS();
}

// From the third frame on, the name window opens a step a frame; the
// window's first frame takes the input routine's open bit off.
ORBT_ROUTINE(00A7BC, sub_A7BC) {
  const u16 t = SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, t);
  CMP16(t, kNameWindowFrom);
  if (cc_gt()) return RTS();
  if (t == kNameWindowFrom) wr16(Battle_InputRoutine, rd16(Battle_InputRoutine) & 0x7FFF);
  return F_004A94();
}

// The item's art queued (an item without art queues nothing).
ORBT_ROUTINE(00A7D8, sub_A7D8) {
  wr16(A4 + Fighter_Timer, (u16)(rd16(A4 + Fighter_Timer) - 1));
  next_step();
  setw(D1, kItemArtVram);
  D0 = 0;
  setb(D0, rd8(A4 + Fighter_AbilityId + 1));
  if ((u8)D0 == 0) return RTS();
  setw(D0, (u16)(D0 - 1));
  return LoadPLC2();
}

// On the action's 30th frame: the member in its casting pose, drawn, the
// name window put back over it; then the art launcher, or for an item
// without art a wait of 60 frames.
ORBT_ROUTINE(00A7F4, sub_A7F4) {
  const u16 t = SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, t);
  if (cc_gt()) return RTS();
  JSR(F_009A6C, RA_SELF);
  A1 = A0;
  A0 = rd32(rd32(A4 + Fighter_ArtRecord) + FigureArt_TechPose);
  setw(D0, (u16)((rd16(A4 + Fighter_Vram) >> 5) + 0xE000));
  JSR(EniDecomp, RA_SELF);
  JSR(F_00AABE, RA_SELF);
  JSR(F_004BA4, RA_SELF);
  setw(D0, rd16(A4 + Fighter_AbilityId));
  if ((u16)D0 != 0) {
    wr16(A4 + Fighter_Step, kArtLaunchStep);
    A0 = CharItem_ArtLaunchTbl;
    TRAP(2, RA_SELF);
    return RTS();
  }
  wr16(A4 + Fighter_Timer, kNoArtFrames);
  next_step();
  return RTS();
}

// The casting pose's art and map, and the figure drawn.
ORBT_ROUTINE(00AABE, sub_AABE) {
  D3 = kCastPose;
  JSR(F_00A584, RA_SELF);
  return F_008612();
}

// A wait: the step moves on when the countdown runs out.
ORBT_ROUTINE(00AA60, sub_AA60) {
  const u16 t = SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, t);
  if (cc_le()) next_step();
  return RTS();
}

// The name window closes a step a frame.
ORBT_ROUTINE(00AA6C, sub_AA6C) { return close_ability_name_window(SELF); }

// The end: the member standing, the battle going on.
ORBT_ROUTINE(00AA70, sub_AA70) {
  wr16(A4 + Fighter_Routine, kStanding);
  wr16(Battle_Routine, 0x0012);
  return RTS();
}

// The item's animation objects move the step on.
ORBT_ROUTINE(00AA80, sub_AA80) { return RTS(); }
