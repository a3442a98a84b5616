// The attack routines of the late bosses: Dareduvu Redivevo's and Dara
// Zuraz's three forms, the Carnivorous Tree, Zuzerez, Re-Faze, Ryre,
// D'Elm Lars and Sa-Levz. Dareduvu Redivevo 1, Dara Zuraz 2 and 1 and the
// Carnivorous Tree play a fixed opening attack while Battle_BossOpening
// (set by their initialisers) stands, and clear it; every other turn
// follows the chosen action. All end with the object end.
#include "game/battle/enemy_attack_steps.h"

using namespace enemy_attack;

namespace {

// The routines' art offsets in the enemy's art area.
constexpr u16 kDareduvu3Art = 0x0F00, kDareduvu2Art = 0x0280, kDareduvu1Art = 0x0D40,
              kDaraZuraz3Art = 0x2340, kDaraZuraz2Art = 0x0300, kDaraZuraz1Art = 0x0F00,
              kTreeArt = 0x07A0, kZuzerezArt = 0x0960, kReFazeArt = 0x0260, kRyreArt = 0x1100,
              kDElmLarsArt = 0x10E0, kSaLevzArt = 0x0080;

// True (and the flag cleared by the caller) while the boss's opening is
// due.
inline bool opening_due() { return rd8(Battle_BossOpening) != 0; }

}  // namespace

ORBT_ROUTINE(00D646, EnemyAttack_DareduvuRedivevo3) {
  if (action() == 0) {
    line2_colours(10, {0x0C8E, 0x042E});
    here(0x08A0);
  } else if (action() == 0x004C) {
    line2_colours(10, {0x0C8E, 0x042E, 0x0008});
    ATTACK_ART(0xDF, kDareduvu3Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x08A4);
  } else if (action() == 0x0069) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0CAE, 0x0A6E, 0x062E, 0x0EEE});
    ATTACK_ART(0xE0, kDareduvu3Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x08A8);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
    ATTACK_ART(0xE1, kDareduvu3Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x08AC);
  }
  return F_00D200();
}

// Every action it does not name becomes the plain attack at nobody.
ORBT_ROUTINE(00D73A, EnemyAttack_DareduvuRedivevo2) {
  if (action() == 0) {
    line2_colours(8, {0x0EC8, 0x0E82});
    ATTACK_ART(0x06, kDareduvu2Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x088C);
  } else if (action() == 0x0030) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0C20});
    line2_colours(13, {0x0000});
    ATTACK_ART(0xD5, kDareduvu2Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0890);
  } else if (action() == 0x0061) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AE6, 0x06A0, 0x0480, 0x0222});
    ATTACK_ART(0xD7, kDareduvu2Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0894);
  } else if (action() == 0x0065) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0C8E, 0x020E});
    ATTACK_ART(0xCB, kDareduvu2Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0898);
  } else {
    set_action(0);
    set_target(Target_None);
    here(0x089C);
  }
  return F_00D200();
}

// The opening at nobody, then the action; unnamed actions become the plain
// attack at nobody.
ORBT_ROUTINE(00D85E, EnemyAttack_DareduvuRedivevo1) {
  if (opening_due()) {
    set_action(0);
    set_target(Target_None);
    wr8(Battle_BossOpening, 0);
    here(0x0864);
  } else if (action() == 0x0064) {
    line2_colours(10, {0x0EA0, 0x0C60, 0x0800, 0x0400});
    ATTACK_ART(0xD0, kDareduvu1Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x086C);
  } else if (action() == 0x0021) {
    line2_colours(10, {0x06CE, 0x028E, 0x002C});
    ATTACK_ART(0x17, kDareduvu1Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0870);
  } else if (action() == 0x0022) {
    line2_colours(10, {0x0EC6, 0x0EA0, 0x0E60});
    ATTACK_ART(0x18, kDareduvu1Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0878);
  } else if (action() == 0x0066) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0C8A, 0x062E, 0x040A});
    ATTACK_ART(0xD1, kDareduvu1Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0880);
  } else {
    set_action(0);
    set_target(Target_None);
    here(0x0888);
  }
  return F_00D200();
}

ORBT_ROUTINE(00D998, EnemyAttack_DaraZuraz3) {
  if (action() == 0) {
    line2_colours(10, {0x0EC6, 0x0E84});
    here(0x0854);
  } else if (action() == 0x004B) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AAA, 0x0666, 0x0444, 0x0666});
    ATTACK_ART(0xCD, kDaraZuraz3Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0858);
  } else if (action() == 0x004D) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0246, 0x0468});
    line2_colours(13, {0x0468});
    ATTACK_ART(0xCE, kDaraZuraz3Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x085C);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AAA, 0x0666, 0x0444, 0x0222});
    ATTACK_ART(0xCF, kDaraZuraz3Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0860);
  }
  return F_00D200();
}

// No case of its own for the plain attack: it takes the last one.
ORBT_ROUTINE(00DA8C, EnemyAttack_DaraZuraz2) {
  if (opening_due()) {
    set_action(0);
    set_target(Target_None);
    wr8(Battle_BossOpening, 0);
    here(0x083C);
  } else if (action() == 0x0064) {
    line2_colours(10, {0x0EA0, 0x0C60, 0x0800, 0x0400});
    ATTACK_ART(0xCA, kDaraZuraz2Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0844);
  } else if (action() == 0x0065) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0C8E, 0x020E});
    ATTACK_ART(0xCB, kDaraZuraz2Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0848);
  } else {
    line2_colours(10, {0x0C8E, 0x062E, 0x040A, 0x0204});
    ATTACK_ART(0xCC, kDaraZuraz2Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0850);
  }
  return F_00D200();
}

// Every turn after the opening first sets colours 1-9 of line 2.
ORBT_ROUTINE(00DB6C, EnemyAttack_DaraZuraz1) {
  if (opening_due()) {
    set_action(0);
    set_target(Target_None);
    wr8(Battle_BossOpening, 0);
    here(0x0818);
    return F_00D200();
  }
  line2_colours(1, {0x0EEE, 0x0000, 0x0CAA, 0x0A88, 0x0866, 0x0644, 0x0422, 0x086E, 0x0406});
  if (action() == 0x001C) {
    line2_colours(10, {0x06CE, 0x028E, 0x024C});
    ATTACK_ART(0x12, kDaraZuraz1Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0820);
  } else if (action() == 0x0020) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EE6, 0x0EA0, 0x0E60});
    ATTACK_ART(0x15, kDaraZuraz1Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x0824);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0EEE});
    ATTACK_ART(0xC9, kDaraZuraz1Art);
    MOVE_OBJECT(BattleObj_Slot56, 0x082C);
  }
  return F_00D200();
}

// The action is ignored; the opening keeps it as chosen.
ORBT_ROUTINE(00DCA2, EnemyAttack_CarnivorousTree) {
  if (opening_due()) {
    set_target(Target_None);
    wr8(Battle_BossOpening, 0);
    ATTACK_ART(0xC7, kTreeArt);
    here(0x0808);
  } else {
    here(0x0800);
  }
  return F_00D200();
}

ORBT_ROUTINE(00DCD2, EnemyAttack_Zuzerez) {
  if (action() == 0x005F) {
    set_target(Target_WholeSide);
    line2_colours(1, {0x0EEE});
    line2_colours(10, {0x0AE6, 0x06A0, 0x0480, 0x0AE6});
    ATTACK_ART(0x4E, kZuzerezArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07E4);
  } else if (action() == 0x0060) {
    line2_colours(1, {0x0EEE, 0x0000});
    line2_colours(10, {0x0AE6, 0x06A0, 0x0260, 0x0240});
    ATTACK_ART(0x4F, kZuzerezArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07E8);
  } else if (action() == 0x0062) {
    set_target(Target_None);
    line2_colours(1, {0x0EEE});
    line2_colours(10, {0x06CE, 0x02AE, 0x006E});
    ATTACK_ART(0xC5, kZuzerezArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07EC);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AE6, 0x06A0, 0x0480, 0x0222});
    ATTACK_ART(0xC6, kZuzerezArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07F4);
  }
  return F_00D200();
}

// The same attack at the whole party whatever the action.
ORBT_ROUTINE(00DE22, EnemyAttack_ReFaze) {
  set_target(Target_WholeSide);
  line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
  ATTACK_ART(0x8B, kReFazeArt);
  MOVE_OBJECT(BattleObj_Slot56, 0x07E0);
  return F_00D200();
}

// The same attack at the chosen target whatever the action.
ORBT_ROUTINE(00DE6E, EnemyAttack_Ryre) {
  ATTACK_ART(0x4D, kRyreArt);
  line2_colours(11, {0x08E6, 0x04A0});
  here(0x07CC);
  return F_00D200();
}

// Two colour pairs come from the table by enemy id (the offset a signed
// word, no range check).
ORBT_ROUTINE(00DE94, EnemyAttack_DElmLars) {
  if (action() == 0) {
    A0 = id_window(DElmLarsColourTbl, 122, 4);
    line2_colours(12, {rd16(A0), rd16(A0 + 2)});
    ATTACK_ART(0x46, kDElmLarsArt);
    here(0x07A8);
  } else if (action() == 0x005D) {
    set_target(Target_WholeSide);
    A0 = id_window(DElmLarsSkillColours, 124, 4);
    line2_colours(10, {rd16(A0), rd16(A0 + 2)});
    ATTACK_ART(0x47, kDElmLarsArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07AC);
  } else if (action() == 0x0035) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0CCC, 0x0AAA, 0x0888, 0x0666});
    ATTACK_ART(0x48, kDElmLarsArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07B0);
  } else if (action() == 0x0048) {
    line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
    ATTACK_ART(0x49, kDElmLarsArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07B4);
  } else if (action() == 0x002E) {
    line2_colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22});
    ATTACK_ART(0x4A, kDElmLarsArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07B8);
  } else if (action() == 0x005A) {
    line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
    ATTACK_ART(0x4B, kDElmLarsArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07BC);
  } else {
    set_target(Target_WholeSide);
    line2_colours(12, {0x066E, 0x022E});
    ATTACK_ART(0x4C, kDElmLarsArt);
    here(0x07C0);
  }
  return F_00D200();
}

ORBT_ROUTINE(00E0EC, EnemyAttack_SaLevz) {
  if (action() == 0x005A) {
    line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
    ATTACK_ART(0x3F, kSaLevzArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x0794);
  } else if (action() == 0x004F) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AAA, 0x0888, 0x0666, 0x0444});
    ATTACK_ART(0x40, kSaLevzArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x0798);
  } else if (action() == 0x0052) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EC6, 0x0E80, 0x0E60, 0x0C00});
    ATTACK_ART(0x41, kSaLevzArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x079C);
  } else if (action() == 0x0055) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EC6, 0x0E80, 0x0E60, 0x0C00});
    ATTACK_ART(0x8A, kSaLevzArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07A0);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EC0, 0x0E80, 0x0E60, 0x0C60});
    ATTACK_ART(0x3D, kSaLevzArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x07A4);
  }
  return F_00D200();
}
