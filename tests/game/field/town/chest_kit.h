// The item-found routine and its bag-full dialogue on a fake cartridge:
// field routine 0x24's window group with the dialogue's real handlers,
// ItemData records, item names, the find's texts (each its address's low
// byte, ended by 0xFE), the found items' use messages, a chest object, and
// recording doubles of the chest's frame, the party overview and the effect
// roll. Builds on the item menu's kit: its window stack, printer, cursor and
// pad-script frame waits note every call; the script's pads come only at
// the frames that send plane A.
#pragma once

#include <string>
#include <vector>

#include "game/field/town/chest_dialogue.h"
#include "tests/game/field/item_menu_kit.h"

namespace ck {

using imk::Pad;
using mf::st;
using Lines = std::vector<std::string>;

inline constexpr u32 kGroup = 0x160000;
inline constexpr u32 kWinFoundItem = 0x066FB2, kWinItemList = 0x066E66, kWinDecide = 0x067054,
                     kWinConfirm = 0x067198, kWinCharList = 0x067276, kWinMessage = 0x0673DC;
inline constexpr u32 kOverview = 0x05805C, kCursorStep = 0x069F3C,
                     kAnimate = 0x04472E, kLoadSprites = 0x044954, kBuildSprites = 0x0447FE,
                     kAnimateTiles = 0x0452D6;
// Window places (column, row).
inline constexpr u8 kMsgCol = 2, kMsgRow = 18;
inline constexpr u8 kFoundCol = 20, kFoundRow = 2;
inline constexpr u8 kListCol = 20, kListRow = 6;
inline constexpr u8 kDecideCol = 12, kDecideRow = 4;
inline constexpr u8 kConfirmCol = 14, kConfirmRow = 8;
inline constexpr u8 kMembersCol = 4, kMembersRow = 2;
// The chest object: slot 14, as the examine code hands it over.
inline constexpr u32 kChest = 0xFFFFC000u + 0x40 * 14;
// The found items' use messages: item n's at kUseTexts + 4 n, {0xEE, 0x60,
// n, 0xFF}, printed from the second byte.
inline constexpr u32 kUseTexts = 0x170000;
inline constexpr u8 kLastItem = 0xA0;

// Buttons.
inline constexpr u8 kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08, kB = 0x10,
                    kA = 0x40;

using mf::Roll;
using mf::roll_calls;
using mf::rolls;

// The find the examine code describes.
struct Find {
  u8 contents;
  bool money = false;
  bool chest = true;
  u8 flag = 0x21;
  u8 kind = 1;
  u8 chest_kind = 0;
};

// The text script of the fixed texts the dialogue prints (first byte the
// address's low byte).
inline u8 mark(u32 text) { return (u8)(text & 0xFF); }

class ChestTest : public imk::ItemMenuTest {
 protected:
  void rec(u32 id, u8 col, u8 row, u32 handler) {
    cart.b(kGroup + 8 * id, {8, 4, col, row}).l(kGroup + 8 * id + 4, handler);
  }
  void SetUp() override {
    imk::ItemMenuTest::SetUp();
    rec(0, kMsgCol, kMsgRow, mf::kChoiceHandler);
    rec(1, kFoundCol, kFoundRow, kWinFoundItem);
    rec(2, kDecideCol, kDecideRow, kWinDecide);
    rec(3, kConfirmCol, kConfirmRow, kWinConfirm);
    for (u32 id = 4; id <= 8; id++) rec(id, kListCol, kListRow, kWinItemList);
    for (u32 id = 9; id <= 12; id++) rec(id, kMembersCol, kMembersRow, kWinCharList);
    for (u32 id = 13; id <= 17; id++) rec(id, mf::kOverviewCol, mf::kOverviewRow, kWinMessage);
    for (u32 id = 18; id <= 22; id++) rec(id, (u8)(20 + 4 * (id - 18)), 12, mf::kChoiceHandler);
    wr32(Window_GroupBase, kGroup);
    for (u32 t : {Found_EmptyText, Found_ChestName0, Found_ChestName1, Found_ChestSuffix,
                  Found_TakenEnding, Found_BagFullText, ChestMenu_PromptText, ChestMenu_KeptText,
                  ChestMenu_BagChoices, ChestMenu_FoundChoices, ChestMenu_BagQuestion,
                  ChestMenu_FoundQuestion, ChestMenu_LeftEnding, ChestMenu_ThrownEnding,
                  ChestMenu_TakenInsteadEnding, ChestMenu_UsedEnding,
                  ChestMenu_TakenForUsedEnding})
      cart.b(t, {mark(t), 0xFE});
    cart.b(MoneyFound_Suffix, {0x24, 0x25, 0xFF});
    for (u32 t : {UsedEffect_NoEffectText, UsedEffect_SomeSkippedText, UsedEffect_FullHPText,
                  UsedEffect_Char67Text, UsedEffect_NotChar67Text})
      cart.b(t, {0xEE, mark(t), 0xFF});
    for (u32 n = kChestMessage_FirstId; n < kLastItem; n++) {
      cart.l(Chest_MessageTable + 4 * (n - kChestMessage_FirstId), kUseTexts + 4 * n);
      cart.b(kUseTexts + 4 * n, {0xEE, 0x60, (u8)n, 0xFF});
    }
    // Every item a field item worth something unless a test says otherwise.
    for (u32 n = 1; n < kLastItem; n++) item((u8)n, {});
    rolls = {{20, 0xFE}};
    mf::double_item_effect(true);
    m68k_set_double(kOverview, [] { return mf::note(mf::fmt("overview %X", rd16(Window_Top))); });
    m68k_set_double(kCursorStep, [] { return RTS(); });
    m68k_set_double(kAnimate, [] {
      return mf::note(mf::fmt("chest anim %X", rd16(A4 + FieldObj_AnimOffset)));
    });
    m68k_set_double(kLoadSprites, [] { return RTS(); });
    m68k_set_double(kBuildSprites, [] { return RTS(); });
    m68k_set_double(kAnimateTiles, [] { return RTS(); });
    // The pad script is handed out at the frames that send plane A: the
    // dialogue's frames and its waits for a button. Every other frame (the
    // chest's, a window drawn over frames) has nothing pressed, so a press
    // is always seen by the window or wait it is meant for.
    imk::frames.drawing_frames = false;
    m68k_set_double(mf::kFrame, [] {
      quiet_frame("frame");
      return RTS();
    });
    m68k_set_double(mf::kWindowCreate, [] {
      if (!(rd8(Window_DrawMode) & 1)) quiet_frame("drawing frame");
      return imk::menu_create();
    });
    m68k_set_double(mf::kWindowDestroy, [] {
      if (!(rd8(Window_DrawMode) & 1)) quiet_frame("drawing frame");
      return imk::menu_destroy();
    });
    // Past the script and its budget the dialogue is told it is over, so
    // that a dialogue that never ends fails instead of hanging.
    m68k_set_double(mf::kPlaneAFrame, [] {
      imk::ItemMenuTest::advance_pad("plane A frame");
      if (imk::frames.over) wr8(ChestMenu_Done, chest::kDone);
      return RTS();
    });
    wr16(Game_Mode, 0x0C);
    wr16(GameMode_RoutineIndex, 0x24);
    for (u32 i = 0; i < 64; i++) wr8(kChest + i, 0);
  }

  static void quiet_frame(const char* what) {
    wr8(Joypad_Held, 0);
    wr8(Joypad_Pressed, 0);
    st.log.push_back(what);
  }

  void find(const Find& f) {
    wr8(FoundItem_Flag, f.flag);
    wr8(FoundItem_FlagKind, f.kind);
    wr8(FoundItem_Source, f.chest ? 0 : 1);
    wr32(FoundItem_Chest, f.chest ? kChest : 0);
    wr8(FoundItem_Contents, f.contents);
    wr8(FoundItem_IsMoney, f.money ? 1 : 0);
    wr8((kChest & 0xFFFFFF) + Chest_Kind, f.chest_kind);
  }

  // The whole field routine over the pad script.
  void run_find(const std::vector<Pad>& script) {
    imk::frames.script = script;
    imk::frames.next = 0;
    imk::frames.over = false;
    st.log.clear();
    st.open.clear();
    wr8(Window_Count, 0);
    wr8(Window_SetUp, 0);
    wr8(Sound_Queue, 0);
    kit::call_routine(F_066B10);
  }

  // A full bag of items 0x10, 0x11, ... (40 of them).
  static void full_bag() { imk::bag(numbered_items(40)); }

  static bool flag(u32 array, u8 n) { return rd8(array + n / 8) & (0x80 >> (n % 8)); }

  // The lines printed (their scripts' bytes), in order.
  static Lines texts() {
    Lines out;
    for (const std::string& l : st.log)
      if (l.rfind("text ", 0) == 0) out.push_back(l.substr(l.rfind(' ') + 1));
    return out;
  }
  // The printed lines that begin with `bytes`.
  static bool printed(const std::string& bytes) {
    for (const std::string& t : texts())
      if (t.rfind(bytes, 0) == 0) return true;
    return false;
  }
  static std::string hex(u8 b) { return mf::fmt("%02X", b); }
};

}  // namespace ck
