// The sound objects: what the loaders write, and on which runs the delayed
// and the repeating object request their sound and end.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;

constexpr u32 kSound = 0x03983E, kSoundExtended = 0x03985C, kWait = 0x03987C, kPlay = 0x03988E;

class SoundObjects : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    cart.w(SoundExtended_StepTbl, (u16)(kWait - SoundExtended_StepTbl))
        .w(SoundExtended_StepTbl + 2, (u16)(kPlay - SoundExtended_StepTbl));
    types.game(ObjType_Sound, kSound).game(ObjType_SoundExtended, kSoundExtended);
    types.install();
    okit::clear_slots(0xAA);
  }
  okit::Types types{cart};

  // Runs battle object frames until the object at `slot` has ended (at most
  // `limit`); the runs on which a sound was requested, and the run it ended
  // on.
  struct Runs {
    std::vector<int> sounds;
    int ended = 0;
  };
  Runs run(u32 slot, u8 id, int limit = 64) {
    Runs r;
    for (int n = 1; n <= limit && r.ended == 0; n++) {
      wr8(Sound_Queue, 0);
      kit::call_routine(F_036676);
      u8 q = rd8(Sound_Queue);
      if (q != 0) {
        EXPECT_EQ(q, id) << "run " << n;
        r.sounds.push_back(n);
      }
      if (Obj(slot).type() == 0) r.ended = n;
      EXPECT_EQ(rd32(SpriteTableBuf), 0u) << "a sound object draws nothing";
    }
    return r;
  }
};

TEST_F(SoundObjects, LoadersFillTheFirstFreeSlotFrom40) {
  for (u32 n = 40; n <= 42; n++) Obj(n).type(0x100);
  D0 = 0x5555B805;
  kit::RamSnapshot snap;
  kit::call_routine(F_0374AA);
  u32 s = battle_obj_slot(43);
  EXPECT_EQ(A1, s);
  EXPECT_EQ(D0, 0x555500B8u);
  EXPECT_EQ(kit::flags_str().substr(1, 2), "Nz") << "N and Z of the sound ID";
  EXPECT_EQ(Obj(43).type(), ObjType_Sound);
  EXPECT_EQ(rd16(s + BattleObj_Countdown), 5);
  EXPECT_EQ(rd8(s + BattleObj_SoundId), 0xB8);
  EXPECT_EQ(bkit::changed_outside_stack(snap),
            (std::vector<u32>{s, s + 1, s + 2, s + 3, s + 6, s + 0x1C, s + 0x1D}))
      << "the other fields keep what was there";

  D0 = 0x00002003;
  D1 = 0xFFFF0000;
  kit::call_routine(F_0374C8);
  EXPECT_EQ(A1, battle_obj_slot(44));
  EXPECT_EQ(D0 & 0xFFFF, 0x20u);
  EXPECT_EQ(kit::flags_str().substr(1, 2), "nZ") << "N and Z of the duration";
  EXPECT_EQ(Obj(44).type(), ObjType_SoundExtended);
  EXPECT_EQ(rd16(battle_obj_slot(44) + BattleObj_Duration), 0);
  EXPECT_EQ(rd16(battle_obj_slot(44) + BattleObj_Countdown), 3);
}

TEST_F(SoundObjects, TheDelayedSoundPlaysOnceOnRunDelay) {
  struct Case {
    u16 d0;
    std::vector<int> sounds;
  } cases[] = {{0xB805, {5}}, {0xB800, {1}}, {0xB801, {1}}, {0xC102, {2}}};
  for (const Case& c : cases) {
    okit::clear_slots(0xAA);
    D0 = c.d0;
    kit::call_routine(F_0374AA);
    Runs r = run(40, (u8)(c.d0 >> 8));
    EXPECT_EQ(r.sounds, c.sounds) << std::hex << c.d0;
    EXPECT_EQ(r.ended, c.sounds.back());
  }
}

TEST_F(SoundObjects, TheRepeatingSoundPlaysEveryFourthRunAfterItsDelay) {
  struct Case {
    u8 delay;
    u16 duration;
    std::vector<int> sounds;
    int ended;
  } cases[] = {
      {2, 16, {6, 10, 14}, 18},
      {0, 9, {2, 6}, 10},  // 8 and 4 runs left: the first a run after the wait
      {1, 4, {}, 5},
      {3, 1, {}, 4},
      {0, 0, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "delay " << +c.delay << ", duration " << c.duration);
    okit::clear_slots(0xAA);
    D0 = 0xB400u | c.delay;
    D1 = c.duration;
    kit::call_routine(F_0374C8);
    Runs r = run(40, 0xB4);
    EXPECT_EQ(r.sounds, c.sounds);
    EXPECT_EQ(r.ended, c.ended);
  }
}

TEST_F(SoundObjects, AnObjectCreatedByALaterSlotStartsNextFrame) {
  // A creator in slot 45 makes a sound object in slot 40: its first run is
  // in the next frame.
  static bool made;
  made = false;
  okit::Types more(cart);
  more.game(ObjType_Sound, kSound).add(8, [] {
    if (!made) {
      D0 = 0xB801;
      PUSH32(0x00ABCD00);
      F_0374AA();
      made = true;
    }
    return RTS();
  });
  more.install();
  Obj(45).type(8).flags(0x02);
  Runs r = run(40, 0xB8, 4);
  EXPECT_EQ(r.sounds, (std::vector<int>{2}));
}

}  // namespace
