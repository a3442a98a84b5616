// What the camp menu's used-effect windows share (an item, a technique or
// a skill used in the field): the result cells and their bits, the steps
// that apply an amount and a status mask to a member, the choice of the
// text that tells what happened, and the steps of the window: the
// announcement, the waits, the overview redrawn, the number windows.
#pragma once

#include "game/field/field_windows.h"

namespace used_effect {

inline constexpr u8 kStatusDown = 1u << CharStatus_Down;
// UsedEffect_Bits
inline constexpr u8 kResultNoEffect = 0x01, kResultFull = 0x02, kResultChar67 = 0x04,
                    kResultNotChar67 = 0x08;
// UsedEffect_Party
inline constexpr u8 kPartyRules = 0x01, kPartySkipped67 = 0x02;
inline constexpr u16 kNumberAttr = 0xE000;
inline constexpr u8 kSoundAmounts = 0xCC;
inline constexpr u8 kPadClose = 0xF0;  // A, B, C or Start

inline u32 record_of(u8 id) { return CharStats + CharStats_Size * id; }
inline bool is_char67(u32 record) { return record == record_of(6) || record == record_of(7); }

inline void count_up() { wr8(UsedEffect_Count, (u8)(rd8(UsedEffect_Count) + 1)); }
// A skipped member takes its amount back out of the count; the count never
// goes below 0, so the number windows never look for more amounts than the
// slot bits hold.
inline void count_down() {
  const u8 n = rd8(UsedEffect_Count);
  if (n != 0) wr8(UsedEffect_Count, (u8)(n - 1));
}
inline void set_slot(u32 s, u16 amount) {
  wr8(UsedEffect_Slots, (u8)(rd8(UsedEffect_Slots) | (1u << s)));
  wr16(UsedEffect_Amounts + 2 * s, amount);
}
inline void clear_slot(u32 s) {
  wr8(UsedEffect_Slots, (u8)(rd8(UsedEffect_Slots) & ~(1u << s)));
}
inline void set_result(u8 bits) { wr8(UsedEffect_Bits, (u8)(rd8(UsedEffect_Bits) | bits)); }

// The result cells cleared before a use.
inline void clear_results() {
  wr8(UsedEffect_Bits, 0);
  wr8(UsedEffect_Cure, 0);
  wr8(UsedEffect_Party, 0);
  wr8(UsedEffect_Slots, 0);
  wr8(UsedEffect_Count, 0);
}

// A member passed over by a whole-party use: its amount not shown.
inline void skip_party_member(u32 s) {
  clear_slot(s);
  count_down();
}

// A whole-party member that the use reaches: a member already at full HP
// keeps no amount (`pass_over` takes it out) but still takes the status
// mask.
inline void heal_party_member(u32 s, u32 rec, u16 amount, u8 mask,
                              void (*pass_over)(u32) = skip_party_member) {
  const u8 status = rd8(rec + CharStat_Status);
  const u16 max = rd16(rec + CharStat_MaxHP);
  if (rd16(rec + CharStat_HP) >= max) pass_over(s);
  u16 hp = (u16)(rd16(rec + CharStat_HP) + amount);
  if (hp > max) hp = max;
  wr16(rec + CharStat_HP, hp);
  wr8(rec + CharStat_Status, (u8)(status & mask));
}

// A one-member use that takes hold: HP up to the maximum and the status
// mask, with the cure's result when `cure_step` and the mask clears
// anything at all.
inline void heal_member(u32 rec, bool cure_step, u16 amount, u8 mask) {
  const u16 hp = rd16(rec + CharStat_HP), max = rd16(rec + CharStat_MaxHP);
  if (hp >= max) {
    wr8(UsedEffect_Count, 0);
    set_result(kResultNoEffect);
  }
  const u16 sum = (u16)(hp + amount);
  if (sum < max) {
    wr16(rec + CharStat_HP, sum);
  } else {
    wr16(rec + CharStat_HP, max);
    set_result(kResultFull);
  }
  const u8 status = rd8(rec + CharStat_Status);
  if (cure_step && mask != 0xFF) {
    wr8(UsedEffect_Cure, 1);
    if ((u8)(status & mask) == status) wr8(UsedEffect_Cure, 2);  // nothing to clear
  }
  wr8(rec + CharStat_Status, (u8)(status & mask));
}

// A one-member use refused: the reason in the result bits, nothing shown.
inline void refuse_use(u8 reason) {
  set_result(reason);
  wr8(UsedEffect_Count, 0);
}

// GetItemTechSkillEffect's kind for an item.
inline constexpr u8 kKindItem = 2;
// The sound of an item used on the party.
inline constexpr u8 kSoundUsed = 0xBD;

// Items the rules name by id: a revival (only a down member), a cure that
// works down or not, and the one item for characters 6 and 7 alone.
inline constexpr u8 kItemRevive = 0x82, kItemAnyState = 0x86, kItemChar67 = 0x90;

// Whether the item takes hold on the member; when not, the reason is left
// in the result bits and nothing is shown.
inline bool member_qualifies(u32 rec, u8 item) {
  const bool down = rd8(rec + CharStat_Status) & kStatusDown;
  u8 refusal;
  if (item == kItemChar67) {
    if (is_char67(rec)) return true;
    refusal = kResultNotChar67;
  } else if (is_char67(rec)) {
    refusal = kResultChar67;
  } else if (item == kItemRevive) {
    if (down) return true;
    refusal = kResultNoEffect;
  } else if (item == kItemAnyState || !down) {
    return true;
  } else {
    refusal = kResultNoEffect;
  }
  refuse_use(refusal);
  return false;
}

// The effect text of id `id` in a table of longs that starts at `first`;
// an id before the table's first has no entry and says the use had no
// effect.
inline u32 own_text(u32 table, u8 first, u8 id) {
  if (id < first) return UsedEffect_NoEffectText;
  return rd32(table + sx16((u16)(4 * (id - first))));
}

// The text that tells what the use did, from the results: `own` the
// ability's or item's text, `char67_text` what result bit 2 says.
inline u32 effect_text(u32 own, u32 char67_text) {
  const u8 count = rd8(UsedEffect_Count);
  if (rd8(UsedEffect_Party) & kPartyRules) {
    if (count == 0) return UsedEffect_NoEffectText;
    if (rd8(UsedEffect_Party) & kPartySkipped67) return UsedEffect_SomeSkippedText;
    return own;
  }
  if (count == 0) {
    const u8 cure = rd8(UsedEffect_Cure);
    if (cure == 2) return UsedEffect_NoEffectText;
    if (cure == 1) return own;
  }
  const u8 bits = rd8(UsedEffect_Bits);
  if (bits & kResultNotChar67) return UsedEffect_NotChar67Text;
  if (bits & kResultChar67) return char67_text;
  if (bits & kResultNoEffect) return UsedEffect_NoEffectText;
  if (bits & kResultFull) return UsedEffect_FullHPText;
  return own;
}

// D0.w, D1.w := the current window's top-left cell + (1, 1), where its text
// starts.
inline void window_text_cell() {
  const u32 rec = current_window_record();
  setb(D0, rd8(rec + 2));
  setw(D0, D0 + 1);
  setb(D1, rd8(rec + 3));
  setw(D1, D1 + 1);
}

// Text_NumberBuffer := the name at A0 and the text after it, ended by
// `end`.
inline void compose_announcement(u8 end) {
  A1 = 0xFFFF0000u | Text_NumberBuffer;
  for (u8 b; (b = rd8(A0)) != 0xFE; A0 += 1, A1 += 1) wr8(A1, b);
  A0 = UsedEffect_SuffixText;
  for (u8 b; (b = rd8(A0)) != 0xFF; A0 += 1, A1 += 1) wr8(A1, b);
  wr8(A1, end);
}

// Word pushes and pops of RAM cells on the 68000 stack.
inline void push_word(u32 cell) {
  A7 -= 2;
  wr16(A7, rd16(cell));
}
inline void pop_word(u32 cell) {
  wr16(cell, rd16(A7));
  A7 += 2;
}

}  // namespace used_effect

// Item `item` used on the one member at the party place the byte `cursor`
// holds: its rolled amount (1: a quarter of the member's maximum HP) kept
// in the member's slot and, when the member qualifies, applied with the
// item's status mask (the revival and the any-state cure leave the cure
// results alone).
#define UE_USE_ITEM_ON_MEMBER(item, cursor)                                  \
  do {                                                                     \
    setb(D0, (item));                                                      \
    D1 = used_effect::kKindItem;                                           \
    JSR(GetItemTechSkillEffect, RA_SELF);                                  \
    const u32 s_ = rd8(cursor);                                            \
    const u32 rec_ = used_effect::record_of(rd8(Party_Members + s_));      \
    u16 amount_ = (u16)D0;                                                 \
    if (amount_ == 1) amount_ = rd16(rec_ + CharStat_MaxHP) >> 2;          \
    used_effect::set_slot(s_, amount_);                                    \
    if (amount_ != 0) wr8(UsedEffect_Count, 1);                            \
    if (used_effect::member_qualifies(rec_, (item)))                       \
      used_effect::heal_member(rec_,                                       \
                               (item) != used_effect::kItemRevive &&       \
                                   (item) != used_effect::kItemAnyState,   \
                               amount_, (u8)D1);                           \
  } while (0)

// Text at the current window's text cell, typed (0) or at once (1).
#define UE_PRINT_AT_WINDOW(text, at_once) \
  do {                                    \
    used_effect::window_text_cell();      \
    setw(D2, kWindowTextAttr);            \
    D4 = (at_once);                       \
    A0 = (text);                          \
    JSR(LoadWindowTiles, RA_SELF);        \
  } while (0)

// The used thing's name (from the name list `names`) with the text after
// it, in the current window.
#define UE_ANNOUNCE(names, end, at_once)                                   \
  do {                                                                     \
    A0 = (names);                                                          \
    setw(D0, rd8(Menu_SelectedId) - 1);                                    \
    JSR(GetOffsetByID_FE_Delim, RA_SELF);                                  \
    used_effect::compose_announcement(end);                                \
    UE_PRINT_AT_WINDOW(0xFFFF0000u | Text_NumberBuffer, at_once);          \
  } while (0)

// Frame waits, frames + 1 at most, cut short by any newly pressed button.
#define UE_WAIT_OR_BUTTON(frames)              \
  do {                                         \
    wr8(Joypad_Pressed, 0);                    \
    setw(D7, frames);                          \
    for (;;) {                                 \
      JSR(DMAPlane_A_VInt, RA_SELF);           \
      if (rd8(Joypad_Pressed) != 0) break;     \
      if (!DBF(D7)) break;                     \
    }                                          \
  } while (0)

// The party overview (the window sized for the party) drawn again over the
// current window id, which is left on the stack.
#define UE_REDRAW_OVERVIEW()                           \
  do {                                                 \
    used_effect::push_word(Window_Top);                \
    JSR(CalcWinIDAndCharNum, RA_SELF);                 \
    wr16(Window_Top, (u16)(D0 + kMenuWin_Overview));   \
    JSR(Win_CharStatsOverview_Main, RA_SELF);          \
  } while (0)

// The message window closed and opened again at once (window `own`), so
// that the overview drawn in between shows the new HP beneath it; the
// window ids are put back, so this stays the current handler.
#define UE_REOPEN_OVER_OVERVIEW(own)                   \
  do {                                                 \
    used_effect::push_word(Window_Top);                \
    used_effect::push_word(Window_Previous);           \
    bset_ram(Window_DrawMode, 0);                      \
    JSR(Window_Destroy, RA_SELF);                      \
    UE_REDRAW_OVERVIEW();                              \
    used_effect::pop_word(Window_Top);                 \
    setw(D0, (own));                                   \
    bset_ram(Window_DrawMode, 0);                      \
    JSR(Window_Create, RA_SELF);                       \
    used_effect::pop_word(Window_Previous);            \
    used_effect::pop_word(Window_Top);                 \
  } while (0)

// A number window (`first` + slot) per member who gained HP, in slot
// order; never more windows than amounts counted, nor than slots marked.
// `shown` (a u32 variable) is left holding how many opened; the amounts'
// sound follows when any did.
#define UE_SHOW_AMOUNTS(first, shown)                                      \
  do {                                                                     \
    const u8 count_ = rd8(UsedEffect_Count);                               \
    const u8 slots_ = rd8(UsedEffect_Slots);                               \
    for (u32 s_ = 0; s_ < Party_Places && (shown) < count_; s_++) {        \
      if (!(slots_ & (1u << s_))) continue;                                \
      movem_push_l(0x01F0); /* d4-d7/a0 */                                 \
      D0 = rd16(UsedEffect_Amounts + 2 * s_);                              \
      D1 = 1;                                                              \
      JSR(Decimal_FiveDigits, RA_SELF);                                    \
      setw(D0, (first) + s_);                                              \
      bset_ram(Window_DrawMode, 0);                                        \
      JSR(Window_Create, RA_SELF);                                         \
      used_effect::window_text_cell();                                     \
      setw(D2, used_effect::kNumberAttr);                                  \
      D4 = 1;                                                              \
      A0 = 0xFFFF0000u | (Text_NumberBuffer + 2); /* hundreds, tens, units */ \
      JSR(LoadWindowTiles, RA_SELF);                                       \
      movem_pop_l(0x01F0);                                                 \
      (shown)++;                                                           \
    }                                                                      \
    if ((shown) != 0) wr8(Sound_Queue, used_effect::kSoundAmounts);        \
  } while (0)
