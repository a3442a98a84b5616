// The bag-full dialogue's other way out: the picked item used on the spot.
// The member choice (windows 9-12, one per party size 5 down to 2) lies
// under the party overview; the use is booked first (messages, the bag,
// the find's flag), then the overview's handler (windows 13-17) applies
// the item with the field's effect rules, says what happened, shows the
// amounts gained and ends the dialogue.
#include "game/field/menus/used_effect.h"
#include "game/field/town/chest_dialogue.h"

namespace {

using namespace used_effect;

constexpr u16 kMembersCursorX = 0xA8, kMembersCursorY = 0xC8;

// A whole-party member whose amount is not shown: its slot bit cleared and
// the count lowered. The count is raised only for an amount but lowered
// for every member passed over, so it can wrap past 0 to 0xFF; the number
// windows go by the slot bits, and a wrapped count still reads as "some".
void pass_over(u32 s) {
  clear_slot(s);
  wr8(UsedEffect_Count, (u8)(rd8(UsedEffect_Count) - 1));
}

// One member of a whole-party item: characters 6 and 7 are passed over; a
// member already at full HP keeps no amount but still takes the status
// mask (the count wrapping as above).
void apply_to_party_member(u32 s, u8 id, u16 amount, u8 mask) {
  set_slot(s, amount);
  if (amount != 0) count_up();
  const u32 rec = record_of(id);
  if (is_char67(rec)) {
    pass_over(s);
    wr8(UsedEffect_Party, (u8)(rd8(UsedEffect_Party) | kPartySkipped67));
    return;
  }
  heal_party_member(s, rec, amount, mask, pass_over);
}

// The text that tells what the use did; the found items' own texts start
// one byte after the address the table gives.
u32 chest_effect_text() {
  return effect_text(own_text(Chest_MessageTable, kChestMessage_FirstId, rd8(Menu_SelectedId)),
                     UsedEffect_Char67Text);
}

}  // namespace

// The picked item's use booked: the message in the message window, a used
// bag item's byte given to the found item, the find's flag; after A, B or
// C the window on top starts over.
ORBT_ROUTINE(067D3E, sub_67D3E) {
  wr8(Sound_Queue, kSoundUsed);
  JSR(F_067AA2, RA_SELF);
  A1 = 0xFFFF0000u | chest::kTextBuffer;
  CHEST_APPEND_NAME(rd16(ChestMenu_FoundItem));
  if (rd8(ChestMenu_ChoseFound) != 0) {
    CHEST_APPEND(ChestMenu_UsedEnding);
    CHEST_PUT(chest::kTextEnd);
    CHEST_PRINT_MESSAGE(0xFFFF0000u | chest::kTextBuffer);
  } else {
    CHEST_APPEND(ChestMenu_TakenForUsedEnding);
    CHEST_PUT(chest::kNewLine);
    CHEST_PUT(chest::kNewLine);
    CHEST_APPEND_NAME(rd16(ChestMenu_ChosenItem));
    CHEST_APPEND(ChestMenu_UsedEnding);
    CHEST_PUT(chest::kTextEnd);
    CHEST_PRINT_MESSAGE(0xFFFF0000u | chest::kTextBuffer);
    CHEST_SWAP_INTO_BAG((u8)rd16(ChestMenu_ChosenItem));
  }
  CHEST_SET_FIND_FLAG();
  CHEST_WAIT(kPadAnyABC);
  restart_window_handler();
  return RTS();
}

ORBT_ROUTINE(067276, Win_ChestCharList) {
  if (window_first_call()) {
    // The overview opened over the list at once; the list stays the
    // window whose handler runs.
    push_word(Window_Top);
    JSR(CalcWinIDAndCharNum, RA_SELF);
    bset_ram(Window_DrawMode, 0);
    setw(D0, D0 + chest::kWinOverview);
    JSR(Window_Create, RA_SELF);
    JSR(Win_CharStatsOverview_Main, RA_SELF);
    pop_word(Window_Top);
    PRINT_MEMBER_LIST(ItemTarget_EndScript, Window_ListCursor, kMembersCursorX, kMembersCursorY);
  }
  STEP_CURSOR(Window_ListCursor, rd16(Menu_PartySize) - 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    JSR(F_069A32, RA_SELF);  // the arrow left on the member
    REMOVE_CURSOR();
    JSR(F_067D3E, RA_SELF);
    JSR(CalcWinIDAndCharNum, RA_SELF);
    wr16(Window_Top, (u16)(D0 + chest::kWinOverview));
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    restart_window_handler();
    wr8(Window_ListCursor, 0);
    bset_ram(Window_DrawMode, 0);
    JSR(Window_Destroy, RA_SELF);
    JSR(Window_Destroy, RA_SELF);
  }
  return RTS();
}

// The item's effect on the chosen member or the whole party, with what
// happened left in UsedEffect_Result; each visited member gets a roll of
// its own, and a whole-party item heals down members too.
#define APPLY_FOUND_ITEM_EFFECT()                                            \
  do {                                                                       \
    const u8 item_ = (u8)rd16(ChestMenu_ChosenItem);                         \
    const u32 rec_item_ = item_record(item_);                                \
    wr8(Menu_SelectedId, item_);                                             \
    wr32(Menu_SelectedRecord, rec_item_);                                    \
    wr8(Menu_TargetKind, rd8(rec_item_ + ItemRec_Range) & 0x0F);             \
    clear_results();                                                         \
    if (rd8(rec_item_ + ItemRec_Range) & 1) {                                \
      wr8(UsedEffect_Party, kPartyRules);                                    \
      for (u32 s_ = 0; s_ < Party_Places; s_++) {                            \
        setb(D0, item_);                                                     \
        D1 = kKindItem;                                                      \
        JSR(GetItemTechSkillEffect, RA_SELF);                                \
        const u8 id_ = rd8(Party_Members + s_);                              \
        if (id_ == 0xFF) break;                                              \
        apply_to_party_member(s_, id_, (u16)D0, (u8)D1);                     \
      }                                                                      \
    } else {                                                                 \
      UE_USE_ITEM_ON_MEMBER(item_, Window_ListCursor);                       \
    }                                                                        \
  } while (0)

// The effect text printed at once in the message window.
#define PRINT_EFFECT_TEXT()                                                  \
  CHEST_PRINT_AT(chest_effect_text() + 1, group_window_record(chest::kWinMessage), 1, \
                 chest::kPrintPage)

// A number window (window kWinAmount + slot) for every party slot whose
// bit is set, showing the slot's amount, then the amounts' sound.
#define CHEST_SHOW_AMOUNTS()                                                  \
  do {                                                                       \
    const u8 slots_ = rd8(UsedEffect_Slots);                                 \
    for (u32 s_ = 0; s_ < Party_Places; s_++) {                              \
      if (!(slots_ & (1u << s_))) continue;                                  \
      movem_push_l(0x01F0); /* d4-d7/a0 */                                   \
      D0 = rd16(UsedEffect_Amounts + 2 * s_);                                \
      D1 = 1;                                                                \
      JSR(Decimal_FiveDigits, RA_SELF);                                      \
      setw(D0, chest::kWinAmount + s_);                                      \
      bset_ram(Window_DrawMode, 0);                                          \
      JSR(Window_Create, RA_SELF);                                           \
      window_text_cell();                                                    \
      setw(D2, kNumberAttr);                                                 \
      D4 = 1;                                                                \
      A0 = 0xFFFF0000u | (Text_NumberBuffer + 2); /* hundreds, tens, units */ \
      JSR(LoadWindowTiles, RA_SELF);                                         \
      movem_pop_l(0x01F0);                                                   \
    }                                                                        \
    wr8(Sound_Queue, kSoundAmounts);                                         \
  } while (0)

ORBT_ROUTINE(0673DC, Win_ChestMessage) {
  if (!window_first_call()) return RTS();
  JSR(Win_CharStatsOverview_Main, RA_SELF);
  APPLY_FOUND_ITEM_EFFECT();

  bset_ram(Window_DrawMode, 0);
  D0 = chest::kWinMessage;
  JSR(Window_Draw, RA_SELF);
  PRINT_EFFECT_TEXT();
  UE_WAIT_OR_BUTTON(59);

  // The overview closed and opened again at once, so that it shows the
  // new HP, with the message printed again in between.
  push_word(Window_Top);
  push_word(Window_Previous);
  bset_ram(Window_DrawMode, 0);
  JSR(Window_Destroy, RA_SELF);
  PRINT_EFFECT_TEXT();
  JSR(CalcWinIDAndCharNum, RA_SELF);
  setw(D0, D0 + chest::kWinOverview);
  bset_ram(Window_DrawMode, 0);
  JSR(Window_Create, RA_SELF);
  JSR(Win_CharStatsOverview_Main, RA_SELF);
  pop_word(Window_Previous);
  pop_word(Window_Top);

  if (rd8(UsedEffect_Count) != 0) CHEST_SHOW_AMOUNTS();

  UE_WAIT_OR_BUTTON(119);
  REMOVE_CURSOR();
  wr8(Window_ListCursor, 0);
  CHEST_WAIT(0xFF);
  wr8(ChestMenu_Done, chest::kDone);
  return DestroyAllWindows();
}
