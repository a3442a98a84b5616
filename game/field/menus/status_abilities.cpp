// The status pages' second and third pages: the shown member's techniques
// and then skills, each page a pair of windows (usable in battle, usable
// outside battle). The skill windows add each skill's uses left and full
// count. The first window of a pair builds both lists when it opens and
// opens its partner a frame later; the partner takes the page's buttons.
#include "game/battle/memory_map.h"
#include "game/field/field_windows.h"

namespace {

constexpr u16 kStatusWin_TechCamp = 0xCF, kStatusWin_SkillBattle = 0xD0,
              kStatusWin_SkillCamp = 0xD1;
// The windows of the three pages above the member list: all but the
// portrait's frame at double speed, then that frame.
constexpr u32 kPagesWindowsFast = 8;
constexpr u32 kTechniques = 16, kSkills = 8;
// The high nibble of an ability record's byte + 2: where it may be used.
constexpr u8 kUseInBattle = 1, kUseOutside = 2, kUseBoth = 3;
constexpr u32 kList_Bytes = 16;

u32 shown_record() { return CharStats + rd16(Equip_ShownRecord); }

// Both lists of the record's `count` ids at `ids`, whose 8-byte records
// start at `data` + 8 (id 1): ids usable in battle and outside battle in
// record order, each list `size` bytes cleared first.
void build_lists(u32 ids, u32 count, u32 data, u32 size) {
  for (u32 i = 0; i < size; i++) {
    wr8(Status_BattleList + i, 0);
    wr8(Status_CampList + i, 0);
  }
  u32 battle = Status_BattleList, camp = Status_CampList;
  for (u32 i = 0; i < count; i++) {
    const u8 id = rd8(ids + i);
    if (id == 0) continue;
    const u8 where = rd8(data + 8u * id + 2) >> 4;
    if (where == kUseInBattle || where == kUseBoth) wr8(battle++, id);
    if (where == kUseOutside || where == kUseBoth) wr8(camp++, id);
  }
}

u16 count_ids(u32 list) {
  u16 n = 0;
  for (u32 i = 0; i < kSkills; i++)
    if (rd8(list + i) != 0) n++;
  return n;
}

#define PRINT_AT(script, col, row)                                \
  do {                                                            \
    print_args((script), (col), (row), kWindowTextAttr, 0, 1);    \
    JSR(LoadWindowTiles, RA_SELF);                                \
  } while (0)

// The names of the non-zero ids of `list` (`entries` bytes) from `names`,
// eight to a column from (col + 1, row + 1), the next column six cells
// further.
#define PRINT_NAMES(list, entries, names)                                 \
  do {                                                                    \
    const u16 c_ = window_column(), r_ = window_row();                    \
    u32 shown_ = 0;                                                       \
    for (u32 i_ = 0; i_ < (entries); i_++) {                              \
      const u8 id_ = rd8((list) + i_);                                    \
      if (id_ == 0) continue;                                             \
      A0 = (names);                                                       \
      D0 = (u8)(id_ - 1);                                                 \
      JSR(GetOffsetByID_FE_Delim, RA_SELF);                               \
      PRINT_AT(A0, c_ + 1 + 6 * (shown_ / 8), r_ + 1 + 2 * (shown_ % 8)); \
      shown_++;                                                           \
    }                                                                     \
  } while (0)

// A technique window: its title and its list in two columns.
#define PRINT_TECH_PAGE(list, title)                                       \
  do {                                                                     \
    PRINT_IN_WINDOW(title, 2, 17);                                         \
    PRINT_NAMES(list, kTechniques, Technique_Names);                       \
  } while (0)

// Decimal_ThreeDigits of `value`, its last two digits at (col, row).
#define PRINT_TWO_DIGITS(value, col, row)          \
  do {                                             \
    D0 = (value);                                  \
    setw(D1, 0);                                   \
    JSR(Decimal_ThreeDigits, RA_SELF);             \
    PRINT_AT(Menu_TextBuffer + 1, (col), (row));   \
  } while (0)

// A skill window: title, names, the mark on each listed line and each
// skill's uses left and full count.
#define PRINT_SKILL_PAGE(list, count_cell, title)                               \
  do {                                                                          \
    PRINT_IN_WINDOW(title, 3, 17);                                              \
    PRINT_NAMES(list, kSkills, Skill_Names);                                    \
    const u16 c_ = window_column(), r_ = window_row();                          \
    const u16 count_ = rd16(count_cell);                                        \
    for (u32 k_ = 0; k_ < count_; k_++)                                         \
      PRINT_AT(StatusSkill_UsesMark, c_ + 12, r_ + 1 + 2 * k_);                 \
    u32 at_ = 0; /* the search goes on past the last skill found */             \
    for (u32 k_ = 0; k_ < kSkills; k_++) {                                      \
      const u8 id_ = rd8((list) + k_);                                          \
      if (id_ == 0) break;                                                      \
      while (rd8(shown_record() + Stats_Skills + at_) != id_) at_++;             \
      const u32 uses_ = shown_record() + Stats_SkillUses + 2 * at_;              \
      at_++;                                                                    \
      PRINT_TWO_DIGITS(rd8(uses_), c_ + 10, r_ + 1 + 2 * k_);                   \
      PRINT_TWO_DIGITS(rd8(uses_ + 1), c_ + 13, r_ + 1 + 2 * k_);               \
    }                                                                           \
  } while (0)

// The partner window opened over this one, its set-up next frame.
#define OPEN_PARTNER(id)               \
  do {                                 \
    setw(D0, (id));                    \
    JSR(Window_Create, RA_SELF);       \
    restart_window_handler();          \
  } while (0)

}  // namespace

ORBT_ROUTINE(05D766, Win_StatusTechBattle) {
  if (window_first_call()) {
    build_lists(shown_record() + Stats_Techniques, kTechniques, TechData, kList_Bytes);
    PRINT_TECH_PAGE(Status_BattleList, StatusTech_BattleTitle);
    return RTS();
  }
  OPEN_PARTNER(kStatusWin_TechCamp);
  return RTS();
}

ORBT_ROUTINE(05D8BC, Win_StatusTechCamp) {
  if (window_first_call()) {
    PRINT_TECH_PAGE(Status_CampList, StatusTech_CampTitle);
    return RTS();
  }
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    JSR(DestroyAllWindows, RA_SELF);
    return RTS();
  }
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, kMenuSound);
    OPEN_PARTNER(kStatusWin_SkillBattle);
    return RTS();
  }
  if (pressed & kPadCancel) {
    JSR(Window_Destroy, RA_SELF);
    JSR(Window_Destroy, RA_SELF);
    restart_window_handler();
  }
  return RTS();
}

ORBT_ROUTINE(05D9DE, Win_StatusSkillBattle) {
  if (window_first_call()) {
    build_lists(shown_record() + Stats_Skills, kSkills, SkillData, kSkills);
    wr16(Status_BattleSkillCount, count_ids(Status_BattleList));
    wr16(Status_CampSkillCount, count_ids(Status_CampList));
    PRINT_SKILL_PAGE(Status_BattleList, Status_BattleSkillCount, StatusSkill_BattleTitle);
    return RTS();
  }
  OPEN_PARTNER(kStatusWin_SkillCamp);
  return RTS();
}

ORBT_ROUTINE(05DC20, Win_StatusSkillCamp) {
  if (window_first_call()) {
    PRINT_SKILL_PAGE(Status_CampList, Status_CampSkillCount, StatusSkill_CampTitle);
    return RTS();
  }
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    JSR(DestroyAllWindows, RA_SELF);
    return RTS();
  }
  if (pressed & kPadConfirm) {
    // Every page closed: back to the member list (the state window for a
    // party of one).
    CLOSE_PAGE_WINDOWS(kPagesWindowsFast);
    return RTS();
  }
  if (pressed & kPadCancel) {
    // Back to the technique page, whose windows are only uncovered.
    JSR(Window_Destroy, RA_SELF);
    JSR(Window_Destroy, RA_SELF);
  }
  return RTS();
}
