// Click-to-walk driving the leader on a synthetic field: a click becomes a
// walk, and the walk one d-pad bit a frame. A small stand-in for the game's
// movement takes the pad each frame: from standing, a direction turns the
// leader that way and starts a 16-pixel step there (2 pixels a frame)
// unless a wall or a solid object is in the way.
#include <gtest/gtest.h>

#include <string>

#include "runtime/enhance/walkto.h"
#include "runtime/enhance/walkto_internal.h"
#include "tests/runtime/enhance/field_fixture.h"

namespace {

using fx::get16;
using fx::put16;
using fx::put32;

// The game's side of a walk, one frame at a time.
struct Mover {
  bool turns = true;  // a press towards an obstacle turns the leader

  void frame(u8 pad) {
    int left = get16(Field_ObjectTable + FieldObj_StepX) >> 8 | get16(Field_ObjectTable + FieldObj_StepY) >> 8;
    if (left == 0 && (pad & 0x0F)) {
      int dir = (pad & 1) ? 0 : (pad & 2) ? 1 : (pad & 4) ? 2 : 3;  // up down left right
      static const int kDx[4] = {0, 0, -1, 1}, kDy[4] = {-1, 1, 0, 0};
      static const u16 kFacing[4] = {4, 0, 12, 8};
      if (turns) put16(Field_ObjectTable + FieldObj_AnimOffset, kFacing[dir]);
      int cx = get16(Field_ObjectTable + FieldObj_PosX) >> 4, cy = (get16(Field_ObjectTable + FieldObj_PosY) + 16) >> 4;
      if (!blocked(cx + kDx[dir], cy + kDy[dir])) {
        dx_ = kDx[dir];
        dy_ = kDy[dir];
        put32(Field_ObjectTable + FieldObj_VelX, dx_ < 0 ? 0xFFFE0000u : (u32)dx_ << 17);
        put32(Field_ObjectTable + FieldObj_VelY, dy_ < 0 ? 0xFFFE0000u : (u32)dy_ << 17);
        left = 16;
      }
    }
    if (left == 0) return;
    put16(Field_ObjectTable + FieldObj_PosX, (u32)(get16(Field_ObjectTable + FieldObj_PosX) + 2 * dx_));
    put16(Field_ObjectTable + FieldObj_PosY, (u32)(get16(Field_ObjectTable + FieldObj_PosY) + 2 * dy_));
    left -= 2;
    put16(Field_ObjectTable + FieldObj_StepX, dx_ ? (u32)left << 8 : 0);
    put16(Field_ObjectTable + FieldObj_StepY, dy_ ? (u32)left << 8 : 0);
  }

  static bool blocked(int cx, int cy) {
    int code = walk_collision(cx, cy);
    if (code >= 8 && code <= 12) return true;
    for (int slot = 12; slot < 64; slot++) {
      u32 s = fx::slot_addr(slot);
      if (get16(s) && (fx::get16(s + FieldObj_PosX) >> 4) == cx &&
          ((get16(s + FieldObj_PosY) + 16) >> 4) == cy)
        return true;
    }
    return false;
  }

  int dx_ = 0, dy_ = 0;
};

char letter(u8 pad) {
  switch (pad) {
    case 0x00: return '0';
    case 0x01: return 'U';
    case 0x02: return 'D';
    case 0x04: return 'L';
    case 0x08: return 'R';
    case 0x20: return 'B';
    case 0x40: return 'C';
    default: return '?';
  }
}

class WalkDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::field_ram();
    walk = walk_state{};
    fx::FieldMap m = fx::FieldMap::parse({
        "##########",
        "#........#",
        "#........#",
        "#........#",
        "#........#",
        "##########",
    });
    fx::install(m);
    stand(1, 1);
  }
  static void stand(int cx, int cy, u16 facing = 0) {
    fx::place(0, 16 * cx, 16 * cy - 16, 0x0004, 0, facing);
  }
  static int cell_x() { return get16(Field_ObjectTable + FieldObj_PosX) >> 4; }
  static int cell_y() { return (get16(Field_ObjectTable + FieldObj_PosY) + 16) >> 4; }
  // Runs frames of host and game until the walk ends (at most `limit`);
  // the pads the walk gave, one letter a frame.
  std::string drive(int limit = 200) {
    std::string pads;
    for (int i = 0; i < limit && (walkto_active() || i == 0); i++) {
      u8 pad = walkto_pad(0, 0);
      pads += letter(pad);
      mover.frame(pad);
    }
    return pads;
  }
  Mover mover;
};

TEST_F(WalkDrive, AClickWalksTheLeaderToTheCell) {
  ASSERT_EQ(walkto_go(3, 2, -1), 1);
  EXPECT_EQ(drive(), "D" + std::string(16, 'R') + std::string(8, '0'));
  EXPECT_FALSE(walkto_active());
  EXPECT_EQ(cell_x(), 3);
  EXPECT_EQ(cell_y(), 2);
}

TEST_F(WalkDrive, ClicksOnTheScreenGoThroughTheScroll) {
  // The picture's top-left pixel is map pixel (16, 32): the click at
  // (40, 10) is map pixel (56, 42), cell (3, 2).
  put16(PlaneA_ScrollX, 16);
  put16(PlaneA_ScrollY, 32);
  ASSERT_EQ(walkto_click_screen(40, 10), 1);
  int x, y;
  ASSERT_TRUE(walkto_target(&x, &y));
  EXPECT_EQ(x, 3 * 16 + 8);
  EXPECT_EQ(y, 2 * 16 + 8);
  ASSERT_TRUE(walkto_target_screen(&x, &y));
  EXPECT_EQ(x, 56 - 16);
  EXPECT_EQ(y, 40 - 32);
  // With the objects on the background plane, its scroll counts.
  fx::put8(Field_ObjPlane, 1);
  put16(PlaneB_ScrollX, 100);
  ASSERT_TRUE(walkto_target_screen(&x, &y));
  EXPECT_EQ(x, 56 - 100);  // of -44 and 116 in the 160-pixel map, the nearer
  EXPECT_EQ(y, 40);
}

TEST_F(WalkDrive, NoWalkToTheLeadersOwnCell) {
  EXPECT_EQ(walkto_go(1, 1, -1), 0);
  EXPECT_EQ(walkto_go(0, 1, -1), 0);  // a wall whose nearest free cell is the leader's
  EXPECT_FALSE(walkto_active());
}

TEST_F(WalkDrive, WalkingToAPersonTurnsToItAndPressesC) {
  fx::place(20, 16 * 4, 16 * 1 - 16, 0x0010, 1 << FieldObjFlag_Solid);  // cell (4, 1)
  ASSERT_EQ(walkto_go(0, 0, 20), 1);
  EXPECT_EQ(drive(), std::string(9, 'R') + std::string(7, '0') + "CCC0");
  EXPECT_EQ(cell_x(), 3);
}

TEST_F(WalkDrive, APersonBesideTheLeaderIsFacedAtOnce) {
  struct Case {
    const char* what;
    bool turns;
    std::string pads;
  } cases[] = {
      {"turning takes a frame", true, "RCCC0"},
      {"after 12 frames of trying to turn it presses anyway", false,
       std::string(12, 'R') + "CCC0"},
  };
  for (const Case& c : cases) {
    SetUp();
    fx::place(20, 16 * 2, 16 * 1 - 16, 0x0010, 1 << FieldObjFlag_Solid);  // cell (2, 1)
    ASSERT_EQ(walkto_go(0, 0, 20), 1) << c.what;
    EXPECT_EQ(walk.path_len, 1);
    mover.turns = c.turns;
    EXPECT_EQ(drive(), c.pads) << c.what;
  }
}

TEST_F(WalkDrive, ClicksOnPeopleHitTheirFigures) {
  // The leader mid-room. Two people side by side; their figures are
  // 16 x 32 pixels from their position words.
  stand(5, 1);
  fx::place(20, 16 * 5, 16 * 2, 0x0010);  // position (80, 32)
  fx::place(21, 16 * 5 + 12, 16 * 2, 0x0010);
  fx::place(3, 16 * 7, 16 * 2, 0x0004);  // a party member is no target
  fx::place(22, 16 * 7, 16 * 3, 0x0010, 1 << FieldObjFlag_Hidden);
  struct Case {
    int x, y;
    int slot;  // -1: the cell under the click
  } cases[] = {
      {80 + 8, 32 + 24, 20},  // the first's feet
      {80 + 15, 32 + 31, 21},  // in both: nearer the second's feet
      {80 + 14, 32 + 24, 20},  // in both, equally near: the lower slot
      {80 + 28, 32 + 24, -1},  // past the second's right edge
      {79, 40, -1},            // left of the first
      {112 + 8, 32 + 24, -1},  // the party member
      {112 + 8, 48 + 24, -1},  // the hidden one
  };
  for (const Case& c : cases) {
    walkto_cancel();
    ASSERT_EQ(walkto_click_screen(c.x, c.y), 1) << c.x << "," << c.y;
    int x, y;
    walkto_target(&x, &y);
    if (c.slot >= 0) {
      u32 s = fx::slot_addr(c.slot);
      EXPECT_EQ(x, get16(s + FieldObj_PosX) + 8) << c.x << "," << c.y;
      EXPECT_EQ(y, get16(s + FieldObj_PosY) + 24) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(x, (c.x >> 4) * 16 + 8) << c.x << "," << c.y;
      EXPECT_EQ(y, (c.y >> 4) * 16 + 8) << c.x << "," << c.y;
    }
  }
}

TEST_F(WalkDrive, AKeyOfThePlayersOwnEndsTheWalk) {
  ASSERT_EQ(walkto_go(5, 1, -1), 1);
  EXPECT_EQ(walkto_pad(0, 0), 0x08);
  EXPECT_EQ(walkto_pad(0x41, 0x41), 0x41);  // passed on as it is
  EXPECT_FALSE(walkto_active());
}

TEST_F(WalkDrive, WhatEndsAWalkWithoutAKey) {
  struct Case {
    const char* what;
    void (*change)();
  } cases[] = {
      {"a window opens", [] { put16(Window_BackupNext, 0x6100); }},
      {"an event starts", [] { put16(GameMode_RoutineIndex, 0x0C); }},
      {"the map changes", [] { put16(Field_MapNumber, 101); }},
      {"a vehicle", [] { put16(Vehicle_Mode, 1); }},
      {"a battle", [] { put16(Game_Mode, 0x14); }},
      {"click-to-walk switched off", [] { walkto_set_enabled(0); }},
  };
  for (const Case& c : cases) {
    SetUp();
    walkto_set_enabled(1);
    ASSERT_EQ(walkto_go(5, 1, -1), 1) << c.what;
    c.change();
    EXPECT_EQ(walkto_pad(0, 0x10), 0x10) << c.what;
    EXPECT_FALSE(walkto_active()) << c.what;
  }
  walkto_set_enabled(1);
}

TEST_F(WalkDrive, ALeaderThatStandsStillIsReplannedFourTimesThenGivenUp) {
  ASSERT_EQ(walkto_go(5, 1, -1), 1);
  std::string pads;
  // Nothing moves.
  for (int i = 0; i < 300 && walkto_active(); i++) pads += letter(walkto_pad(0, 0));
  EXPECT_EQ(pads, std::string(5 * 41 - 1, 'R') + "0");
  EXPECT_EQ(walk.replans, 5);
}

TEST_F(WalkDrive, ALeaderPushedOffThePathIsReplannedEightTimesThenGivenUp) {
  ASSERT_EQ(walkto_go(4, 1, -1), 1);
  std::string pads;
  for (int i = 0; i < 20 && walkto_active(); i++) {
    // Never on the last plan's path: the two corners plan through their
    // own halves of the room.
    stand(i % 2 ? 1 : 8, 4);
    pads += letter(walkto_pad(0, 0));
  }
  ASSERT_EQ(pads.size(), 9u) << pads;
  EXPECT_EQ(pads.find('0'), 8u) << pads;
  EXPECT_FALSE(walkto_active());
}

TEST_F(WalkDrive, ClicksWhileTextIsUpPressButtons) {
  struct Case {
    const char* what;
    void (*state)();
    int right;
    u8 button;
  } cases[] = {
      {"a window, left click", [] { put16(Window_BackupNext, 0x6100); }, 0, 0x40},
      {"a window, right click", [] { put16(Window_BackupNext, 0x6100); }, 1, 0x20},
      {"an event", [] { put16(GameMode_RoutineIndex, 0x0C); }, 0, 0x40},
      {"a window on a vehicle",
       [] {
         put16(Window_BackupNext, 0x6100);
         put16(Vehicle_Mode, 2);
       },
       0, 0x40},
  };
  for (const Case& c : cases) {
    SetUp();
    c.state();
    ASSERT_EQ(walkto_click_button(c.right), 1) << c.what;
    std::string pads;
    for (int i = 0; i < 4; i++) pads += letter(walkto_pad(0, 0));
    EXPECT_EQ(pads, std::string(3, letter(c.button)) + "0") << c.what;
  }
  // Free walking, or outside the field: no button.
  SetUp();
  EXPECT_EQ(walkto_click_button(0), 0);
  put16(Window_BackupNext, 0x6100);
  put16(Game_Mode, 0x14);
  EXPECT_EQ(walkto_click_button(0), 0);
}

TEST_F(WalkDrive, AKeyPressCancelsAButtonClick) {
  put16(Window_BackupNext, 0x6100);
  ASSERT_EQ(walkto_click_button(0), 1);
  EXPECT_EQ(walkto_pad(0, 0), 0x40);
  EXPECT_EQ(walkto_pad(0x02, 0x02), 0x02);
  EXPECT_EQ(walkto_pad(0, 0), 0);
}

}  // namespace
