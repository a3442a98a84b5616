// The last window of using a technique (window 0x76) or a skill (window
// 0x8D) from the camp menu: it names the ability, applies its effect, as
// rolled from the user's own values, to the chosen member or the whole
// party, says what happened, redraws the party overview and shows the
// amount each member gained; on A, B, C or Start it closes its own windows
// and the window below runs its set-up again. The cost was paid before
// this window opened.
#include "game/field/menus/ability_menu.h"
#include "game/field/menus/used_effect.h"

namespace {

using namespace used_effect;

// Abilities the rules name by id: the revival techniques (only a down
// member; down or not), the skills that act on their user alone and only
// when it is character 6 or 7, and the whole-party skill that passes over
// characters 6 and 7 but reaches down members.
constexpr u8 kTechRevive = 0x24, kTechAnyState = 0x25;
constexpr u8 kSkillSelf = 0x2A, kSkillSelf2 = 0x36, kSkillPartyAll = 0x2D;

struct Twin {
  bool skills;
  u8 kind;           // GetItemTechSkillEffect's
  u32 names;
  u8 sound;          // with the announcement
  u16 own_window, number_window;
  u32 texts;         // effect texts, longs from id `first_id`
  u8 first_id;
  u32 char67_text;   // what result bit 2 says
};
constexpr Twin kTechTwin = {false,         0,    Technique_Names,       0xBD,
                            kTechWin_Used, kTechWin_Amounts, 0x0610F2, 0x18,
                            UsedEffect_Char67Text};
constexpr Twin kSkillTwin = {true,           1,    Skill_Names,           0xCD,
                             kSkillWin_Used, kSkillWin_Amounts, 0x06209E, 0x2A,
                             UsedEffect_NotChar67Text};

bool is_down(u32 rec) { return rd8(rec + CharStat_Status) & kStatusDown; }

// One member of a whole-party use, after its roll: the amount counted,
// then the twin's rules on whom the use passes over.
void apply_to_party_member(const Twin& twin, u8 ability, u32 s, u8 id, u16 amount, u8 mask) {
  set_slot(s, amount);
  if (amount != 0) count_up();
  const u32 rec = record_of(id);
  if (!twin.skills || ability == kSkillPartyAll) {
    if (is_char67(rec)) {
      skip_party_member(s);
      wr8(UsedEffect_Party, (u8)(rd8(UsedEffect_Party) | kPartySkipped67));
      return;
    }
  }
  if (!(twin.skills && ability == kSkillPartyAll) && is_down(rec)) {
    skip_party_member(s);
    return;
  }
  heal_party_member(s, rec, amount, mask);
}

// A one-member technique: characters 6 and 7 are never reached; the
// revivals act on a down member only, or down or not.
void apply_technique(u8 tech, u16 amount, u8 mask) {
  const u32 s = rd8(Window_TargetCursor);
  const u32 rec = record_of(rd8(Party_Members + s));
  if (amount == 1) amount = rd16(rec + CharStat_MaxHP) >> 2;
  set_slot(s, amount);
  if (amount != 0) wr8(UsedEffect_Count, 1);
  if (is_char67(rec)) {
    refuse_use(kResultChar67);
    return;
  }
  if (tech == kTechRevive ? !is_down(rec) : tech != kTechAnyState && is_down(rec))
    {
    refuse_use(kResultNoEffect);
    return;
  }
  heal_member(rec, tech != kTechRevive && tech != kTechAnyState, amount, mask);
}

// A one-member skill: the self skills act on the user and only when it is
// character 6 or 7; no skill reaches a down member.
void apply_skill(u8 skill, u16 amount, u8 mask) {
  const bool self = skill == kSkillSelf || skill == kSkillSelf2;
  const u32 s = rd8(self ? Window_Choice2 : Window_TargetCursor);
  const u32 rec = record_of(rd8(Party_Members + s));
  set_slot(s, amount);
  if (amount != 0) wr8(UsedEffect_Count, 1);
  if (self && !is_char67(rec)) {
    refuse_use(kResultChar67);
    return;
  }
  if (is_down(rec)) {
    refuse_use(kResultNoEffect);
    return;
  }
  heal_member(rec, true, amount, mask);
}

u32 ability_text(const Twin& twin) {
  return effect_text(own_text(twin.texts, twin.first_id, rd8(Menu_SelectedId)), twin.char67_text);
}

u32 used_window(ORBT_CALLER, const Twin& twin) {
  if (window_first_call()) {
    UE_ANNOUNCE(twin.names, 0xFF, 0);
    wr8(Sound_Queue, twin.sound);
    UE_WAIT_OR_BUTTON(120);

    // The effect, rolled from the user's values for each member reached.
    D0 = 0;
    clear_results();
    const u8 ability = rd8(Menu_SelectedId);
    const u32 user = acting_record();
    const bool party = (rd8(Menu_TargetKind) & 1) &&
                       !(twin.skills && (ability == kSkillSelf || ability == kSkillSelf2));
    if (party) {
      wr8(UsedEffect_Party, kPartyRules);
      A0 = user;
      for (u32 s = 0; s < Party_Places; s++) {
        PUSH32(D7);
        PUSH32(A0);
        setb(D0, ability);
        D1 = twin.kind;
        JSR(GetItemTechSkillEffect, RA_SELF);
        A0 = POP32();
        D7 = POP32();
        const u8 id = rd8(Party_Members + s);
        if (id == 0xFF) break;
        apply_to_party_member(twin, ability, s, id, (u16)D0, (u8)D1);
      }
    } else {
      setb(D0, ability);
      D1 = twin.kind;
      A0 = user;
      JSR(GetItemTechSkillEffect, RA_SELF);
      if (twin.skills) {
        apply_skill(ability, (u16)D0, (u8)D1);
      } else {
        apply_technique(ability, (u16)D0, (u8)D1);
      }
    }

    UE_PRINT_AT_WINDOW(ability_text(twin), 0);
    UE_WAIT_OR_BUTTON(59);
    UE_REOPEN_OVER_OVERVIEW(twin.own_window);
    UE_ANNOUNCE(twin.names, 0xFE, 1);
    UE_PRINT_AT_WINDOW(ability_text(twin), 1);

    UE_REDRAW_OVERVIEW();
    // The count left is the number of windows opened, which the closing
    // takes back.
    u32 shown = 0;
    if (rd8(UsedEffect_Count) != 0) UE_SHOW_AMOUNTS(twin.number_window, shown);
    wr8(UsedEffect_Count, (u8)shown);
    pop_word(Window_Top);
  }

  UE_WAIT_OR_BUTTON(119);
  setw(D0, rd8(Joypad_Pressed) & kPadClose);
  if ((D0 & 0xFFFF) == 0) return RTS();

  REMOVE_CURSOR();
  wr8(Window_TargetCursor, 0);
  // The number windows at once, then this window and, after a one-member
  // use, the window below it (the target window, or whatever stands there
  // when the list opened this window itself).
  for (u32 n = rd8(UsedEffect_Count); n > 0; n--) {
    bset_ram(Window_DrawMode, 0);
    PUSH32(D7);
    JSR(Window_Destroy, RA_SELF);
    D7 = POP32();
  }
  bset_ram(Window_DrawMode, 1);
  JSR(Window_Destroy, RA_SELF);
  if (!(rd8(Menu_TargetKind) & 1)) {
    bset_ram(Window_DrawMode, 1);
    JSR(Window_Destroy, RA_SELF);
  }
  restart_window_handler();
  return RTS();
}

}  // namespace

ORBT_ROUTINE(060B32, sub_60B32) { return used_window(SELF, kTechTwin); }
ORBT_ROUTINE(061AD4, sub_61AD4) { return used_window(SELF, kSkillTwin); }
