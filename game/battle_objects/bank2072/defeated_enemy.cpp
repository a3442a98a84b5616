// The booking of a defeated enemy, the last step of every enemy's death:
// the slot emptied, the enemy marked down, its rewards added to the
// battle's totals, the turn step released, and the hit flags cleared
// unless a fighter is still reacting to a hit.
#include "game/battle_objects/battle_objects.h"

// A4 = the defeated enemy's fighter slot. Class word 0; status bit 2 (down)
// in its statistics block; its experience (+ 0x60) and money (+ 0x62) added
// to Battle_Rewards, each total stopping at 0xFFFF; Battle_EnemyDying 0.
// Then fighter slots 1-9: one that is occupied, not down (neither 0x04 nor
// 0x40) and in routine 12, 13, 14 or 7 keeps Battle_DamageFlags; with none
// the byte is cleared. A0, A1, D0, D7 and the flags changed.
ORBT_ROUTINE(02D960, sub_2D960) {
  wr16(A4 + Fighter_Class, 0);
  A0 = rd32(A4 + Fighter_Stats);
  wr8(A0 + Stats_Status, rd8(A0 + Stats_Status) | Status_Down);
  for (u32 total = Battle_Rewards, reward = Stats_ExpReward; total <= Battle_Rewards + 2;
       total += 2, reward += 2) {
    setw(D0, rd16(A0 + reward));
    u16 sum = (u16)ADD16(rd16(total), D0);
    wr16(total, m68k.C ? 0xFFFF : sum);
  }
  wr8(Battle_EnemyDying, 0);
  A1 = 0xFFFF0000u | Battle_Fighters;
  setw(D7, 8);
  do {
    flags_move16(rd16(A1 + Fighter_Class));
    if (!m68k.Z) {
      A0 = rd32(A1 + Fighter_Stats);
      setb(D0, rd8(A0 + Stats_Status) & StatusMask_Down);
      flags_move8((u8)D0);
      if (m68k.Z) {
        setw(D0, rd16(A1 + Fighter_Routine));
        for (u16 r : {FighterRoutine_Busy12, FighterRoutine_Busy13, FighterRoutine_Busy14,
                      FighterRoutine_Busy7}) {
          CMP16(D0, r);
          if (m68k.Z) return RTS();
        }
      }
    }
    A1 += Fighter_Size;
  } while (DBF(D7));
  wr8(Battle_DamageFlags, 0);
  flags_move8(0);
  return RTS();
}
