// Routines of other parts of the battle that the battle engine's routines
// reach, until their owners write them, grouped by owner. Each stops
// through the fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// Damage display, messages and results: the message and result windows
// (input routines 30-42, 45-47), the ends of the message chains and the
// fighter routine that ends an action at once.
ORBT_STANDIN(002A3A, Battle_OpenTechEffectMsg)
ORBT_STANDIN(002B90, Battle_TechEffectMsg)
ORBT_STANDIN(002F64, Battle_OpenVictoryMessage)
ORBT_STANDIN(002FD6, Battle_VictoryMessage)
ORBT_STANDIN(00314E, Battle_CheckItemDrop)
ORBT_STANDIN(003F04, Battle_ResultsMessage)
ORBT_STANDIN(004374, Battle_AndroidRecover)
ORBT_STANDIN(0044E8, Battle_OpenDefeatedMsg)
ORBT_STANDIN(004696, Battle_OpenRunMessage)
ORBT_STANDIN(004730, sub_4730)  // after the escape message
ORBT_STANDIN(004832, Battle_OpenRunFailMsg)
ORBT_STANDIN(004870, Battle_RunFailMsg)
ORBT_STANDIN(0048F6, Battle_SurpriseAttack)
ORBT_STANDIN(004974, Battle_SurpriseAttackMsg)
ORBT_STANDIN(004426, Battle_LastMessage)
ORBT_STANDIN(004572, Battle_DefeatedMsg)
ORBT_STANDIN(0048B2, sub_48B2)  // after the failed-escape message
ORBT_STANDIN(00499C, sub_499C)  // after the party's surprise notice

// Party actions and ability launchers: the Nemesis queue step of the battle
// frame, two item actions and a routine of the vehicle's fighter class.
ORBT_STANDIN(00B7B2, UpdateNemQueue)
ORBT_STANDIN(00A622, sub_A622)  // an item action's end
ORBT_STANDIN(00AA70, sub_AA70)  // an item action's end
ORBT_STANDIN(00B20A, sub_B20A)  // the vehicle uses a skill
// The battle art cues and the whole-screen fades around the vehicle's loss.
ORBT_STANDIN(00B78E, LoadPLC1)
ORBT_STANDIN(00B7DE, sub_B7DE)  // fade to white, display off
ORBT_STANDIN(00B838, sub_B838)  // display on, fade back to Palette_Target

// Enemy behaviour.
ORBT_STANDIN(00BA16, EnemyInit_Zuv)
ORBT_STANDIN(00C0C4, Enemy_Dead)
ORBT_STANDIN(00CFCA, Enemy_Attack)
ORBT_STANDIN(010ED4, sub_10ED4)  // an enemy's plane art
