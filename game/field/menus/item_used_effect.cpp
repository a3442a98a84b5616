// The last window of using an item from the camp menu (window 0x46): it
// names the item, applies the item's effect to the chosen member or the
// whole party, says what happened, redraws the party overview, shows the
// amount each member gained in a small window of its own, and on A, B, C or
// Start closes the menu's windows back to the options window, which then
// runs its current line again.
#include "game/field/menus/used_effect.h"

namespace {

using namespace used_effect;

constexpr u16 kOwnWindow = 0x46;
constexpr u16 kNumberWindow = 0x47;  // + party slot

// One member of a whole-party item: down members and characters 6 and 7
// are passed over.
void apply_to_party_member(u32 s, u8 id, u16 amount, u8 mask) {
  set_slot(s, amount);
  if (amount != 0) count_up();
  const u32 rec = record_of(id);
  if (is_char67(rec)) {
    skip_party_member(s);
    wr8(UsedEffect_Party, (u8)(rd8(UsedEffect_Party) | kPartySkipped67));
    return;
  }
  if (rd8(rec + CharStat_Status) & kStatusDown) {
    skip_party_member(s);
    return;
  }
  heal_party_member(s, rec, amount, mask);
}

// The text that tells what the use did, from the results.
u32 item_effect_text() {
  return effect_text(own_text(ItemUsed_MsgTbl, kItemUsed_FirstId, rd8(Menu_SelectedId)),
                     UsedEffect_Char67Text);
}

}  // namespace

// The item's effect on the chosen member or the whole party, with what
// happened left in UsedEffect_Result; each visited member gets a roll of
// its own.
#define APPLY_ITEM_EFFECT()                                                  \
  do {                                                                       \
    D0 = 0;                                                                  \
    clear_results();                                                         \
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
      UE_USE_ITEM_ON_MEMBER(item_, Window_TargetCursor);                     \
    }                                                                        \
  } while (0)

ORBT_ROUTINE(05BA98, Win_ItemUsedMsg) {
  if (window_first_call()) {
    UE_ANNOUNCE(Item_Names, 0xFF, 0);
    wr8(Sound_Queue, kSoundUsed);
    UE_WAIT_OR_BUTTON(120);
    APPLY_ITEM_EFFECT();
    UE_PRINT_AT_WINDOW(item_effect_text(), 0);
    UE_WAIT_OR_BUTTON(59);
    UE_REOPEN_OVER_OVERVIEW(kOwnWindow);
    UE_ANNOUNCE(Item_Names, 0xFE, 1);
    UE_PRINT_AT_WINDOW(item_effect_text(), 1);

    UE_REDRAW_OVERVIEW();
    if (rd8(UsedEffect_Count) != 0) {
      u32 shown = 0;
      UE_SHOW_AMOUNTS(kNumberWindow, shown);
    }
    pop_word(Window_Top);
  }

  UE_WAIT_OR_BUTTON(119);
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
