// The camp menu's item branch on a fake cartridge: the field menu's window
// group reached through Window_FieldGroupTable (the menu's real handlers,
// the item windows' real handlers, recording doubles elsewhere), ItemData
// records, the key-item and item-message tables, item names and
// descriptions and the item windows' texts, each text its own address's low
// byte ended by 0xFF. Builds on the camp menu's fixture (its doubles of the
// window stack, printer, cursor and frame waits note every call), with a
// frame wait that hands out a script of held and pressed buttons.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/field/menus/item_menu.h"
#include "tests/game/field/menu_fixture.h"

namespace imk {

using mf::st;
using Lines = std::vector<std::string>;

// The field menu's group, where Window_FieldGroupTable sends field routine
// 0x04 (the camp menu).
inline constexpr u32 kFieldGroup = 0x068A00;
inline constexpr u32 kGroupIds = 0x140;
// The item windows' handlers.
inline constexpr u32 kWinItemList = 0x05B39A, kWinItemAction = 0x05B632,
                     kWinTargets = 0x05B8AC, kWinItemMessage = 0x05BA1E,
                     kWinItemUsed = 0x05BA98;
// The teleport destinations (doubled where a test uses a teleport item).
inline constexpr u32 kTownTeleport = 0x06042E, kDungeonTeleport = 0x0604F0;
// The key items' handlers.
inline constexpr u32 kKeyMap = 0x05C118, kKeyLandCrawler = 0x05C132, kKeyIceDigger = 0x05C158,
                     kKeyZorirUvoz = 0x05C17E, kKeyPennant = 0x05C1A4, kKeyWoodCarvin = 0x05C1C0,
                     kKeyNothing = 0x05C1DC;

// Window places (column, row) the kit gives the item windows.
inline constexpr u8 kListCol = 12, kListRow = 2;
inline constexpr u8 kActionCol = 20, kActionRow = 8;
inline constexpr u8 kTargetCol = 22, kTargetRow = 6;
inline constexpr u8 kYesNoCol = 30, kYesNoRow = 14;
inline constexpr u8 kMessageCol = 2, kMessageRow = 20;
inline constexpr u8 kLookCol = 4, kLookRow = 6;

// An ItemData record's fields the menus read.
struct Item {
  u8 type = 8;
  u8 range = 0;      // byte + 2: the low nibble is the target kind
  u16 price = 10;
  u16 equip = 0;     // bit c: character c may equip it
  u8 effect = 0;
  u8 base = 0;
};

// Buttons: pad bits.
inline constexpr u8 kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08, kB = 0x10,
                    kC = 0x20, kA = 0x40, kStart = 0x80;

struct Pad {
  u8 held = 0, pressed = 0;
};

struct Frames {
  std::vector<Pad> script;  // the pad after each frame wait
  size_t next = 0;
  size_t budget = 400;      // frames after which every button is pressed
  bool over = false;
  // Windows opened or closed without the at-once bit take a frame, as their
  // drawing does (the window stack's doubles otherwise take none).
  bool drawing_frames = false;
};
inline Frames frames;
// The camp menu fixture's doubles of Window_Create and Window_Destroy.
inline m68k_func* menu_create = nullptr;
inline m68k_func* menu_destroy = nullptr;

inline void bag(const std::vector<u8>& items) {
  for (u32 i = 0; i < Inventory_Size; i++)
    wr8(Inventory + i, i < items.size() ? items[i] : 0);
}
inline std::vector<u8> bag() {
  std::vector<u8> out;
  for (u32 i = 0; i < Inventory_Size && rd8(Inventory + i); i++) out.push_back(rd8(Inventory + i));
  return out;
}

// The log lines that begin with one of the prefixes.
using mf::only;

// Presses with idle frames between them, so that each lands on the input
// call of the window then on top whatever frames its windows take to draw.
inline std::vector<Pad> presses(std::initializer_list<u8> buttons, size_t idle = 4) {
  std::vector<Pad> out;
  for (u8 b : buttons) {
    out.push_back({0, b});
    out.insert(out.end(), idle, Pad{});
  }
  return out;
}

class ItemMenuTest : public mf::MenuTest {
 protected:
  void record(u32 id, u8 col, u8 row, u32 handler, u8 width = 8, u8 height = 4) {
    cart.b(kFieldGroup + 8 * id, {width, height, col, row}).l(kFieldGroup + 8 * id + 4, handler);
  }
  void item(u8 id, const Item& it) {
    const u32 r = ItemData + ItemData_Size * (id - 1u);
    cart.b(r, {it.effect, it.base, it.range}).w(r + 0x08, it.equip).b(r + Item_Type, {it.type});
    cart.w(r + 0x14, it.price);
  }
  // KeyItem_ActionTbl: {id, handler} records, then the end word.
  void key_items(const std::vector<std::pair<u8, u32>>& records) {
    u32 a = KeyItem_ActionTbl;
    for (auto [id, handler] : records) cart.b(a, {id, 0xEE}).l(a + 2, handler), a += 6;
    cart.w(a, 0xFFFF);
  }
  // ItemUse_MessageTbl: {id, script} records, then the end word.
  void item_messages(const std::vector<std::pair<u8, u32>>& records) {
    u32 a = ItemUse_MessageTbl;
    for (auto [id, script] : records) cart.b(a, {id, 0xEE}).l(a + 2, script), a += 6;
    cart.w(a, 0xFFFF);
  }

  void SetUp() override {
    mf::MenuTest::SetUp();
    // The group: the camp menu fixture's records, then the item windows.
    for (u32 i = 0; i < 8 * kGroupIds; i++)
      cart.bytes().at(kFieldGroup + i) = cart.bytes().at(mf::kGroup + i);
    for (u32 id = 7; id <= 46; id++) record(id, kListCol, kListRow, kWinItemList);
    record(0x2F, kActionCol, kActionRow, kWinItemAction);
    for (u32 id = 0x30; id <= 0x33; id++) record(id, kTargetCol, kTargetRow, kWinTargets);
    record(0x34, kYesNoCol, kYesNoRow, mf::kChoiceHandler);
    record(0x35, kMessageCol, kMessageRow, kWinItemMessage);
    record(0x46, kMessageCol, kMessageRow, kWinItemUsed);
    record(0x4C, kLookCol, kLookRow, mf::kChoiceHandler);
    cart.w(Window_FieldGroupTable + kFieldRoutine_Menu / 2,
           (u16)(kFieldGroup - Window_FieldGroupTable));
    wr32(Window_GroupBase, kFieldGroup);
    cart.b(MenuOptions_WindowTbl, {kItemWin_ListBase});  // the item line's first page
    // Names and descriptions: item n's are {0x4E, n, 0xFE} and {0x44, n,
    // 0xFE} (n below 0xF0).
    u32 n = Item_Names, d = Item_Descriptions;
    for (u32 id = 1; id < 0xF0; id++) {
      cart.b(n, {0x4E, (u8)id, 0xFE}), n += 3;
      cart.b(d, {0x44, (u8)id, 0xFE}), d += 3;
    }
    for (u32 t : {ItemList_RowScript, ItemList_EndScript, ItemAction_Labels, ItemAction_Choices,
                  ItemMessage_Script, ItemNoEffect_Ending, ItemDiscard_QuestionEnding,
                  ItemDiscarded_Ending, ItemNotDiscardable_Ending, ItemTarget_RowScript,
                  ItemTarget_EndScript, ItemLook_EquipScript, Text_YesNoScript})
      cart.b(t, {(u8)(t & 0xFF), 0xFF});
    key_items({});
    item_messages({});
    frames = Frames{};
    // The frame waits hand out the pad script.
    m68k_set_double(mf::kPlaneAFrame, [] { return pad_frame("plane A frame"); });
    m68k_set_double(mf::kFrame, [] { return pad_frame("frame"); });
    // A typed text (D4 = 0) takes a frame, as typing does; one printed at
    // once takes none.
    m68k_set_double(mf::kWindowTiles, [] {
      st.log.push_back(mf::fmt("text %06X @%u,%u %04X", A0 & 0xFFFFFF, (u16)D0, (u16)D1,
                               (u16)D2) +
                       mf::fmt(" p%u d%u ", (u16)D3, D4) + mf::bytes_at(A0));
      if (D4 == 0) advance_pad("typing frame");
      return RTS();
    });
    menu_create = m68k_double_for(mf::kWindowCreate);
    menu_destroy = m68k_double_for(mf::kWindowDestroy);
    m68k_set_double(mf::kWindowCreate, [] {
      if (frames.drawing_frames && !(rd8(Window_DrawMode) & 1)) advance_pad("drawing frame");
      return menu_create();
    });
    m68k_set_double(mf::kWindowDestroy, [] {
      if (frames.drawing_frames && !(rd8(Window_DrawMode) & 1)) advance_pad("drawing frame");
      return menu_destroy();
    });
    m68k_set_double(kWinItemUsed, [] {
      st.log.push_back(mf::fmt("used window on %u", rd8(Window_TargetCursor)));
      return RTS();
    });
    wr16(Window_Top, 0);
  }

  static u32 pad_frame(const char* what) {
    advance_pad(what);
    return RTS();
  }
  // One frame: the next pad of the script into Joypad_Held and
  // Joypad_Pressed, and a line in the log.
  static void advance_pad(const char* what) {
    Pad p;
    if (frames.next < frames.script.size()) {
      p = frames.script[frames.next];
    } else if (frames.next >= frames.script.size() + frames.budget) {
      if (!frames.over) ADD_FAILURE() << "the frames ran past the script and its budget";
      frames.over = true;
      p = {0, 0xF0};
    }
    frames.next++;
    wr8(Joypad_Held, p.held);
    wr8(Joypad_Pressed, p.pressed);
    st.log.push_back(what);
  }

  // Runs the whole camp menu (the field routine) over the pad script.
  void run_menu(const std::vector<Pad>& script) {
    frames.script = script;
    frames.next = 0;
    wr8(Window_Count, 0);
    wr8(Window_SetUp, 0);
    st.open.clear();
    kit::call_routine(F_057B32);
  }

  // One window step as Window_Update runs it, with this pad.
  void step(Pad p = {}) {
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
    wr16(Window_Cursor_Obj, 0x0034);
    wr8(Joypad_Held, p.held);
    wr8(Joypad_Pressed, p.pressed);
    update();
  }

  // The windows as the item list leaves them open on `page`, with its
  // page windows over the options, overview and money windows.
  void list_open(u16 page) {
    menu_open();
    for (u16 p = 0; p <= page; p++) {
      u16 id = kItemWin_ListBase + 8 * p;
      if (p == rd16(MenuList_State + 2)) id += 7 - rd16(MenuList_State + 4);
      st.open.push_back(id);
    }
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, st.open.back());
    wr16(Window_Previous, st.open[st.open.size() - 2]);
    wr16(MenuList_Page, page);
  }
  // MenuList_State for a bag of `count` items.
  void list_of(u16 count) { mf::set_list(count), wr16(MenuList_Page, 0); }
  // Items 0x10, 0x11, ...: `count` of them, as a bag holds them.
  static std::vector<u8> numbered_items(u32 count) {
    std::vector<u8> items;
    for (u32 i = 0; i < count; i++) items.push_back((u8)(0x10 + i));
    return items;
  }
  // A bag of the 12 `items`, the list on page 1, and the action window
  // opened over it, on top (Window_Previous as the list left it).
  void action_over_list(const std::vector<u8>& items) {
    imk::bag(items);
    list_of(12);
    list_open(1);
    st.open.push_back(kItemWin_Action);
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, kItemWin_Action);
  }
  // The same with 12 numbered items, the list's cursor on row 2 (bag byte
  // 10) and the list's page as the window below the action window.
  void action_window_open() {
    action_over_list(numbered_items(12));
    wr8(Window_Choice2, 2);
    wr16(Window_Previous, st.open[st.open.size() - 2]);
  }
  // The windows made and closed from the first `from` on.
  static Lines windows_from(const std::string& from) {
    Lines all = only({"create", "destroy"}), out;
    auto at = std::find(all.begin(), all.end(), from);
    if (at != all.end()) out.assign(at, all.end());
    return out;
  }
  // The texts printed at once in the used-item or used-effect window (its
  // second pass), as their bytes.
  static Lines effect_texts() {
    Lines out;
    for (const std::string& l : st.log)
      if (l.rfind("text ", 0) == 0 && l.find(" @3,21 ") != std::string::npos &&
          l.find(" d1 ") != std::string::npos)
        out.push_back(l.substr(l.rfind(' ') + 1));
    return out;
  }
};

}  // namespace imk
