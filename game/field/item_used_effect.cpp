// The last window of using an item from the camp menu (window 0x46): it
// names the item, applies the item's effect to the chosen member or the
// whole party, says what happened, redraws the party overview, shows the
// amount each member gained in a small window of its own, and on A, B, C or
// Start closes the menu's windows back to the options window, which then
// runs its current line again.
#include "game/field/field_windows.h"

namespace {

constexpr u16 kOwnWindow = 0x46;
constexpr u16 kNumberWindow = 0x47;  // + party slot
constexpr u16 kNumberAttr = 0xE000;
constexpr u8 kSoundUsed = 0xBD, kSoundAmounts = 0xCC;
constexpr u8 kPadClose = 0xF0;  // A, B, C or Start
constexpr u8 kKindItem = 2;     // GetItemTechSkillEffect's kind
// Items the rules name by id: a revival (only a down member), a cure that
// works down or not, and the one item for characters 6 and 7 alone.
constexpr u8 kItemRevive = 0x82, kItemAnyState = 0x86, kItemChar67 = 0x90;
constexpr u8 kStatusDown = 1u << CharStatus_Down;
// UsedEffect_Bits
constexpr u8 kResultNoEffect = 0x01, kResultFull = 0x02, kResultChar67 = 0x04,
             kResultNotChar67 = 0x08;
// UsedEffect_Party
constexpr u8 kPartyRules = 0x01, kPartySkipped67 = 0x02;

u32 record_of(u8 id) { return CharStats + CharStats_Size * id; }
bool is_char67(u32 record) { return record == record_of(6) || record == record_of(7); }

void count_up() { wr8(UsedEffect_Count, (u8)(rd8(UsedEffect_Count) + 1)); }
// A skipped member takes its amount back out of the count; the count never
// goes below 0, so the number windows never look for more amounts than the
// slot bits hold.
void count_down() {
  const u8 n = rd8(UsedEffect_Count);
  if (n != 0) wr8(UsedEffect_Count, (u8)(n - 1));
}
void set_slot(u32 s, u16 amount) {
  wr8(UsedEffect_Slots, (u8)(rd8(UsedEffect_Slots) | (1u << s)));
  wr16(UsedEffect_Amounts + 2 * s, amount);
}
void clear_slot(u32 s) { wr8(UsedEffect_Slots, (u8)(rd8(UsedEffect_Slots) & ~(1u << s))); }
void set_result(u8 bits) { wr8(UsedEffect_Bits, (u8)(rd8(UsedEffect_Bits) | bits)); }

// One member of a whole-party item: down members and characters 6 and 7
// are passed over; a member already at full HP keeps no amount but still
// takes the status mask.
void apply_to_party_member(u32 s, u8 id, u16 amount, u8 mask) {
  set_slot(s, amount);
  if (amount != 0) count_up();
  const u32 rec = record_of(id);
  if (is_char67(rec)) {
    clear_slot(s);
    count_down();
    wr8(UsedEffect_Party, (u8)(rd8(UsedEffect_Party) | kPartySkipped67));
    return;
  }
  const u8 status = rd8(rec + CharStat_Status);
  if (status & kStatusDown) {
    clear_slot(s);
    count_down();
    return;
  }
  const u16 max = rd16(rec + CharStat_MaxHP);
  if (rd16(rec + CharStat_HP) >= max) {
    clear_slot(s);
    count_down();
  }
  u16 hp = (u16)(rd16(rec + CharStat_HP) + amount);
  if (hp > max) hp = max;
  wr16(rec + CharStat_HP, hp);
  wr8(rec + CharStat_Status, (u8)(status & mask));
}

// A one-member item, after the eligibility rules: HP up to the maximum and
// the status mask, with the cure's result for items that carry one.
void apply_to_member(u32 rec, u8 item, u16 amount, u8 mask) {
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
  if (item != kItemRevive && item != kItemAnyState && mask != 0xFF) {
    wr8(UsedEffect_Cure, 1);
    if ((u8)(status & mask) == status) wr8(UsedEffect_Cure, 2);  // nothing to clear
  }
  wr8(rec + CharStat_Status, (u8)(status & mask));
}

// Whether the item takes hold on the member; when not, the reason is left
// in the result bits and nothing is shown.
bool member_qualifies(u32 rec, u8 item) {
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
  set_result(refusal);
  wr8(UsedEffect_Count, 0);
  return false;
}

// The effect text of the item; an id before the table's first has no
// entry and says the use had no effect.
u32 item_text(u8 item) {
  if (item < kItemUsed_FirstId) return UsedEffect_NoEffectText;
  return rd32(ItemUsed_MsgTbl + sx16((u16)(4 * (item - kItemUsed_FirstId))));
}

// The text that tells what the use did, from the results.
u32 effect_text() {
  const u32 own = item_text(rd8(Menu_SelectedId));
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
  if (bits & kResultChar67) return UsedEffect_Char67Text;
  if (bits & kResultNoEffect) return UsedEffect_NoEffectText;
  if (bits & kResultFull) return UsedEffect_FullHPText;
  return own;
}

// D0.w, D1.w := the current window's top-left cell + (1, 1), where its text
// starts.
void window_text_cell() {
  const u32 rec = current_window_record();
  setb(D0, rd8(rec + 2));
  setw(D0, D0 + 1);
  setb(D1, rd8(rec + 3));
  setw(D1, D1 + 1);
}

// Text_NumberBuffer := the item's name and the text after it, ended by
// `end`. A0 is the name when called.
void compose_announcement(u8 end) {
  A1 = 0xFFFF0000u | Text_NumberBuffer;
  for (u8 b; (b = rd8(A0)) != 0xFE; A0 += 1, A1 += 1) wr8(A1, b);
  A0 = UsedEffect_SuffixText;
  for (u8 b; (b = rd8(A0)) != 0xFF; A0 += 1, A1 += 1) wr8(A1, b);
  wr8(A1, end);
}

// Word pushes and pops of RAM cells on the 68000 stack.
void push_word(u32 cell) {
  A7 -= 2;
  wr16(A7, rd16(cell));
}
void pop_word(u32 cell) {
  wr16(cell, rd16(A7));
  A7 += 2;
}

}  // namespace

// Text at the current window's text cell, typed (0) or at once (1).
#define PRINT_AT_WINDOW(text, at_once) \
  do {                                 \
    window_text_cell();                \
    setw(D2, kWindowTextAttr);         \
    D4 = (at_once);                    \
    A0 = (text);                       \
    JSR(LoadWindowTiles, RA_SELF);     \
  } while (0)

// The item's name with the text after it, in the current window.
#define ANNOUNCE(end, at_once)                                \
  do {                                                        \
    A0 = Item_Names;                                          \
    setw(D0, rd8(Menu_SelectedId) - 1);                       \
    JSR(GetOffsetByID_FE_Delim, RA_SELF);                     \
    compose_announcement(end);                                \
    PRINT_AT_WINDOW(0xFFFF0000u | Text_NumberBuffer, at_once); \
  } while (0)

// Frame waits, frames + 1 at most, cut short by any newly pressed button.
#define WAIT_OR_BUTTON(frames)                 \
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
#define REDRAW_OVERVIEW()                              \
  do {                                                 \
    push_word(Window_Top);                             \
    JSR(CalcWinIDAndCharNum, RA_SELF);                 \
    wr16(Window_Top, (u16)(D0 + kMenuWin_Overview));   \
    JSR(Win_CharStatsOverview_Main, RA_SELF);          \
  } while (0)

// The item's effect on the chosen member or the whole party, with what
// happened left in UsedEffect_Result; each visited member gets a roll of
// its own.
#define APPLY_ITEM_EFFECT()                                                  \
  do {                                                                       \
    D0 = 0;                                                                  \
    wr8(UsedEffect_Bits, 0);                                                 \
    wr8(UsedEffect_Cure, 0);                                                 \
    wr8(UsedEffect_Party, 0);                                                \
    wr8(UsedEffect_Slots, 0);                                                \
    wr8(UsedEffect_Count, 0);                                                \
    const u8 item_ = rd8(Menu_SelectedId);                                   \
    if (rd8(Menu_TargetKind) & 1) {                                          \
      wr8(UsedEffect_Party, kPartyRules);                                    \
      for (u32 s_ = 0; s_ < Party_Places; s_++) {                            \
        PUSH32(D7);                                                          \
        PUSH32(A0);                                                          \
        setb(D0, item_);                                                     \
        D1 = kKindItem;                                                      \
        JSR(GetItemTechSkillEffect, RA_SELF);                                \
        A0 = POP32();                                                        \
        D7 = POP32();                                                        \
        const u8 id_ = rd8(Party_Members + s_);                              \
        if (id_ == 0xFF) break;                                              \
        apply_to_party_member(s_, id_, (u16)D0, (u8)D1);                     \
      }                                                                      \
    } else {                                                                 \
      setb(D0, item_);                                                       \
      D1 = kKindItem;                                                        \
      JSR(GetItemTechSkillEffect, RA_SELF);                                  \
      const u32 s_ = rd8(Window_TargetCursor);                               \
      const u32 rec_ = record_of(rd8(Party_Members + s_));                   \
      u16 amount_ = (u16)D0;                                                 \
      if (amount_ == 1) amount_ = rd16(rec_ + CharStat_MaxHP) >> 2;          \
      set_slot(s_, amount_);                                                 \
      if (amount_ != 0) wr8(UsedEffect_Count, 1);                            \
      if (member_qualifies(rec_, item_)) apply_to_member(rec_, item_, amount_, (u8)D1); \
    }                                                                        \
  } while (0)

ORBT_ROUTINE(05BA98, Win_ItemUsedMsg) {
  if (window_first_call()) {
    ANNOUNCE(0xFF, 0);
    wr8(Sound_Queue, kSoundUsed);
    WAIT_OR_BUTTON(120);
    APPLY_ITEM_EFFECT();
    PRINT_AT_WINDOW(effect_text(), 0);
    WAIT_OR_BUTTON(59);

    // The message window closed and opened again at once, so that the
    // overview drawn in between shows the new HP beneath it; the window
    // ids are put back, so this stays the current handler.
    push_word(Window_Top);
    push_word(Window_Previous);
    bset_ram(Window_DrawMode, 0);
    JSR(Window_Destroy, RA_SELF);
    REDRAW_OVERVIEW();
    pop_word(Window_Top);
    setw(D0, kOwnWindow);
    bset_ram(Window_DrawMode, 0);
    JSR(Window_Create, RA_SELF);
    pop_word(Window_Previous);
    pop_word(Window_Top);
    ANNOUNCE(0xFE, 1);
    PRINT_AT_WINDOW(effect_text(), 1);

    REDRAW_OVERVIEW();
    // A number window per member who gained HP, in slot order; never more
    // windows than amounts counted, nor than slots marked.
    const u8 count = rd8(UsedEffect_Count);
    if (count != 0) {
      const u8 slots = rd8(UsedEffect_Slots);
      u32 shown = 0;
      for (u32 s = 0; s < Party_Places && shown < count; s++) {
        if (!(slots & (1u << s))) continue;
        movem_push_l(0x01F0);  // d4-d7/a0
        D0 = rd16(UsedEffect_Amounts + 2 * s);
        D1 = 1;
        JSR(Decimal_FiveDigits, RA_SELF);
        setw(D0, kNumberWindow + s);
        bset_ram(Window_DrawMode, 0);
        JSR(Window_Create, RA_SELF);
        window_text_cell();
        setw(D2, kNumberAttr);
        D4 = 1;
        A0 = 0xFFFF0000u | (Text_NumberBuffer + 2);  // hundreds, tens, units
        JSR(LoadWindowTiles, RA_SELF);
        movem_pop_l(0x01F0);
        shown++;
      }
      if (shown != 0) wr8(Sound_Queue, kSoundAmounts);
    }
    pop_word(Window_Top);
  }

  WAIT_OR_BUTTON(119);
  setw(D0, rd8(Joypad_Pressed) & kPadClose);
  if ((D0 & 0xFFFF) == 0) return RTS();

  REMOVE_CURSOR();
  wr8(Window_TargetCursor, 0);
  // Back to the menu's three windows: options, overview and money.
  for (s32 n = (s32)rd8(Window_Count) - 3; n > 0; n--) {
    wr8(Window_DrawMode, 2);
    PUSH32(D7);
    JSR(Window_Destroy, RA_SELF);
    D7 = POP32();
  }
  wr8(Window_SetUp, 0);
  wr16(Window_Top, kMenuWin_Options);
  wr32(Window_Choice1, 0);
  D0 = 0;
  bset_ram(Menu_AutoConfirm, 0);
  return RTS();
}
