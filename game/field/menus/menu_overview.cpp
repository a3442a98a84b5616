// The camp menu's display windows: the money window and the party overview
// (one window per party size), and the per-member colour and status text
// the overview prints with. Both handlers draw in one call and hand control
// back to the window that was current before them.
#include "game/field/field_windows.h"

namespace {

// Status bits of a CharStats record as the overview tests them, in order.
constexpr u8 kStatusDown = 0x04, kStatusParalysed = 0x02, kStatusPoisoned = 0x01;

// One print pass of the overview over every member's block: the column and
// row in the block (from the window's top-left cell), what is printed and
// in which colour.
enum class Print { Labels, Name, Number, Status };
struct Pass {
  Print what;
  u8 col, row;
  u8 stat;      // Number: the CharStats word
  u8 digit_set; // Number: Decimal_FiveDigits' digit set
  u8 from;      // Number: the first character printed in Text_NumberBuffer
  bool member_colour;
};
constexpr u32 kBlockRows = 5;
constexpr Pass kPasses[8] = {
    {Print::Labels, 1, 1, 0, 0, 0, true},
    {Print::Name, 1, 1, 0, 0, 0, true},
    {Print::Number, 9, 1, 0x08, 0, 3, false},  // level, last 2 digits
    {Print::Number, 4, 3, 0x0E, 1, 2, true},   // hit points, last 3
    {Print::Number, 8, 3, 0x10, 1, 2, true},   // maximum hit points
    {Print::Number, 4, 4, 0x12, 1, 2, true},   // technique points
    {Print::Number, 8, 4, 0x14, 1, 2, true},   // maximum technique points
    {Print::Status, 7, 1, 0, 0, 0, true},      // last: over the level
};

// The attribute and status text of a status byte.
struct Look {
  u16 attr;
  u32 text;
};
Look look_of(u8 status) {
  if (status & kStatusDown) return {0xA000, Overview_DownText};
  if (status & kStatusParalysed) return {0x8000, Overview_ParalysedText};
  if (status & kStatusPoisoned) return {0xE000, Overview_PoisonedText};
  return {kWindowTextAttr, 0};
}

// Fills Overview_Attributes or Overview_StatusTexts in party order through
// the per-member step `step` (A2 the output). Keeps every register.
u32 fill_per_member(ORBT_CALLER, u32 out, m68k_func* step) {
  movem_push_l(0x0707);  // d0-d2/a0-a2
  A0 = 0xFFFF0000u | CharStats;
  A1 = 0xFFFF0000u | Party_Members;
  A2 = 0xFFFF0000u | out;
  D2 = 4;
  do {
    D0 = 0;
    setb(D0, rd8(A1));
    A1 += 1;
    if (D0 & 0x80) break;
    JSR(step, RA_SELF);
  } while (DBF(D2));
  movem_pop_l(0x0707);
  return RTS();
}

// D0 = a character id: D0.w := id x 128, D1 := its status byte.
void member_status() {
  setw(D0, D0 << 7);
  D1 = rd8(A0 + sx16(D0) + CharStat_Status);
}

}  // namespace

// Window 1: the money label and the last seven of the ten digits of
// Party_Money.
ORBT_ROUTINE(057F8C, Win_MenuMoney) {
  PRINT_IN_WINDOW(Menu_MoneyLabel, 1, 1);
  D0 = rd32(Party_Money);
  D1 = 0;
  JSR(Decimal_TenDigits, RA_SELF);
  PRINT_IN_WINDOW(0xFFFF0000u | (Text_NumberBuffer + 3), 1, 1);
  wr16(Window_Top, rd16(Window_Previous));
  return RTS();
}

// Windows 2-6: the party overview.
ORBT_ROUTINE(057FFE, Win_CharStatsOverview) {
  JSR(CalcWinIDAndCharNum, RA_SELF);
  JSR(Win_CharStatsOverview_Main, RA_SELF);
  wr16(Window_Top, rd16(Window_Previous));
  return RTS();
}

// Redraws the overview window Window_Top: the frame again with its inside
// cleared, then eight passes over the Menu_PartySize members, each member's
// block five rows below the one before.
ORBT_ROUTINE(05805C, Win_CharStatsOverview_Main) {
  movem_push_l(0x0B1C);  // d2-d4/a0-a1/a3
  setw(D0, rd16(Window_Top));
  bset_ram(Window_DrawMode, 0);
  JSR(Window_Draw, RA_SELF);
  movem_pop_l(0x0B1C);
  JSR(F_058368, RA_SELF);  // the members' colours
  for (const Pass& pass : kPasses) {
    if (pass.what == Print::Status) JSR(F_0583BE, RA_SELF);  // their status texts
    const u16 col = (u16)(window_column() + pass.col);
    setw(D1, window_row() + pass.row);
    A1 = 0xFFFF0000u | Party_Members;
    A2 = 0xFFFF0000u | Overview_Attributes;
    A3 = 0xFFFF0000u | Overview_StatusTexts;
    setw(D7, rd16(Menu_PartySize) - 1);
    do {
      setw(D0, col);
      setw(D2, pass.member_colour ? rd16(A2) : kWindowTextAttr);
      setw(D3, 2);
      D4 = 1;
      u32 id = rd8(A1);
      bool print = true;
      switch (pass.what) {
        case Print::Labels:
          A0 = Overview_Labels;
          break;
        case Print::Name:
          A0 = (0xFFFF0000u | CharStats) + CharStats_Size * id;
          break;
        case Print::Number: {
          PUSH32(D0);
          PUSH32(D1);
          D0 = rd16(CharStats + CharStats_Size * id + pass.stat);
          D1 = pass.digit_set;
          JSR(Decimal_FiveDigits, RA_SELF);
          D1 = POP32();
          D0 = POP32();
          A0 = 0xFFFF0000u | (Text_NumberBuffer + pass.from);
          break;
        }
        case Print::Status:
          A0 = rd32(A3);
          print = A0 != 0;
          break;
      }
      if (print) JSR(LoadWindowTiles, RA_SELF);
      A1 += 1;
      A2 += 2;
      A3 += 4;
      setw(D1, D1 + kBlockRows);
    } while (DBF(D7));
  }
  return RTS();
}

ORBT_ROUTINE(058368, sub_58368) { return fill_per_member(SELF, Overview_Attributes, F_05838C); }
ORBT_ROUTINE(0583BE, sub_583BE) { return fill_per_member(SELF, Overview_StatusTexts, F_0583E2); }

// One member's attribute word at A2 (D0 = id, A0 = CharStats).
ORBT_ROUTINE(05838C, sub_5838C) {
  member_status();
  wr16(A2, look_of((u8)D1).attr);
  A2 += 2;
  return RTS();
}

// One member's status text long at A2 (D0 = id, A0 = CharStats).
ORBT_ROUTINE(0583E2, sub_583E2) {
  member_status();
  wr32(A2, look_of((u8)D1).text);
  A2 += 4;
  return RTS();
}
