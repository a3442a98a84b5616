// Routines of other parts of the battle that the battle engine's routines
// reach, until their owners write them, grouped by owner. Each stops
// through the fatal path naming itself; the owner deletes its line. The
// battle object engine's are in game/battle_objects/standins.cpp.
#include "runtime/core/recomp.h"

// The battle routine state machine.
ORBT_STANDIN(00528E, RunBattleRoutines)

// Damage display, messages and results: the ends of the message chains and
// the fighter routine that ends an action at once.
ORBT_STANDIN(004426, Battle_LastMessage)
ORBT_STANDIN(004572, Battle_DefeatedMsg)
ORBT_STANDIN(0048B2, sub_48B2)  // after the failed-escape message
ORBT_STANDIN(00499C, sub_499C)  // after the party's surprise notice
ORBT_STANDIN(004A76, sub_4A76)  // ends the fighter's action

// Party actions and ability launchers: the Nemesis queue step of the battle
// frame, two item actions and a routine of the vehicle's fighter class.
ORBT_STANDIN(00B7B2, UpdateNemQueue)
ORBT_STANDIN(00A622, sub_A622)  // an item action's end
ORBT_STANDIN(00AA70, sub_AA70)  // an item action's end
ORBT_STANDIN(00B20A, sub_B20A)  // the vehicle uses a skill

// Enemy behaviour.
ORBT_STANDIN(00BA16, EnemyInit_Zuv)
ORBT_STANDIN(00C0C4, Enemy_Dead)
ORBT_STANDIN(00CFCA, Enemy_Attack)
ORBT_STANDIN(010ED4, sub_10ED4)  // an enemy's plane art
