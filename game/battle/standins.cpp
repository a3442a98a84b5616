// Routines of other parts of the battle that the battle engine's routines
// reach, until their owners write them, grouped by owner. Each stops
// through the fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// The technique, skill and item windows (input routines 7-9, 11, 14-27 and
// the item window's build steps 57-67), and the item window's place.
ORBT_STANDIN(001848, Battle_OpenTechs)
ORBT_STANDIN(0019E6, Battle_TechWindow)
ORBT_STANDIN(001B40, Battle_TechNextWin)
ORBT_STANDIN(001B8E, Battle_TechPrevWin)
ORBT_STANDIN(001BAC, Battle_TechSelected)
ORBT_STANDIN(001BE0, Battle_BackFromTechs)
ORBT_STANDIN(001C0C, Battle_OpenSkills)
ORBT_STANDIN(001D6C, Battle_SkillWindow)
ORBT_STANDIN(001EC8, Battle_SkillNextWin)
ORBT_STANDIN(001F16, Battle_SkillPrevWin)
ORBT_STANDIN(001F34, Battle_SkillSelected)
ORBT_STANDIN(001F68, Battle_BackFromSkills)
ORBT_STANDIN(001F94, Battle_OpenItems)
ORBT_STANDIN(001FCA, sub_1FCA)  // a build step of the item window
ORBT_STANDIN(002024, sub_2024)  // the item window's opening step
ORBT_STANDIN(002122, sub_2122)  // the item window's place on the plane
ORBT_STANDIN(002186, Battle_ItemWindow)
ORBT_STANDIN(002344, Battle_ItemNextWin)
ORBT_STANDIN(002392, Battle_ItemPrevWin)
ORBT_STANDIN(0023B0, Battle_ItemSelected)
ORBT_STANDIN(0023E4, Battle_BackFromItems)

// The macro windows and the vehicle's skill window (input routines 43-44,
// 48-50, 54-56).
ORBT_STANDIN(004BBE, Battle_OpenMacroLetters)
ORBT_STANDIN(004DEE, Battle_OpenMacroChar)
ORBT_STANDIN(004F3A, Battle_MacroWindows)
ORBT_STANDIN(005012, Battle_CloseMacro)
ORBT_STANDIN(00506A, Battle_MacroSelected)
ORBT_STANDIN(0050C2, Battle_VehOpenSkills)
ORBT_STANDIN(0051C6, Battle_VehSkills)
ORBT_STANDIN(005222, Battle_VehExitSkills)

// Party actions and ability launchers: two item actions and a routine of
// the vehicle's fighter class.
ORBT_STANDIN(00A622, sub_A622)  // an item action's end
ORBT_STANDIN(00AA70, sub_AA70)  // an item action's end
ORBT_STANDIN(00B20A, sub_B20A)  // the vehicle uses a skill

// Enemy behaviour.
ORBT_STANDIN(00BA16, EnemyInit_Zuv)

// Battle windows: the group-name window's image (the enemy-side rebuild
// calls it).
ORBT_STANDIN(00B33E, EnemyGroup_SetupNames)
