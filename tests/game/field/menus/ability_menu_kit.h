// The camp menu's technique and skill branches on a fake cartridge, built
// on the item branch's kit: the branches' windows in the field menu's group
// with their real handlers (the place lists, the teleport message and the
// number windows as recording doubles), TechData and SkillData records,
// name lists, effect and message tables, the healing effect table and a
// counting random-number generator, so that a whole use runs from the
// options window through the real healing values.
#pragma once

#include <string>
#include <vector>

#include "game/field/menus/ability_menu.h"
#include "tests/game/field/item_menu_kit.h"

namespace amk {

using imk::Lines;
using imk::Pad;
using mf::st;

// The member windows of the two lines (+ the party's empty places).
inline constexpr u16 kTechMembers = 0xA0, kSkillMembers = 0xA8;
// The branches' handlers.
inline constexpr u32 kWinTechMembers = 0x05FDEE, kWinSkillMembers = 0x061322,
                     kWinTechList = 0x06002A, kWinSkillList = 0x061532,
                     kWinTechTargets = 0x060552, kWinSkillTargets = 0x0618A4,
                     kWinTechMessage = 0x0606CE, kWinSkillMessage = 0x061A1A,
                     kWinTechUsed = 0x060B32, kWinSkillUsed = 0x061AD4;
inline constexpr u32 kEffectTexts = 0x150000;  // technique n's at + 4 n, skill n's at + 0x800
inline constexpr u32 kTechUsedTbl = 0x0610F2, kSkillUsedTbl = 0x06209E;
inline constexpr u8 kEffHeal = 0x01, kEffNoAmount = 0x06;

// Each generator step leaves the next of 1, 2, ..., 7, 1, ... where the
// healing value reads its draw, so 16 draws sum to 59 from a fresh start.
inline u8 g_draw = 0;
inline u32 counting_step() {
  g_draw = (u8)(g_draw % 7 + 1);
  wr8(RNG_Byte, g_draw);
  return RTS();
}

struct Ability {
  u8 effect = kEffHeal;
  u8 cost = 0;       // techniques: TP; skills: the statistic selector
  u8 range = 0x20;   // high nibble where it may be used, low the target kind
  u8 bonus = 5;      // the fixed part of the amount
};

class AbilityMenuTest : public imk::ItemMenuTest {
 protected:
  void tech(u8 id, const Ability& a) {
    cart.b(TechData + 8 * id, {a.effect, a.cost, a.range, a.bonus});
  }
  void skill(u8 id, const Ability& a) {
    cart.b(SkillData + 8 * id, {a.effect, a.cost, a.range, a.bonus});
  }
  void SetUp() override {
    imk::ItemMenuTest::SetUp();
    for (u32 k = 0; k < 5; k++) {
      record(kTechMembers + k, 16, 4, kWinTechMembers);
      record(kSkillMembers + k, 16, 4, kWinSkillMembers);
    }
    for (u32 id = kTechWin_ListBase; id < kTechWin_Targets; id++)
      record(id, 14, 2, kWinTechList);
    for (u32 id = kSkillWin_ListBase; id < kSkillWin_Targets; id++)
      record(id, 14, 2, kWinSkillList);
    for (u32 k = 0; k < 4; k++) {
      record(kTechWin_Targets + k, 22, 6, kWinTechTargets);
      record(kSkillWin_Targets + k, 22, 6, kWinSkillTargets);
    }
    record(kTechWin_Message, 2, 20, kWinTechMessage);
    record(kSkillWin_Message, 2, 20, kWinSkillMessage);
    for (u32 id = kTechWin_PlaceList; id <= kTechWin_TeleportMessage; id++)
      record(id, 6, 6, mf::kChoiceHandler);
    record(kTechWin_Used, 2, 20, kWinTechUsed);
    record(kSkillWin_Used, 2, 20, kWinSkillUsed);
    for (u32 s = 0; s < 5; s++) {
      record(kTechWin_Amounts + s, (u8)(20 + 4 * s), 10, mf::kChoiceHandler);
      record(kSkillWin_Amounts + s, (u8)(20 + 4 * s), 10, mf::kChoiceHandler);
    }
    cart.b(MenuOptions_WindowTbl + 1, {(u8)kTechMembers});
    cart.b(MenuOptions_WindowTbl + 2, {(u8)kSkillMembers});
    // Names: technique n is {0x54, n, 0xFE}, skill n {0x53, n, 0xFE}.
    // (The technique list's 0xE0 bytes end where the skill list starts.)
    u32 t = Technique_Names, s = Skill_Names;
    for (u32 n = 1; n < 0x4A; n++) cart.b(t, {0x54, (u8)n, 0xFE}), t += 3;
    for (u32 n = 1; n < 0x60; n++) cart.b(s, {0x53, (u8)n, 0xFE}), s += 3;
    for (u32 a : {TechMembers_EndScript, SkillMembers_EndScript, TechList_EndScript,
                  SkillList_EndScript, SkillTargets_EndScript, StatusSkill_UsesMark,
                  UsedEffect_NoEffectText, UsedEffect_SomeSkippedText, UsedEffect_FullHPText,
                  UsedEffect_Char67Text, UsedEffect_NotChar67Text})
      cart.b(a, {(u8)(a & 0xFF), 0xFF});
    cart.b(UsedEffect_SuffixText, {0x55, 0xFF});
    // Effect texts: technique n's {0x70, n}, skill n's {0x71, n}.
    for (u32 n = 0x18; n < 0x60; n++) {
      cart.l(kTechUsedTbl + 4 * (n - 0x18), kEffectTexts + 4 * n);
      cart.b(kEffectTexts + 4 * n, {0x70, (u8)n, 0xFF});
    }
    for (u32 n = 0x2A; n < 0x60; n++) {
      cart.l(kSkillUsedTbl + 4 * (n - 0x2A), kEffectTexts + 0x800 + 4 * n);
      cart.b(kEffectTexts + 0x800 + 4 * n, {0x71, (u8)n, 0xFF});
    }
    // Message texts: technique message i {0x6D, i}, skill message i {0x6E, i}.
    for (u32 i = 0; i < 4; i++) {
      cart.l(TechMessage_Tbl + 4 * i, kEffectTexts + 0x1000 + 0x40 * i);
      cart.l(SkillMessage_Tbl + 4 * i, kEffectTexts + 0x1100 + 0x40 * i);
      cart.b(kEffectTexts + 0x1000 + 0x40 * i, {0x6D, (u8)i, 0xFF});
      cart.b(kEffectTexts + 0x1100 + 0x40 * i, {0x6E, (u8)i, 0xFF});
    }
    // Effect 0x01 heals and keeps every condition but poison; 0x06 has no
    // amount (answer 0) and keeps every condition. A skill's selector 1
    // names the mind with equipment, as a technique's amount uses.
    cart.b(Heal_EffectTbl, {kEffHeal, 0x00, 0x00, 0xFE})
        .b(Heal_EffectTbl + 4, {kEffNoAmount, 0x00, 0x80, 0xFF});
    for (u32 k = 2; k < 7; k++) cart.b(Heal_EffectTbl + 4 * k, {0xEE, 0, 0, 0});
    cart.b(Heal_StatOffsetTbl, {0x1C, 0x1C, 0x1C, 0x1C});
    g_draw = 0;
    m68k_set_double(0x04236C, counting_step);
    // The member and list windows' real steps in place of the camp menu
    // fixture's doubles.
    m68k_set_double(mf::kCanAct, nullptr);
    m68k_set_double(mf::kTechList, nullptr);
    m68k_set_double(mf::kSkillList, nullptr);
    imk::frames.drawing_frames = true;
    imk::frames.budget = 20;
  }

  // A member's record: techniques, skills with their uses, mind, TP.
  struct Member {
    u8 id;
    std::vector<u8> techs = {};
    std::vector<u8> skills = {};
    u8 uses = 3;
    u8 mind = 16;
    u16 tp = 20;
    u16 hp = 10, max_hp = 50;
    u8 status = 0;
  };
  void party(const std::vector<Member>& members) {
    std::vector<mf::Member> plain;
    for (const Member& m : members) plain.push_back({m.id, m.status, 1, m.hp, m.max_hp, m.tp, 30});
    mf::party(plain);
    for (const Member& m : members) {
      const u32 rec = CharStats + CharStats_Size * m.id;
      for (u32 k = 0; k < kTechSlots; k++)
        wr8(rec + Stats_Techniques + k, k < m.techs.size() ? m.techs[k] : 0);
      for (u32 k = 0; k < kSkillSlots; k++) {
        wr8(rec + Stats_Skills + k, k < m.skills.size() ? m.skills[k] : 0);
        wr8(rec + Stats_SkillUses + 2 * k, m.uses);
        wr8(rec + Stats_SkillUses + 2 * k + 1, 9);
      }
      wr8(rec + 0x1C, m.mind);
    }
  }

  // The menu opened, `buttons` pressed with idle frames between, the
  // used-effect window's waits run out, A to close it, then Start.
  void run(std::initializer_list<u8> buttons) {
    std::vector<Pad> script(4);
    for (Pad p : imk::presses(buttons)) script.push_back(p);
    script.insert(script.end(), 300, Pad{});
    script.push_back({0, imk::kA});
    script.insert(script.end(), 30, Pad{});
    script.push_back({0, imk::kStart});
    run_menu(script);
  }
  static u16 hp(u8 id) { return rd16(CharStats + CharStats_Size * id + CharStat_HP); }
  static u16 tp(u8 id) { return rd16(CharStats + CharStats_Size * id + Stats_TP); }
  static u8 status(u8 id) { return rd8(CharStats + CharStats_Size * id + CharStat_Status); }
};

}  // namespace amk
