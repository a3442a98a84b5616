// The results after a won battle, input routine 45: every party member
// whose experience reaches the end of its level gains one level at a time,
// shown as a level-up line and pages of at most two stat lines, one press
// each (the four stats, max HP, max TP, then a technique and a skill
// learnt, each on a page of its own). Then every character is checked
// once more without a message, and input routine 46 follows.
//
// A page that shows a technique or a skill ends early: its line entry
// drops the TRAP #2 frame and the dispatcher's return address and returns
// straight to the page routine's caller, so the second line and the page
// routine's own window copy do not run.
#include "game/battle/results_window.h"

namespace {

constexpr u32 kBlank = 0xE680, kDigit0 = 0xE7DA;
// The TRAP #2 frame (status word and return) and the dispatcher's return.
constexpr u32 kPageFrames = 10;

// Stores `id` in the first free (0) place among `places` bytes from `list`
// and returns the place's address; with every place taken nothing is
// stored and 0 comes back (the list and what follows it stay intact).
u32 store_in_first_free(u32 list, u32 places, u8 id) {
  for (u32 i = 0; i < places; i++)
    if (rd8(list + i) == 0) {
      wr8(list + i, id);
      return list + i;
    }
  return 0;
}

// A0 = the Char_LevelRecord of the level of the character at A3, from
// its Char_LevelTable entry at A2: the array + 22 x (level - base), the
// index a 16-bit product added sign-extended.
void level_record() {
  setw(D0, (u16)(rd16(A3 + Stats_Level) - rd16(A2 + LevelTable_Base)));
  setw(D0, (u16)((D0 & 0xFFFF) * LevelRecord_Size));
  A0 = rd32(A2 + LevelTable_Records) + sx16(D0);
}

// True when the experience at A3 reaches the record at A0's threshold
// (signed), with the 68000's compare flags.
bool level_reached() {
  CMP32(rd32(A3 + Stats_Exp), rd32(A0 + LevelRecord_Exp));
  return cc_ge();
}

// One stat line (entries 0-3): the stat byte at A3 + `stat` against the
// new base at record `rec_off` (A2 = record + 4). No change: the next
// entry, as a jump. Otherwise the stat takes the new value and the line
// shows the label and the increase n as two cells (tens blank below 10).
u32 stat_line(ORBT_CALLER, u32 stat, u32 rec_off, u32 label, u16 next_line, m68k_func* next) {
  setb(D2, rd8(A2 + rec_off - LevelRecord_MaxHP));
  setb(D2, SUB8(D2, rd8(A3 + stat)));
  if (m68k.Z) return next();
  wr16(Battle_StatLine, next_line);
  wr8(A3 + stat, rd8(A2 + rec_off - LevelRecord_MaxHP));
  A0 = label;
  JSR(F_27DB92, RA_SELF);
  JSR(F_004640, RA_SELF);
  A1 += 2;
  JSR(F_004640, RA_SELF);
  D2 &= 0xFF;
  m68k_divu(&D2, 10);
  wr16(A1, (D2 & 0xFFFF) == 0 ? kBlank : (u16)(kDigit0 + (D2 & 0xFFFF)));
  A1 += 2;
  wr16(A1, (u16)(kDigit0 + (D2 >> 16)));
  A1 += 2;
  return RTS();
}

// Max HP or max TP (entries 4, 5): the word at A3 + `stat` against the
// record's word; the label, three cells' gap and the increase in three
// cells.
u32 max_line(ORBT_CALLER, u32 stat, u32 rec_off, u32 label, u16 next_line, m68k_func* next) {
  setw(D1, SUB16(rd16(A2 + rec_off - LevelRecord_MaxHP), rd16(A3 + stat)));
  if (m68k.Z) return next();
  wr16(Battle_StatLine, next_line);
  wr16(A3 + stat, rd16(A2 + rec_off - LevelRecord_MaxHP));
  A0 = label;
  JSR(F_27DB92, RA_SELF);
  JSR(F_004640, RA_SELF);
  A1 += 2;
  JSR(F_004640, RA_SELF);
  A1 += 2;
  JSR(F_004640, RA_SELF);
  setw(D0, 0xE000);
  JSR(F_27DC7A, RA_SELF);
  return RTS();
}

// The end of a technique or skill page: the name of id D2.b (a technique
// while Battle_StatLine is 7, else a skill) after the first line's text,
// the second line's text, the window copy, and the page ended early.
u32 learnt_page(ORBT_CALLER) {
  D0 = D2 & 0xFF;
  if (rd16(Battle_StatLine) == 7) {
    JSR(F_27DE66, RA_SELF);  // the technique's name
  } else {
    JSR(F_27DE5E, RA_SELF);  // the skill's name
  }
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  A0 = Text_LearntLine2;
  A1 = 0xFFFF0000u | Battle_MessageLine2;
  setb(D1, 0);
  JSR(F_27DB92, RA_SELF);
  RESULTS_WINDOW_COPY();
  A7 += kPageFrames;
  return RTS();
}

// True while A1 stands on the page's second line (row 18 or below).
bool on_second_line() {
  constexpr u32 kRow18 = plane_cell(Battle_WindowScratch, 0, 18);
  CMP32(A1, 0xFFFF0000u | kRow18);
  return ram_address_order(A1) >= ram_address_order(kRow18);
}

}  // namespace

// Input routine 45: the music handover, the chain set up in its first
// frame (step 0, the first Party_Members byte), then the current step.
ORBT_ROUTINE(003F04, Battle_ResultsMessage) {
  JSR(F_0044CA, RA_SELF);  // the map's music once the timer has run out
  if (input_first_frame()) {
    wr16(Battle_ResultsStep, Results_PartyCheck);
    wr32(Battle_ResultsMember, 0xFFFF0000u | Party_Members);
  }
  setw(D0, rd16(Battle_ResultsStep));
  A0 = BattleResults_StepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Step 0, within one frame: from the member examined on, the first whose
// experience reaches the end of its level gains it (level + 1, the skill
// slots' max uses) and step 1 shows it; the same member is examined again
// after its pages. Past the fifth byte, step 3.
ORBT_ROUTINE(003FD2, BattleResults_PartyExp) {
  for (;;) {
    A1 = rd32(Battle_ResultsMember);
    D0 = 0;
    setb(D0, rd8(A1));
    flags_move8(D0);
    if (!m68k.N) {
      A3 = CharStats + Stats_Size * (D0 & 0xFF);
      A2 = Char_LevelTable + LevelTable_Size * (D0 & 0xFF);
      if (rd16(A3 + Stats_Level) != Level_Highest) {
        level_record();
        if (level_reached()) {
          wr32(Battle_LevelUpChar, A3);
          wr32(Battle_LevelUpRecord, A0 + LevelRecord_MaxHP);
          wr16(A3 + Stats_Level, (u16)(rd16(A3 + Stats_Level) + 1));
          setw(D7, Stats_SkillPlaces - 1);
          A1 = A0 + LevelRecord_MaxUses;
          A2 = A3 + Stats_SkillUses + 1;
          do {
            wr8(A2, rd8(A1));
            A1++;
            A2 += 2;
          } while (DBF(D7));
          wr16(Battle_ResultsStep, (u16)(rd16(Battle_ResultsStep) + 1));
          wr16(Battle_StatLine, 0);
          return RTS();
        }
      }
    }
    A1 = rd32(Battle_ResultsMember) + 1;
    wr32(Battle_ResultsMember, A1);
    CMP32(A1, 0xFFFF0000u | (Party_Members + Party_Places - 1));
    if (cc_gt()) {
      wr16(Battle_ResultsStep, Results_EveryoneCheck);
      return RTS();
    }
  }
}

// Step 1, on a press: the level-up sound, a fresh window with the member's
// name and the level-up text behind it; step 2.
ORBT_ROUTINE(0040B6, BattleResults_LevelUp) {
  setb(D5, D5 & 0x70);
  flags_move8(D5);
  if (m68k.Z) return RTS();
  wr8(Sound_Queue, 0xF3);
  wr16(Battle_ResultsStep, (u16)(rd16(Battle_ResultsStep) + 1));
  A0 = Battle_MainWindowImage;
  JSR(F_00462A, RA_SELF);  // a fresh message window
  A0 = rd32(Battle_LevelUpChar);
  A1 = 0xFFFF0000u | Battle_MessageLine1;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  JSR(F_004640, RA_SELF);  // to the end of the name
  A0 = Text_LevelUp;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  RESULTS_WINDOW_COPY();
  return RTS();
}

// Step 2, on a press: a fresh window and its two lines, each the line
// entry Battle_StatLine (an entry with nothing to show goes on to the
// next); then the window copy. A technique or skill page returns from its
// entry straight to this routine's caller.
ORBT_ROUTINE(004104, BattleResults_LevelUpStats) {
  setb(D5, D5 & 0x70);
  flags_move8(D5);
  if (m68k.Z) return RTS();
  A0 = Battle_MainWindowImage;
  JSR(F_00462A, RA_SELF);  // a fresh message window
  A2 = rd32(Battle_LevelUpRecord);
  A3 = rd32(Battle_LevelUpChar);
  setb(D1, 0xFF);
  A1 = 0xFFFF0000u | Battle_MessageLine1;
  setw(D0, rd16(Battle_StatLine));
  A0 = BattleResults_StatLineTbl;
  TRAP(2, RA_SELF);
  setb(D1, 0);
  A1 = 0xFFFF0000u | Battle_MessageLine2;
  setw(D0, rd16(Battle_StatLine));
  A0 = BattleResults_StatLineTbl;
  TRAP(2, RA_SELF);
  RESULTS_WINDOW_COPY();
  return RTS();
}

// Line entries 0-3: the four stats.
ORBT_ROUTINE(004166, sub_4166) {
  return stat_line(SELF, Stats_Stat1, LevelRecord_Stats + 0, Text_Stat1, 1, F_0041A4);
}
ORBT_ROUTINE(0041A4, sub_41A4) {
  return stat_line(SELF, Stats_Power, LevelRecord_Stats + 1, Text_Stat2, 2, F_0041C6);
}
ORBT_ROUTINE(0041C6, sub_41C6) {
  return stat_line(SELF, Stats_Agility, LevelRecord_Stats + 2, Text_Stat3, 3, F_0041E8);
}
ORBT_ROUTINE(0041E8, sub_41E8) {
  return stat_line(SELF, Stats_Dexterity, LevelRecord_Stats + 3, Text_Stat4, 4, F_00420C);
}

// Line entry 4: max HP. With nothing learnt and a new max TP of 0 this
// page ends the level-up.
ORBT_ROUTINE(00420C, sub_420C) {
  if (rd16(A2 + LevelRecord_Technique - LevelRecord_MaxHP) == 0 &&
      rd16(A2 + LevelRecord_MaxTP - LevelRecord_MaxHP) == 0)
    wr16(Battle_ResultsStep, Results_PartyCheck);
  return max_line(SELF, Stats_MaxHP, LevelRecord_MaxHP, Text_MaxHP, 5, F_004240);
}

// Line entry 5: max TP. With nothing learnt this page ends the level-up.
ORBT_ROUTINE(004240, sub_4240) {
  if (rd16(A2 + LevelRecord_Technique - LevelRecord_MaxHP) == 0)
    wr16(Battle_ResultsStep, Results_PartyCheck);
  return max_line(SELF, Stats_MaxTP, LevelRecord_MaxTP, Text_MaxTP, 6, F_004290);
}

// Line entry 6: a technique learnt, on a page of its own (on the second
// line nothing is shown and the entry stays for the next page). Without a
// skill to follow this page ends the level-up.
ORBT_ROUTINE(004290, sub_4290) {
  if (on_second_line()) return RTS();
  if (rd8(A2 + LevelRecord_Skill - LevelRecord_MaxHP) == 0)
    wr16(Battle_ResultsStep, Results_PartyCheck);
  setb(D2, rd8(A2 + LevelRecord_Technique - LevelRecord_MaxHP));
  if ((D2 & 0xFF) == 0) return F_004330();
  wr16(Battle_StatLine, 7);
  store_in_first_free(A3 + Stats_Techniques, Stats_TechniquePlaces, (u8)D2);
  A0 = Text_NewTechnique;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  JSR(F_004640, RA_SELF);
  A1 += 2;
  return learnt_page(SELF);
}

// Line entry 7: a skill learnt (starting with its full uses), on a page of
// its own; the level-up ends with it. Without a skill the page stays empty.
ORBT_ROUTINE(004330, sub_4330) {
  if (on_second_line()) return RTS();
  wr16(Battle_ResultsStep, Results_PartyCheck);
  setb(D2, rd8(A2 + LevelRecord_Skill - LevelRecord_MaxHP));
  if ((D2 & 0xFF) == 0) {
    RESULTS_WINDOW_COPY();
    A7 += kPageFrames;
    return RTS();
  }
  wr16(Battle_StatLine, 0);
  A0 = store_in_first_free(A3 + Stats_Skills, Stats_SkillPlaces, (u8)D2);
  if (A0 != 0) {
    const u32 pair = A3 + Stats_SkillUses + 2 * (A0 - (A3 + Stats_Skills));
    wr8(pair, rd8(pair + 1));
  }
  A0 = Text_NewSkill;
  JSR(F_27DB92, RA_SELF);
  JSR(F_004640, RA_SELF);
  A1 += 2;
  return learnt_page(SELF);
}

// Step 3, within one frame: every character below level 99 whose
// experience reaches the end of its level gains one level without a
// message (all of the level's values at once, a new skill with full
// uses); then input routine 46.
ORBT_ROUTINE(003F42, BattleResults_OutsidePartyExp) {
  A3 = CharStats;
  A2 = Char_LevelTable;
  setw(D7, Char_Count - 1);
  do {
    if (rd16(A3 + Stats_Level) != Level_Highest) {
      level_record();
      if (level_reached()) {
        wr16(A3 + Stats_Level, (u16)(rd16(A3 + Stats_Level) + 1));
        wr16(A3 + Stats_MaxHP, rd16(A0 + LevelRecord_MaxHP));
        wr16(A3 + Stats_MaxTP, rd16(A0 + LevelRecord_MaxTP));
        wr8(A3 + Stats_Stat1, rd8(A0 + LevelRecord_Stats + 0));
        wr8(A3 + Stats_Power, rd8(A0 + LevelRecord_Stats + 1));
        wr8(A3 + Stats_Agility, rd8(A0 + LevelRecord_Stats + 2));
        wr8(A3 + Stats_Dexterity, rd8(A0 + LevelRecord_Stats + 3));
        setb(D0, rd8(A0 + LevelRecord_Technique));
        if ((D0 & 0xFF) != 0)
          store_in_first_free(A3 + Stats_Techniques, Stats_TechniquePlaces, (u8)D0);
        setb(D0, rd8(A0 + LevelRecord_Skill));
        if ((D0 & 0xFF) != 0) store_in_first_free(A3 + Stats_Skills, Stats_SkillPlaces, (u8)D0);
        for (u32 k = 0; k < Stats_SkillPlaces; k++) {
          const u8 uses = rd8(A0 + LevelRecord_MaxUses + k);
          wr8(A3 + Stats_SkillUses + 2 * k, uses);
          wr8(A3 + Stats_SkillUses + 2 * k + 1, uses);
        }
      }
    }
    A3 += Stats_Size;
    A2 += LevelTable_Size;
  } while (DBF(D7));
  wr16(Battle_InputRoutine, 46);
  return RTS();
}
