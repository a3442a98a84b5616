// The Gunner Bit's, Sensor Bit's and Protect Bit's attacks and their
// companions, played frame by frame against the stage's enemy and target:
// the owner's tiles sent from the value lists, the shot or picture, the
// strike, the damage handshake and the companions' signal.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/battle_objects/bank64/bank64_owner_art_kit.h"

namespace {

using oart::Frame;
using okit::Obj;

constexpr u32 kGunner = 0x0155AA, kGunner2 = 0x0156E8, kSensor = 0x015748, kSensor2 = 0x01589E,
              kProtect = 0x015916, kProtect2 = 0x015AB0;

class OwnerArt : public oart::OwnerArtTest {
 protected:
  void SetUp() override {
    OwnerArtTest::SetUp();
    oart::value_list(cart, BitAtk_ArtListStart, {2, 5, 7});
    oart::value_list(cart, BitAtk_ArtListEnd, {9, 0});
    bodykit::per_frame_list(cart, GunnerBit_ShotList, {1, 1, 1});
    bodykit::shared_list(cart, SensorBit_ShotList, 1, 3);
    oart::colour_list(cart, ProtectBit_Colours, 1, {0x0111, 0x0222, 0x0333});
    enter({kGunner, kGunner2, kSensor, kSensor2, kProtect, kProtect2});
    wr8(Battle_AttackPhase, 0);
  }
  // The attack's first object in slot 40 and its companion in slot 41.
  void pair(u32 first, u32 second) {
    object(40, first);
    object(41, second);
  }
};

// ---- the Gunner Bit and the Sensor Bit ------------------------------------------------------

struct ShotCase {
  const char* name;
  u32 first, second;  // entries of enter()
  u16 countdown;
  u8 strike_sound;    // 0: the hit-result helper instead
  int shot_frames;    // frames the companion's shot plays
};

class BitShot : public OwnerArt, public testing::WithParamInterface<ShotCase> {};

TEST_P(BitShot, SendsTheTilesStrikesOnceHandsTheDamageStepOverAndSendsTheTilesBack) {
  const ShotCase& c = GetParam();
  pair(c.first, c.second);
  std::vector<Frame> log = run(40);
  ASSERT_EQ(log.back().type, 0);
  int last = log.back().frame;
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_X), bodykit::kOwnerX - 12);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Y), 0xD8 - 18);
  // The tiles on every frame of the two art phases except their wraps.
  EXPECT_EQ(transfers(), (std::vector<std::string>{art(1, 2, 0x100), art(2, 5, 0x100), art(3, 7, 0x100),
                                                   art(last - 2, 9, 0x100), art(last - 1, 0, 0x100)}));
  EXPECT_TRUE(log[2].hidden);
  // The shot from the wrap in frame 4, with the companions' signal.
  EXPECT_FALSE(log[3].hidden);
  EXPECT_EQ(log[3].phase & 2, 2) << "the signal comes with the shot";
  EXPECT_EQ(log[3].mapping, 0x2E0000u);
  // The strike at the shot's frame 1, once.
  EXPECT_EQ(log[3].target_routine, 1);
  EXPECT_EQ(log[4].target_routine, 5);
  EXPECT_EQ(log[4].target_timer, c.countdown);
  if (c.strike_sound) {
    EXPECT_EQ(sound_frames(c.strike_sound), std::vector<int>{5});
  } else {
    EXPECT_EQ(b64::calls_of("hit7A"), std::vector<std::string>{"5 hit7A"});
  }
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
  // The damage step in the frame the reaction's countdown is over; the
  // tiles back once the engine is done.
  int handed = first(log, [](const Frame& l) { return l.target_routine == 12; });
  EXPECT_EQ(handed, 5 + c.countdown);
  EXPECT_TRUE(log[handed - 1].hidden);
  EXPECT_EQ(log[handed - 1].damage, 0xFF);
  EXPECT_FALSE(log[handed - 2].hidden) << "the shot stays shown while the target reacts";
  int cleared = first(log, [&](const Frame& l) { return l.frame > handed && l.damage == 0; });
  EXPECT_EQ(last, cleared + 3);
  EXPECT_NE(log[last - 2].battle_routine, BattleRoutine_TurnFlow);
  EXPECT_EQ(log.back().battle_routine, BattleRoutine_TurnFlow);
  // The companion ended on its own after its shot, clearing the signal.
  EXPECT_FALSE(alive(41));
  EXPECT_EQ(rd16(battle_obj_slot(41) + BattleObj_X), bodykit::kOwnerX + 12);
  EXPECT_EQ(rd16(battle_obj_slot(41) + BattleObj_Y), 0xD8 - 18);
  EXPECT_EQ(rd8(Battle_AttackPhase), 0);
}

INSTANTIATE_TEST_SUITE_P(Bank64, BitShot,
                         testing::Values(ShotCase{"GunnerBit", 0, 1, 13, 0xBA, 3},
                                         ShotCase{"SensorBit", 2, 3, 14, 0, 12}),
                         [](const testing::TestParamInfo<ShotCase>& i) { return std::string(i.param.name); });

TEST_F(OwnerArt, CompanionsShowTheirShotFromTheSignalAndClearItAtTheirEnd) {
  struct Case {
    const char* name;
    u32 first, second;
    int ends;  // the companion's last frame
  };
  for (const Case& c : {Case{"gunner", 0, 1, 7}, Case{"sensor", 2, 3, 16}}) {
    SCOPED_TRACE(c.name);
    restage();
    wr8(Battle_AttackPhase, 0);
    pair(c.first, c.second);
    std::vector<Frame> log = run(41);
    ASSERT_EQ(log.back().type, 0);
    EXPECT_TRUE(log[2].hidden) << "hidden until the signal";
    EXPECT_FALSE(log[3].hidden);
    EXPECT_EQ(log.back().frame, c.ends);
    EXPECT_EQ(log.back().phase, 0);
    EXPECT_TRUE(alive(40)) << "the first object needs no further signal";
  }
}

TEST_F(OwnerArt, GunnerCompanionRequestsItsSoundOncePerAttack) {
  for (u8 once : {0x00, 0x08}) {
    SCOPED_TRACE(once);
    restage();
    wr8(Battle_AttackPhase, 0);
    object(41, 1);
    play(1);
    wr8(Battle_OnceSounds, once);  // after its set-up cleared the byte
    wr8(Battle_AttackPhase, 2);
    play(2);
    EXPECT_EQ(sound_frames(0xB6).size(), once ? 0u : 1u);
    EXPECT_EQ(rd8(Battle_OnceSounds) & 0x08, 0x08);
  }
}

TEST_F(OwnerArt, SensorBitMakesItsRepeatedSoundAndTheCompanionItsHitEffect) {
  pair(2, 3);
  wr8(Battle_HitShown, 0xFF);
  play(4);
  EXPECT_EQ(rd8(Battle_HitShown) & 0x02, 0) << "the hit result re-armed at the set-up";
  Obj sound(32);
  EXPECT_EQ(sound.type() & 0x7FFF, ObjType_RepeatSound2284);
  EXPECT_EQ(rd8(sound.addr() + RepeatSound_Interval), 4);
  EXPECT_EQ(rd8(sound.addr() + RepeatSound_Count), 4);
  EXPECT_EQ(rd8(sound.addr() + RepeatSound_Id), 0xB6);
  EXPECT_EQ(Obj(42).type() & 0x7FFF, ObjType_HitEffect) << "from slot 40 on, the first free";
  EXPECT_EQ(rd16(Battle_HitEffectSound), 0xB604);
  play(20);
  EXPECT_EQ(Obj(43).type(), 0) << "one hit effect";
}

TEST_F(OwnerArt, CompanionWithoutTheSignalStaysHiddenAndDoesNothing) {
  for (u32 second : {1u, 3u, 5u}) {
    SCOPED_TRACE(second);
    restage();
    wr8(Battle_AttackPhase, 0x04);
    object(41, second);
    std::vector<Frame> log = run(41, 60);
    EXPECT_EQ(log.size(), 60u);
    EXPECT_TRUE(log.back().hidden);
    EXPECT_EQ(log.back().phase, 0x04);
    EXPECT_TRUE(sounds.empty());
  }
}

// The shot list plays as many times as the slot's byte + 0x05 says, left
// there by the slot's previous object: the Gunner Bit does not set it, the
// Sensor Bit sets 4.
TEST_F(OwnerArt, ShotPassesFollowTheLoopByteTheSlotHeld) {
  struct Case {
    u32 first;
    u8 held;
    int passes, handed;  // the frame of the damage step
  };
  for (const Case& c : {Case{0, 0, 1, 18}, Case{0, 1, 1, 18}, Case{0, 0x80, 1, 18}, Case{0, 3, 3, 18},
                        Case{2, 0, 4, 19}, Case{2, 0x7F, 4, 19}}) {
    SCOPED_TRACE(testing::Message() << c.first << " " << (int)c.held);
    restage();
    wr8(Battle_AttackPhase, 0);
    object(40, c.first);
    Obj(40).loops(c.held);  // as the slot's previous object left it
    u16 countdown = c.first == 0 ? 13 : 14;
    int strikes = 0, ended = 0;
    std::vector<Frame> log = run(40, 400, [&](int f) {
      u32 t = fighter_slot(bodykit::kTarget);
      if (rd16(t + Fighter_Routine) == 5 && rd16(t + Fighter_Timer) == countdown) strikes++;
      if (!ended && f > 4 && (Obj(40).flags() >> BattleObjFlag_AnimEnded & 1)) ended = f;
    });
    EXPECT_EQ(strikes, 1) << "struck once, whatever the list shows again";
    EXPECT_EQ(ended, 4 + 3 * c.passes);
    EXPECT_EQ(first(log, [](const Frame& l) { return l.target_routine == 12; }), c.handed);
  }
}

// The slot's previous object, the Sensor Bit's companion, set the byte
// to 4 and was freed before its list ran; the Gunner Bit made in the same
// slot by Battle_LoadObject plays its shot four times.
TEST_F(OwnerArt, GunnerShotInheritsTheLoopByteOfTheSlotsPreviousObject) {
  wr8(Battle_AttackPhase, 0);
  object(40, 3);
  play(1);
  ASSERT_EQ(rd8(battle_obj_slot(40) + BattleObj_Loops), 4);
  Obj(40).type(0);  // freed as its attack ended
  A1 = battle_obj_slot(40);
  kit::call_routine(F_27DD28);  // Battle_LoadObject
  ASSERT_EQ(A1 & 0xFFFFFF, battle_obj_slot(40));
  wr16(A1 + BattleObj_Type, (u16)codes[0]);
  wr32(A1 + BattleObj_Owner, fighter_slot(bodykit::kOwner));
  wr32(A1 + BattleObj_Link, fighter_slot(bodykit::kTarget));
  int ended = 0;
  run(40, 400, [&](int f) {
    if (!ended && f > 4 && (Obj(40).flags() >> BattleObjFlag_AnimEnded & 1)) ended = f;
  });
  EXPECT_EQ(ended, 4 + 3 * 4);
}

// ---- the Protect Bit ------------------------------------------------------------------------

TEST_F(OwnerArt, ProtectBitCyclesColour8AndItsCompanionShowsTheOtherHalf) {
  pair(4, 5);
  wr8(Battle_AttackPhase, 0x5A);
  std::vector<Frame> second;
  std::vector<Frame> log = run(40, 400, [&](int f) {
    u32 a = battle_obj_slot(41);
    second.push_back({f, rd16(a), 0, (rd8(a + BattleObj_Flags) >> 1 & 1) != 0, rd32(a + BattleObj_Mapping),
                      0, 0, 0, 0, 0, 0});
  });
  ASSERT_EQ(log.back().type, 0);
  int last = log.back().frame;
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_X), bodykit::kOwnerX - 6);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Y), 0xD8 - 24);
  EXPECT_EQ(rd16(battle_obj_slot(41) + BattleObj_X), bodykit::kOwnerX + 6);
  EXPECT_EQ(rd16(battle_obj_slot(41) + BattleObj_Y), 0xD8 - 24);
  EXPECT_EQ(log[0].phase, 0) << "cleared at the set-up";
  // State 0: the tiles; the wrap in frame 4 goes to state 4 without a send.
  EXPECT_EQ(transfers(), (std::vector<std::string>{art(1, 2, 0x100), art(2, 5, 0x100), art(3, 7, 0x100),
                                                   art(last - 2, 9, 0x100), art(last - 1, 0, 0x100)}));
  EXPECT_EQ(log[3].state, 4);
  EXPECT_TRUE(log[3].hidden);
  // State 4 from frame 5: the picture, the strike, the signal, colour 8.
  EXPECT_FALSE(log[4].hidden);
  EXPECT_EQ(log[4].mapping, ProtectBit_Mapping);
  EXPECT_EQ(log[4].target_routine, 5);
  EXPECT_EQ(log[4].target_timer, 14);
  EXPECT_EQ(log[4].phase, 0x02);
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
  EXPECT_EQ(sound_frames(0xC5), std::vector<int>{5});
  std::vector<u16> colours;
  for (int f = 5; f <= 8; f++) colours.push_back(log[f - 1].colour8);
  EXPECT_EQ(colours, (std::vector<u16>{0x0111, 0x0222, 0x0333, 0x0000})) << "the list's end writes 0";
  // The list ends in frame 8: bit 2, the last picture; state 8 a frame later.
  EXPECT_EQ(log[7].phase, 0x06);
  EXPECT_EQ(log[7].mapping, ProtectBit_MappingAfter);
  EXPECT_FALSE(log[7].hidden);
  EXPECT_EQ(log[8].state, 8);
  EXPECT_TRUE(log[8].hidden);
  // The damage step when the countdown is over, the end after the tiles.
  EXPECT_EQ(first(log, [](const Frame& l) { return l.target_routine == 12; }), 5 + 14);
  EXPECT_EQ(log.back().battle_routine, BattleRoutine_TurnFlow);
  EXPECT_EQ(rd8(Battle_AttackPhase), 0x06) << "left as it is";
  // The companion: its first picture from the signal, the other from
  // bit 2, gone on the next frame.
  EXPECT_TRUE(second[3].hidden);
  EXPECT_FALSE(second[4].hidden);
  EXPECT_EQ(second[4].mapping, ProtectBit2_Mapping);
  EXPECT_EQ(second[7].mapping, ProtectBit2_MappingAfter);
  EXPECT_NE(second[7].type, 0);
  EXPECT_EQ(second[8].type, 0);
}

TEST_F(OwnerArt, ProtectBitColourListPlaysAsOftenAsTheSlotsLoopByteSays) {
  for (auto [held, passes] : {std::pair<u8, int>{0, 1}, {1, 1}, {3, 3}, {0x80, 1}, {0xFF, 1}}) {
    SCOPED_TRACE(held);
    restage();
    wr8(Battle_AttackPhase, 0);
    object(40, 4);
    Obj(40).loops(held);
    std::vector<Frame> log = run(40, 60);
    // Three colours a pass from frame 5; state 8 two frames after the end.
    EXPECT_EQ(first(log, [](const Frame& l) { return l.state == 8; }), 5 + 3 * passes + 1);
  }
}

}  // namespace
