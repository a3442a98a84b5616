// What the item-found routine and its bag-full dialogue share: the
// dialogue's window ids, the text composed in the list area, printing in
// the top window or in the message window below, the waits for a button,
// the find's flag, one frame of the chest's animation and the found item
// taken into the bag in place of another.
#pragma once

#include "game/field/menus/item_menu.h"

namespace chest {

// Window ids of field routine 0x24's group.
inline constexpr u16 kWinMessage = 0, kWinFound = 1, kWinDecide = 2, kWinConfirm = 3;
inline constexpr u16 kWinBagPage = 4;     // + the bag page 0-4
inline constexpr u16 kWinMembers = 9;     // + the party's empty places (5 down to 2 members)
inline constexpr u16 kWinOverview = 13;   // + the party's empty places
inline constexpr u16 kWinAmount = 18;     // + party slot
inline constexpr u16 kLastBagPage = 4;
inline constexpr u8 kDone = 0xFF;
inline constexpr u8 kSoundChest = 0xE1;
// Messages are composed from the start of the list area, ended by 0xFE.
inline constexpr u32 kTextBuffer = ORBT_OVERLAY(MenuList_State, 0);
inline constexpr u8 kTextEnd = 0xFE, kNewLine = 0xFB;
// The window the printer's page code restarts for the dialogue's texts.
inline constexpr u16 kPrintPage = 2;
// Items of the field type that go to the throw-away question only.
inline bool throw_only(u8 id) {
  return id == kItem_TownTeleport || id == kItem_DungeonEscape || id == kItem_NoTargetUse;
}

// The find has a flag when its number or its array byte is not 0.
inline bool find_has_flag() {
  return rd8(FoundItem_Flag) != 0 || rd8(FoundItem_FlagKind) != 0;
}

}  // namespace chest

// `script` printed at once at the cell (column + 1, row + dy) of the window
// whose record is `rec`, with D3 = `page`.
#define CHEST_PRINT_AT(script, rec, dy, page)                                  \
  do {                                                                         \
    const u32 cp_rec = (rec);                                                  \
    PRINT_SCRIPT((script), rd8(cp_rec + 2) + 1, rd8(cp_rec + 3) + (dy), (page), 1); \
  } while (0)

// A text in the message window (window 0), on its first line.
#define CHEST_PRINT_MESSAGE(script) \
  CHEST_PRINT_AT(script, group_window_record(chest::kWinMessage), 1, chest::kPrintPage)

// Frames (plane A sent each) until Joypad_Pressed has a bit of `mask`.
#define CHEST_WAIT(mask)                                  \
  do {                                                    \
    JSR(DMAPlane_A_VInt, RA_SELF);                        \
  } while ((rd8(Joypad_Pressed) & (mask)) == 0)

// Text up to its 0xFE appended at A1.
#define CHEST_APPEND(text)              \
  do {                                  \
    A0 = (text);                        \
    JSR(F_067E94, RA_SELF);             \
  } while (0)

// Item `id`'s name appended at A1.
#define CHEST_APPEND_NAME(id)                      \
  do {                                             \
    A0 = Item_Names;                               \
    D0 = 0;                                        \
    setw(D0, (u16)((id) - 1));                     \
    JSR(GetOffsetByID_FE_Delim, RA_SELF);          \
    JSR(F_067E94, RA_SELF);                        \
  } while (0)

// The byte `b` appended at A1.
#define CHEST_PUT(b)      \
  do {                    \
    wr8(A1, (b));         \
    A1 += 1;              \
  } while (0)

// The find's flag set in the array its kind byte names, when it has one.
#define CHEST_SET_FIND_FLAG()                             \
  do {                                                    \
    if (chest::find_has_flag()) {                         \
      D0 = rd8(FoundItem_Flag);                           \
      const u8 kind_ = rd8(FoundItem_FlagKind);           \
      if (kind_ == 0)                                     \
        JSR(EventFlags_Set, RA_SELF);                     \
      else if (kind_ == 1)                                \
        JSR(ChestFlags_Set, RA_SELF);                     \
      else                                                \
        JSR(TempEveFlags_Set, RA_SELF);                   \
    }                                                     \
  } while (0)

// The chest's lid sound and one frame of the field with the chest object's
// animation word set to `anim` (A0, A3 and A4 kept).
#define CHEST_LID_FRAME(anim)                             \
  do {                                                    \
    wr8(Sound_Queue, chest::kSoundChest);                 \
    PUSH32(A0);                                           \
    PUSH32(A3);                                           \
    PUSH32(A4);                                           \
    A4 = rd32(FoundItem_Chest);                           \
    wr16(A4 + FieldObj_AnimOffset, (anim));               \
    wr16(Joypad_Held, 0);                                 \
    JSR(FieldObj_Animate2, RA_SELF);                      \
    JSR(Field_LoadSprites, RA_SELF);                      \
    JSR(Field_BuildSprites, RA_SELF);                     \
    JSR(AnimateTiles, RA_SELF);                           \
    JSR(VInt_Prepare, RA_SELF);                           \
    A4 = POP32();                                         \
    A3 = POP32();                                         \
    A0 = POP32();                                         \
  } while (0)

// The first bag byte holding `removed` emptied, the bag packed, and the
// found item put into the last byte.
#define CHEST_SWAP_INTO_BAG(removed)                                  \
  do {                                                                \
    const u8 removed_ = (removed);                                    \
    for (u32 i_ = 0; i_ < Inventory_Size; i_++)                      \
      if (rd8(Inventory + i_) == removed_) {                          \
        wr8(Inventory + i_, 0);                                       \
        break;                                                        \
      }                                                               \
    JSR(ReorderInventory, RA_SELF);                                   \
    wr8(Inventory + Inventory_Size - 1, (u8)rd16(ChestMenu_FoundItem)); \
  } while (0)
