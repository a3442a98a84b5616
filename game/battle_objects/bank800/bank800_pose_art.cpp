// The posed enemies' pose copies: holding the owner's three sprite
// records, and the rest and attack poses copied from the enemy's art into
// its body tiles. The first posed enemy's attack pose is the shared step
// pose_attack_art (its attack objects jump to it).
#include "game/battle_objects/bank800/bank800_pose_art.h"

// The first posed enemy: its sprite records held, then its rest pose.
ORBT_ROUTINE(022BA2, sub_22BA2) {
  pose_hold_owner(true);
  return F_022BBC();
}

// The first posed enemy's rest pose: body tiles 7-36.
ORBT_ROUTINE(022BBC, sub_22BBC) {
  POSE_ART_TRANSFER(24, 0x0E0, 0xC0);
  POSE_ART_TRANSFER(57, 0x260, 0x90);
  POSE_ART_TRANSFER(93, 0x380, 0x90);
  return RTS();
}

// The second posed enemy: its sprite records held, then its rest pose.
ORBT_ROUTINE(022EC2, sub_22EC2) {
  pose_hold_owner(true);
  return F_022EDC();
}

// The second posed enemy's rest pose: body tiles 20-43.
ORBT_ROUTINE(022EDC, sub_22EDC) {
  POSE_ART_TRANSFER(6, 0x280, 0x60);
  POSE_ART_TRANSFER(33, 0x340, 0x90);
  POSE_ART_TRANSFER(60, 0x460, 0x90);
  return RTS();
}

// The second posed enemy's attack pose: body tiles 35-43.
ORBT_ROUTINE(022FA0, sub_22FA0) {
  POSE_ART_TRANSFER(78, 0x460, 0x90);
  return RTS();
}
