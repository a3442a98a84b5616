// The battle-macro editor's windows on a fake cartridge: the camp menu's
// group with the editor's real handlers on their windows (the macro choice
// step is the fixture's recording double, which resumes a set-up as the
// choice step does), technique, skill and item records, name lists and the
// editor's texts, each text its own address's low byte ended by 0xFF. The
// camp menu fixture's doubles of the window stack, printer and cursors note
// every call.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/field/macros/macro_setup.h"
#include "game/field/menus/ability_menu.h"
#include "tests/game/field/menu_fixture.h"

namespace mk {

using mf::st;
using Lines = std::vector<std::string>;

inline constexpr u32 kWinEraseMsg = 0x0625F8, kWinEraseConfirm = 0x062654,
                     kWinCharList = 0x06273A, kWinCommands = 0x0628E0,
                     kWinTechList = 0x062DC2, kWinSkillList = 0x0630D0,
                     kWinItemList = 0x06333E, kWinMessage = 0x063668,
                     kWinSetupMsg = 0x063758, kWinSetupConfirm = 0x0637B4,
                     kWinAloneMsg = 0x0638FC;
// The cursor under a row of icons.
inline constexpr u32 kIconCursor = 0x06989E;
// Every editor window's top-left cell.
inline constexpr u8 kCol = 10, kRow = 4;

inline constexpr u8 kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08, kB = 0x10, kC = 0x20,
                    kA = 0x40, kStart = 0x80;

// Name lists: id n's name is {lead, n, 0xFE}.
inline constexpr u8 kTechLead = 0x54, kSkillLead = 0x53, kItemLead = 0x49;
inline u32 name_at(u32 list, u8 id) { return list + 3 * (id - 1u); }

// The log lines that begin with one of the prefixes.
using mf::only;

// The 20 bytes of a macro.
inline std::vector<u8> macro_bytes(u32 at) {
  std::vector<u8> v;
  for (u32 i = 0; i < kMacroSize; i++) v.push_back(rd8(at + i));
  return v;
}

// The choice step as the editor's set-up sees it: a set-up under way goes
// on with the member list of the members left, or the set-up question once
// every member has an entry.
inline u32 resuming_choice_step() {
  if (!(rd8(MacroEdit_Flags) & 1)) return RTS();
  wr8(Window_DrawMode, 2);
  D0 = rd16(MacroEdit_Written) == rd16(MacroEdit_LastMember) + 1u
           ? kMacroWin_SetUpDone
           : (u32)(kMacroWin_MemberList + rd16(MacroEdit_Remaining));
  PUSH32(0x00ABCD01);  // as a call would; the double's return takes it
  m68k_double_for(mf::kWindowCreate)();
  wr8(Window_SetUp, 0);
  return RTS();
}

class MacroTest : public mf::MenuTest {
 protected:
  void window(u32 id, u32 handler) {
    cart.b(mf::kGroup + 8 * id, {12, 8, kCol, kRow}).l(mf::kGroup + 8 * id + 4, handler);
  }
  // A technique or skill record: byte + 1 the cost, byte + 2 bit 4 usable
  // in battle (bit 5 outside it, which the editor ignores).
  void ability(u32 table, u8 id, bool in_battle) {
    cart.b(table + 8 * id, {0x11, 3, (u8)(in_battle ? 0x10 : 0x20)});
  }
  void item_type(u8 id, u8 type) { cart.b(ItemData + ItemData_Size * (id - 1u) + Item_Type, {type}); }

  void SetUp() override {
    // As many names as fit before the next list.
    for (u32 id = 1; id <= 0x40; id++) {
      cart.b(name_at(Technique_Names, (u8)id), {kTechLead, (u8)id, 0xFE});
      cart.b(name_at(Skill_Names, (u8)id), {kSkillLead, (u8)id, 0xFE});
      cart.b(name_at(Item_Names, (u8)id), {kItemLead, (u8)id, 0xFE});
    }
    for (u32 t : {ItemTarget_RowScript, Text_YesNoScript, MacroAlone_Message, ItemMessage_Script,
                  ItemList_RowScript, ItemList_EndScript, TechList_EndScript,
                  SkillList_EndScript})
      cart.b(t, {(u8)(t & 0xFF), 0xFF});
    for (u32 s = 0; s < 5; s++) cart.b(MacroEdit_StepTexts + 2 * s, {(u8)(0x60 + s), 0xFF});
    for (u32 c = 0; c < 5; c++)
      for (u32 k = 0; k < 4; k++)
        cart.w(MacroIcon_Maps + 8 * c + 2 * k, (u16)(0x8500 + 0x10 * (c + 1) + k));
    cart.b(MacroErase_Question, {0x51, 0x52, 0x53, 0xFE});
    cart.b(MacroSetup_Question, {0x71, 0x72, 0xFE});
    for (u32 i = 0; i < 40; i++) {
      cart.b(MacroNoTech_Words + i, {(u8)(0xA0 + i)});
      cart.b(MacroNoSkill_Words + i, {(u8)(0xC0 + i)});
    }
    mf::MenuTest::SetUp();
    // The camp menu's fixture gives every other window its recording
    // double; the editor's windows get their handlers.
    window(0xE5, kWinEraseMsg);
    window(0xE6, kWinEraseConfirm);
    for (u32 id = 0xE7; id <= 0xEB; id++) window(id, kWinCharList);
    window(0xE4, kWinCommands);
    for (u32 id = 0xEC; id <= 0xFB; id++) window(id, kWinTechList);
    for (u32 id = 0xFC; id <= 0x103; id++) window(id, kWinSkillList);
    for (u32 id = 0x104; id <= 0x133; id++) window(id, kWinItemList);
    window(0x134, kWinMessage);
    window(0x135, kWinSetupMsg);
    window(0x136, kWinSetupConfirm);
    window(0x137, kWinAloneMsg);
    st.choice = resuming_choice_step;
    m68k_set_double(kIconCursor, [] {
      A4 = 0xFFFF0000u | Window_Cursor_Obj;
      wr16(A4, 0x0034);
      return mf::note(mf::fmt("icon cursor %X,%X on %u", (u16)D0, (u16)D1, rd8(A0)));
    });
  }

  // The window stack: the camp menu's three windows, the macro choice and
  // contents windows, then `ids`; the last one current.
  void open(const std::vector<u16>& ids) {
    st.open = {0, 4, 1, 0xE2, 0xE3};
    st.open.insert(st.open.end(), ids.begin(), ids.end());
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, st.open.back());
    wr16(Window_Previous, st.open[st.open.size() - 2]);
  }
  // The set-up of macro m for the party as it stands, as the choice step
  // starts it (the party's first member list current).
  void start_setup(u8 m) {
    wr8(Window_Choice2, m);
    for (u32 i = 0; i < 5; i++) wr8(MacroEdit_Members + i, rd8(Party_Members + i));
    u16 n = 0;
    while (n < 5 && !(rd8(Party_Members + n) & 0x80)) n++;
    wr16(MacroEdit_Written, 0);
    wr16(MacroEdit_LastMember, (u16)(n - 1));
    wr16(MacroEdit_Remaining, (u16)(n - 1));
    open({(u16)(kMacroWin_MemberList + n - 1)});
    wr8(Window_SetUp, 0);
  }
  // One call of the current window's handler with this pad.
  void step(u8 pressed = 0, u8 held = 0) {
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
    wr16(Window_Cursor_Obj, 0x0034);
    wr8(Joypad_Held, held);
    wr8(Joypad_Pressed, pressed);
    update();
  }
  // The windows open above the macro choice and contents windows.
  static std::vector<u16> above_choice() {
    return std::vector<u16>(st.open.begin() + std::min<size_t>(5, st.open.size()), st.open.end());
  }
};

}  // namespace mk
