// The party strike of the 6 x 7-cell boss: the object stands in for a 6 x 5
// block of the body, winds up and throws four children around itself;
// then a shot over every member standing, who is struck; once the
// reactions are over the results go to the turn flow and the body is
// drawn back.
#include "game/battle_objects/bank1792/bank1792_skill_steps.h"

// The four thrown children: type 684 from slot 32 on, each in the object's
// place moved by the k-th words of SkillBoss_ThrowXTbl and
// SkillBoss_ThrowYTbl (D2 = 2k, D1 the offset, D7 the count), tile word +
// 0x03A0, script RedLine_ShotScript.
ORBT_ROUTINE(02A39A, sub_2A39A) {
  setw(D7, 3);
  D2 = 0;
  do {
    A1 = battle_obj_slot(32);
    JSR(Battle_LoadObject, 0x02A3A8);
    wr16(A1 + BattleObj_Type, ObjType_Shot684);
    JSR(F_024A20, 0x02A3B2);  // the child takes our place
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x03A0));
    wr32(Battle_NextShotScript, RedLine_ShotScript);
    setw(D1, rd16(SkillBoss_ThrowXTbl + (D2 & 0xFFFF)));
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + D1));
    setw(D1, rd16(SkillBoss_ThrowYTbl + (D2 & 0xFFFF)));
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + D1));
    setw(D2, D2 + 2);
  } while (DBF(D7));
  return RTS();
}

// Opening and wind-up pose; at the 13th frame, unless the owner's
// techniques are sealed, the throw (sound 0xBB, the body behind the
// sprites); 11 frames later a shot (type 684 from slot 40, Y 0x0110, tile
// word + 0x0760) over every member standing (sound 0xBF), two frames later
// those members struck. Once Battle_ChildWait reads 0 and every reaction
// is over (empty places count as done), all five places take the results;
// once the flow is done, 5 frames and the body back.
ORBT_ROUTINE(02A300, sub_2A300) {
  using namespace skill_boss;
  if (first_run()) SKILL_BOSS_INIT(F_02A4C0, SkillBoss_StrikeMapping, 0x02A30A, 0x02A30E, 0x02A318);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      switch (count_frame()) {
        case 5:
          set_mapping(SkillBoss_WindUpMapping);
          return RTS();
        case 13:
          if (sealed()) return RTS();
          set_step(4);
          wr8(Sound_Queue, 0xBB);
          wr8(A4 + BattleObj_FrameTimer, 0);
          JSR(F_02A39A, 0x02A384);  // the four thrown children
          return F_02520C();        // the body behind the sprites
        case 29:
          set_step(12);
          return RTS();
        default:
          return RTS();
      }
    case 4:
      if (!progress_bit(0)) {
        switch (count_frame()) {
          case 11:
            wr8(Sound_Queue, 0xBF);
            BANK1792_PARTY_WALK_AT(0x02A416,
                                   {
                                     A1 = battle_obj_slot(40);
                                     JSR(Battle_LoadObject, 0x02A424);
                                     wr16(A1 + BattleObj_Type, ObjType_Shot684);
                                     JSR(F_024A20, 0x02A42E);  // the shot takes our place
                                     wr32(Battle_NextShotScript, PlaceStrike_ImpactScript);
                                     wr16(A1 + BattleObj_X, (u16)D1);
                                     wr16(A1 + BattleObj_Y, 0x0110);
                                     wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0760));
                                   },
                                   (void)0);
            return RTS();
          case 13:
            BANK1792_PARTY_WALK_AT(0x02A464, bank1792_strike(A2), (void)0);
            bset_byte(A4 + BattleObj_Progress, 0);
            break;
          default:
            return RTS();
        }
      }
      if (rd8(Battle_ChildWait) == 0) {
        enter_state(8);
      }
      return RTS();
    case 8:
      if (party_damage_handed_and_cleared()) set_step(12);
      return RTS();
    case 12:
      return closing_step(SkillBoss_StrikeMapping, 5);
    default:
      return m68k_call(SkillBoss_StrikeStateTbl + (u16)D0);
  }
}
