// Three effects of bank 2240: the Mole Needle (the mole rises, throws two
// needles, hits, shows again and sinks), the owl's Wind Storm (the head's
// animation over the body, a colour cycle and two whirlwinds that descend,
// strike and fly off the screen) and the party-wide band shake (every
// standing member hit at once, a band of the screen shaken line by line).
#include "game/battle_objects/battle_objects.h"

namespace {

// Byte + 4: the steps' one-shot bits.
constexpr u32 kProgress = 0x04;
// The children these effects create besides their own.
constexpr u16 kNeedleType = ObjType_PhaseChild;
constexpr u16 kSoundRepeatWhileType = 2288;  // a sound every n frames while + 8 lives
constexpr u16 kSoundRepeatCountType = 2284;  // a sound n times, m frames apart
constexpr u16 kDustType = ObjType_Shot684;
// The repeated-sound children's parameters: the frames between two
// requests (b), the number of requests (b), the sound (b) and the object
// whose life the sound lasts (l).
constexpr u32 kSoundGap = BattleObj_Countdown, kSoundTimes = 0x06, kSoundId = BattleObj_ListFrame,
              kSoundWhile = BattleObj_Script;

inline bool progress(u32 bit) { return (rd8(A4 + kProgress) >> bit & 1) != 0; }
inline bool anim_ended() { return (rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) != 0; }

// The owner's enemy sprite record (A1).
inline void owner_sprite() {
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_FirstSprite);
}

// Takes the body over: the owner's sprite record (A1) held, the object
// shown.
inline void take_over() {
  bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  bset_byte(A4 + kProgress, 0);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
}

// Gives the body back: the object hidden, the owner's sprite record (A1)
// released; the caller then draws the body.
inline void give_back() {
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  owner_sprite();
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
}

// The target (A1) put into its hit reaction for `frames` frames.
inline void strike_link(u16 frames) {
  A1 = rd32(A4 + BattleObj_Link);
  wr16(A1 + Fighter_Routine, 5);
  wr16(A1 + Fighter_Timer, frames);
}

// The closing handshake: waits for the target's countdown, hands it
// routine 12 and raises Battle_DamageFlags; when the flow has cleared it,
// the object ends and the battle goes on.
inline u32 closing_handshake() {
  if (!damage_handed_and_cleared()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, 0x0016);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
  return RTS();
}

inline void set_greys(u16 c10, u16 c11, u16 c12) {
  wr16(Palette_AbilityColours, c10);
  wr16(Palette_AbilityColours + 2, c11);
  wr16(Palette_AbilityColours + 4, c12);
}

}  // namespace

// The Mole Needle.
ORBT_ROUTINE(034FBC, BattleObj_MoleNeedle) {
  if (first_run()) {
    JSR(F_0334D0, RA_SELF);
    JSR(F_0334F6, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0: {  // rise, throw the needles in frame 16, hit in frame 17
      if (!progress(0)) {
        owner_sprite();
        flags_move8(rd8(A1 + AnimSlot_Frame));
        if (!m68k.Z) return RTS();
        take_over();
        setw(D4, Mole_EraseBottom);
        setw(D1, Mole_EraseWidth);
        setw(D2, Mole_EraseHeight);
        JSR(F_0251F4, RA_SELF);
        wr8(Sound_Queue, 0xD5);
      }
      u8 n = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
      wr8(A4 + BattleObj_FrameTimer, n);
      setb(D0, n);
      if (n == 1) {
        wr32(A4 + BattleObj_Mapping, MoleNeedle_LowMapping);
      } else if (n == 9) {
        wr32(A4 + BattleObj_Mapping, MoleNeedle_HighMapping);
      } else if (n == 16) {
        wr8(Sound_Queue, 0xDA);
        struct Needle {
          u32 script;
          u8 passes;
        };
        static constexpr Needle kNeedles[2] = {{MoleNeedle_FirstScript, 10},
                                               {MoleNeedle_SecondScript, 15}};
        for (const Needle& nd : kNeedles) {
          A1 = BattleObj_Slot40;
          JSR(Battle_LoadObject, RA_SELF);
          wr16(A1 + BattleObj_Type, kNeedleType);
          JSR(F_024A46, RA_SELF);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + MoleNeedle_TileOffset));
          wr32(A1 + BattleObj_Script, nd.script);
          wr8(A1 + BattleObj_Loops, nd.passes);
        }
        wr32(A4 + MoleNeedle_SecondNeedle, A1);
      } else if (n == 17) {
        strike_link(60);
        bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
        wr16(A4 + BattleObj_Step, 4);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    }
    case 4: {  // after the second needle: show, then sink and draw the body back
      A1 = rd32(A4 + MoleNeedle_SecondNeedle);
      flags_move16(rd16(A1 + BattleObj_Type));
      if (!m68k.Z) return RTS();
      u8 n = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
      wr8(A4 + BattleObj_FrameTimer, n);
      setb(D0, n);
      if (n == 1) {
        bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
      } else if (n == 9) {
        wr32(A4 + BattleObj_Mapping, MoleNeedle_LowMapping);
      } else if (n == 17) {
        wr16(A4 + BattleObj_Step, 8);
        give_back();
        A0 = Mole_BodyMap;
        D1 = Mole_BodyWidth;
        D2 = Mole_BodyHeight;
        return F_0254F4();
      }
      return RTS();
    }
    case 8:
      return closing_handshake();
    default:
      m68k_fatal("Mole Needle: no such step", SELF, D0 & 0xFFFF);
  }
}

// A whirlwind of the Wind Storm: created on its head with byte + 0x1C = 0
// (moving left) or anything else (moving right). Descends 12 frames,
// strikes the head's target, then flies off with growing speed and ends
// 16 pixels beyond the screen's edge, counting Battle_WhirlwindsFlying
// down.
ORBT_ROUTINE(035162, BattleObj_WindStorm) {
  if (first_run()) {
    JSR(F_0334F6, RA_SELF);
    wr8(A4 + kProgress, 0);
    wr32(A4 + BattleObj_Script, WindStorm_WhirlwindScript);
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + WindStorm_TileOffset));
    wr16(A4 + BattleObj_Step, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) + 16));
    wr16(A4 + Whirlwind_Speed, 2);
    flags_move8(rd8(A4 + Whirlwind_Counter));
    if (m68k.Z) {
      wr16(A4 + Whirlwind_Speed, 0xFFFE);
      wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) - 32));
      bset_byte(A4 + kProgress, 1);
    }
    wr8(A4 + Whirlwind_Counter, 0);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0: {
      JSR(F_03524A, RA_SELF);
      wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) + 2));
      u8 n = (u8)(rd8(A4 + Whirlwind_Counter) + 1);
      wr8(A4 + Whirlwind_Counter, n);
      CMP8(n, 8);
      if (!cc_lt()) {
        setw(D0, rd16(A4 + Whirlwind_Speed));
        wr16(A4 + BattleObj_X, (u16)ADD16(rd16(A4 + BattleObj_X), D0));
      }
      if (n != 12) return RTS();
      strike_link(14);
      wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) - 6));
      if (!progress(1)) wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) + 12));
      wr16(A4 + Whirlwind_Speed, 0);
      wr16(A4 + BattleObj_Step, 4);
      return RTS();
    }
    case 4: {
      JSR(F_03524A, RA_SELF);
      wr16(A4 + Whirlwind_Speed, (u16)(rd16(A4 + Whirlwind_Speed) + 2));
      setw(D0, rd16(A4 + Whirlwind_Speed));
      if (progress(1)) {
        wr16(A4 + BattleObj_X, (u16)SUB16(rd16(A4 + BattleObj_X), D0));
        CMP16(rd16(A4 + BattleObj_X), 112);
        if (cc_gt()) return RTS();
      } else {
        wr16(A4 + BattleObj_X, (u16)ADD16(rd16(A4 + BattleObj_X), D0));
        CMP16(rd16(A4 + BattleObj_X), 464);
        if (cc_lt()) return RTS();
      }
      wr8(Battle_WhirlwindsFlying, (u8)(rd8(Battle_WhirlwindsFlying) - 1));
      wr16(A4 + BattleObj_Type, 0);
      return RTS();
    }
    default:
      m68k_fatal("whirlwind: no such step", SELF, D0 & 0xFFFF);
  }
}

// The whirlwind's frame: it blinks, and once its script has come to frame
// 6 it shows frame 5 again every second frame; then the script's step.
ORBT_ROUTINE(03524A, sub_3524A) {
  u8 f = rd8(A4 + BattleObj_Flags);
  flags_btst(f, BattleObjFlag_Hidden);
  wr8(A4 + BattleObj_Flags, (u8)(f ^ 1u << BattleObjFlag_Hidden));
  CMP16(rd16(A4 + BattleObj_AnimFrame), 6);
  if (m68k.Z) {
    wr8(A4 + BattleObj_FrameTimer, 2);
    wr16(A4 + BattleObj_AnimFrame, 5);
  }
  return Battle_AnimateSprite();
}

// The Wind Storm's head: its animation over two pieces of the owl's body
// for three passes, the whirlwinds launched in the third, the body drawn
// back at its end; then it waits for both whirlwinds to leave and closes
// the hit.
ORBT_ROUTINE(03526A, sub_3526A) {
  if (first_run()) {
    JSR(F_0334D0, RA_SELF);
    JSR(F_0334F6, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + WindStorm_CycleCounter, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(Palette_AbilityColours + 2 * 3, 0x0666);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0:
      JSR(F_0353B8, RA_SELF);  // the colour cycle
      if (anim_ended()) {
        flags_move8(rd8(Battle_WhirlwindsFlying));
        if (!m68k.Z) return RTS();
        wr16(A4 + BattleObj_Step, 4);
        return RTS();
      }
      if (!progress(0)) {
        owner_sprite();
        flags_move8(rd8(A1 + AnimSlot_Frame));
        if (!m68k.Z) return RTS();
        wr8(Sound_Queue, 0xD5);
        take_over();
        wr32(A4 + BattleObj_Script, WindStorm_HeadScript);
        wr8(A4 + BattleObj_Loops, 3);
        JSR(F_035410, RA_SELF);  // erase the two body pieces
      }
      JSR(F_0256F4, RA_SELF);
      CMP8(rd8(A4 + BattleObj_ListFrame), 2);
      if (m68k.Z && !bset_byte(A4 + kProgress, 5)) wr8(Sound_Queue, 0xB7);
      CMP8(rd8(A4 + BattleObj_Loops), 1);
      if (m68k.Z && !bset_byte(A4 + kProgress, 1)) {
        wr8(Battle_WhirlwindsFlying, 2);
        JSR(F_035366, RA_SELF);  // launch the whirlwinds
      }
      if (!anim_ended()) return RTS();
      give_back();
      return F_0356CE();
    case 4:
      return closing_handshake();
    default:
      m68k_fatal("Wind Storm: no such step", SELF, D0 & 0xFFFF);
  }
}

// Launches the Wind Storm: a whirlwind moving right, one moving left, and
// a sound repeated every 4 frames while the left one lives. A1 = the
// sound object, A2 = the left whirlwind.
ORBT_ROUTINE(035366, sub_35366) {
  A1 = battle_obj_slot(32);
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_Whirlwind);
  JSR(F_024A20, RA_SELF);
  wr8(A1 + Whirlwind_Counter, 0xFF);
  A1 = battle_obj_slot(32);
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_Whirlwind);
  JSR(F_024A20, RA_SELF);
  wr8(A1 + Whirlwind_Counter, 0);
  A2 = A1;
  A1 = battle_obj_slot(32);
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, kSoundRepeatWhileType);
  wr8(A1 + kSoundGap, 4);
  wr8(A1 + kSoundId, 0xC6);
  wr32(A1 + kSoundWhile, A2);
  return RTS();
}

// One step of the storm's colour cycle: colours 10-12 of palette line 2
// rotate three greys, each arrangement held two frames. D0.b = the
// counter.
ORBT_ROUTINE(0353B8, sub_353B8) {
  u8 n = (u8)(rd8(A4 + WindStorm_CycleCounter) + 1);
  wr8(A4 + WindStorm_CycleCounter, n);
  setb(D0, n);
  if (n == 2) {
    set_greys(0x0AAA, 0x0888, 0x0CCC);
  } else if (n == 4) {
    wr8(A4 + WindStorm_CycleCounter, 0xFE);
    set_greys(0x0888, 0x0CCC, 0x0AAA);
  } else if (n == 0) {
    set_greys(0x0CCC, 0x0AAA, 0x0888);
  }
  return RTS();
}

// Erases the two pieces of the owl's body the storm's head stands in for
// (records 1 and 0).
ORBT_ROUTINE(035410, sub_35410) {
  A3 = WindStorm_BodyPieces;
  setw(D6, 1);
  JSR(F_025246, RA_SELF);
  A3 = WindStorm_BodyPieces;
  setw(D6, 0);
  return F_025246();
}

// The party-wide band shake: invisible; a dust object every 16 frames for
// six rounds, the shake's sound, every standing member hit once in frame
// 17, and the band shaken every frame from then on until
// Battle_BandShakeHold reads 0 at a rest phase. Reports its end by
// clearing Battle_AttackPhase.
ORBT_ROUTINE(035434, sub_35434) {
  if (first_run()) {
    JSR(F_0334F6, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + kProgress, 0);
    wr8(Battle_BandShakePhase, 0);
    wr16(A4 + BattleObj_Step, 0);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0: {
      u8 t = (u8)(rd8(A4 + BattleObj_FrameTimer) & 0x0F);
      wr8(A4 + BattleObj_FrameTimer, t);
      if (t == 0) {
        u8 r = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
        wr8(A4 + BattleObj_ListFrame, r);
        if (r == 6) wr16(A4 + BattleObj_Step, 4);
        if (!bset_byte(A4 + kProgress, 5)) {
          A1 = battle_obj_slot(32);
          JSR(Battle_LoadObject, RA_SELF);
          wr16(A1 + BattleObj_Type, kSoundRepeatCountType);
          wr8(A1 + kSoundGap, 15);
          wr8(A1 + kSoundTimes, 6);
          wr8(A1 + kSoundId, 0xC1);
        }
        A1 = BattleObj_Slot16;
        JSR(Battle_LoadObject, RA_SELF);
        wr16(A1 + BattleObj_Type, kDustType);
        JSR(F_024A20, RA_SELF);
        wr32(Battle_NextShotScript, BandShake_DustScript);
      }
      wr8(A4 + BattleObj_FrameTimer, (u8)(rd8(A4 + BattleObj_FrameTimer) + 1));
      CMP8(rd8(A4 + BattleObj_ListFrame), 2);
      if (cc_lt()) return RTS();
      if (!bset_byte(A4 + kProgress, 6)) {
        D0 = 0;
        A2 = Battle_Fighters - Fighter_Size;
        setw(D7, 4);
        do {
          JSR(F_02515C, RA_SELF);  // the next slot, standing or not
          flags_move8((u8)D2);
          if (!m68k.Z) {
            wr16(A2 + Fighter_Routine, 5);
            wr16(A2 + Fighter_Timer, 90);
          }
        } while (DBF(D7));
      }
      return F_028C32();
    }
    case 4:
      JSR(F_028C32, RA_SELF);  // the band's shake
      flags_move8(rd8(Battle_BandShakeHold));
      if (!m68k.Z) return RTS();
      if (!progress(2)) return RTS();
      wr8(Battle_AttackPhase, 0);
      wr16(A4 + BattleObj_Type, 0);
      return RTS();
    default:
      m68k_fatal("band shake: no such step", SELF, D0 & 0xFFFF);
  }
}

// Draws the owl's whole body back.
ORBT_ROUTINE(0356CE, sub_356CE) {
  A0 = Owl_BodyMap;
  D1 = Owl_BodyWidth;
  D2 = Owl_BodyHeight;
  return F_0254F4();
}
