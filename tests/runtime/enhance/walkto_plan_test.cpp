// Click-to-walk's path search on synthetic layouts: collision codes from the
// chunk definitions, detours, wrapping, the search window's limits and the
// objects in the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/enhance/walkto.h"
#include "runtime/enhance/walkto_internal.h"
#include "tests/runtime/enhance/field_fixture.h"

namespace {

class WalkPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::field_ram();
    walk = walk_state{};
  }
  // Plans from (sx, sy) to a cell goal; the moves as letters U D L R, or
  // "fail".
  static std::string plan_to(int sx, int sy, int gx, int gy, int slot = -1) {
    walk_refresh_grid();
    walk.goal_x = walk_wrap(gx, walk.grid_w);
    walk.goal_y = walk_wrap(gy, walk.grid_h);
    walk.goal_obj = slot;
    if (!plan(sx, sy)) return "fail";
    std::string moves;
    for (int i = 1; i < walk.path_len; i++) {
      int dx = walk_path_x[i] - walk_path_x[i - 1], dy = walk_path_y[i] - walk_path_y[i - 1];
      if (dx > 1) dx = -1;  // wrapped
      if (dx < -1) dx = 1;
      if (dy > 1) dy = -1;
      if (dy < -1) dy = 1;
      moves += dy < 0 ? 'U' : dy > 0 ? 'D' : dx < 0 ? 'L' : 'R';
    }
    return moves;
  }
};

TEST_F(WalkPlan, TheCollisionCodeComesFromBit14OfTheFourCornerTiles) {
  fx::FieldMap m(4, 4);
  for (int code = 0; code < 16; code++) {
    m.set(code % 4, code / 4, code);
    m.set_tiles(code % 4, code / 4, (u16)(0x0100 + code));  // a tile word beside the bit
  }
  fx::install(m);
  for (int code = 0; code < 16; code++) EXPECT_EQ(walk_collision(code % 4, code / 4), code);
  // Wrapped in both directions.
  EXPECT_EQ(walk_collision(4 + 3, -4 + 1), 7);
}

TEST_F(WalkPlan, CodesEightToTwelveStopTheWalkAndCodeOneOnlyAsTheGoal) {
  struct Case {
    int code;
    bool passable;
  } cases[] = {{0, true},   {1, false},  {2, true},  {3, true},   {4, true},  {5, true},
               {6, true},   {7, true},   {8, false}, {9, false},  {10, false}, {11, false},
               {12, false}, {13, true},  {14, true}, {15, true}};
  for (const Case& c : cases) {
    fx::field_ram();
    fx::FieldMap m = fx::FieldMap::parse({"########", "#....###", "########", "########"});
    m.set(2, 1, c.code);
    fx::install(m);
    // The corridor is closed at both ends: its far end is reached only
    // through the cell.
    EXPECT_EQ(plan_to(1, 1, 4, 1), c.passable ? "RRR" : "") << "code " << c.code;
  }
  // A cell of code 1 can itself be the goal.
  fx::field_ram();
  fx::FieldMap m = fx::FieldMap::parse({"######", "#.1..#", "######", "######"});
  fx::install(m);
  EXPECT_EQ(plan_to(1, 1, 2, 1), "R");
}

TEST_F(WalkPlan, PathsAroundWallsAndToTheNearestReachableCell) {
  struct Case {
    const char* what;
    int sx, sy, gx, gy;
    const char* moves;
  } cases[] = {
      {"straight", 1, 5, 5, 5, "RRRR"},
      // The window spans the map with its seam between columns 5 and 6,
      // which the corridors cross as any other cells.
      {"across the whole room, past the window's seam", 1, 5, 8, 5, "RRRRRRR"},
      {"the long way round", 1, 5, 3, 3, "UUUURRRRRRRDDLLLLL"},
      {"a wall clicked: the nearer of two free cells beside it", 1, 5, 2, 3, "UU"},
      {"inside the walls: the nearest cell by Manhattan distance", 1, 5, 5, 7, "RRRR"},
      {"the start itself", 1, 5, 1, 5, ""},
  };
  fx::FieldMap m = fx::FieldMap::parse({
      "##########",
      "#........#",
      "#.######.#",
      "#.#......#",
      "#.########",
      "#........#",
      "##########",
      "##########",
  });
  fx::install(m);
  for (const Case& c : cases) EXPECT_EQ(plan_to(c.sx, c.sy, c.gx, c.gy), c.moves) << c.what;
}

TEST_F(WalkPlan, TheGridWrapsAroundTheMap) {
  fx::FieldMap m(16, 8);  // open all over
  fx::install(m);
  EXPECT_EQ(plan_to(0, 3, 15, 3), "L");
  EXPECT_EQ(plan_to(1, 1, 3, 2), "DRR");  // equal paths: the first found, up down left right
  EXPECT_EQ(plan_to(2, 0, 2, 6), "UU");
  EXPECT_EQ(plan_to(1, 1, -1, 1), "LL");  // a goal given outside the grid is wrapped
}

// Along an axis where the search window spans the whole map, its first and
// last column (row) are neighbouring map cells; along an axis where the map
// is larger than the window, the window's edges are walls. A wall runs
// across the whole map, so the goal beyond it is reached only round the
// map.
TEST_F(WalkPlan, TheWindowsSeamIsNoWallWhereTheWindowSpansTheMap) {
  struct Case {
    const char* what;
    int map;
    int w, h;
    int wall_x, wall_y;  // a column or a row of walls, -1 none
    int sx, sy, gx, gy;
    std::string moves;
  } cases[] = {
      // Seam between columns 15 and 0: ten steps right, past it.
      {"a room narrower than the window", 100, 16, 8, 5, -1, 8, 3, 2, 3, std::string(10, 'R')},
      {"a room shorter than the window", 100, 8, 16, -1, 5, 3, 8, 3, 2, std::string(10, 'D')},
      // The window spans the rows only: down round the map, while the
      // columns end at the window's edges.
      {"a world map shorter than its window", 0, 64, 16, -1, 5, 30, 8, 30, 2,
       std::string(10, 'D')},
      // Past the window's edge the map goes on, out of reach: the cell
      // nearest the goal on this side of the wall.
      {"a map wider than the window", 100, 160, 8, 77, -1, 80, 3, 74, 3, "LL"},
      {"a map taller than the window", 100, 8, 160, -1, 77, 3, 80, 3, 74, "UU"},
      {"a world map wider than its window", 0, 64, 16, 27, -1, 30, 8, 24, 8, "LL"},
      {"a world map taller than its window", 1, 16, 64, -1, 27, 8, 30, 8, 24, "UU"},
  };
  for (const Case& c : cases) {
    fx::field_ram(c.map);
    fx::FieldMap m(c.w, c.h);
    for (int y = 0; y < c.h; y++) {
      for (int x = 0; x < c.w; x++) {
        if (x == c.wall_x || y == c.wall_y) m.set(x, y, 8);
      }
    }
    fx::install(m);
    EXPECT_EQ(plan_to(c.sx, c.sy, c.gx, c.gy), c.moves) << c.what;
  }
}

TEST_F(WalkPlan, ThePathAcrossTheSeamHoldsWrappedMapCells) {
  fx::FieldMap m(16, 8);  // the window's seam lies between columns 15 and 0
  for (int y = 0; y < 8; y++) m.set(5, y, 8);
  fx::install(m);
  ASSERT_EQ(plan_to(8, 3, 2, 3), std::string(10, 'R'));
  const int xs[11] = {8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2};
  for (int k = 0; k < 11; k++) {
    EXPECT_EQ(walk_path_x[k], xs[k]) << k;
    EXPECT_EQ(walk_path_y[k], 3) << k;
  }
  // A person behind the wall at the seam, in cell (0, 3): (15, 3), beside
  // it across the seam, is seven steps away; (0, 2) and (0, 4) are nine.
  fx::place(20, 0, 16 * 3 - 16, 0x0010, 1 << FieldObjFlag_Solid);
  EXPECT_EQ(plan_to(8, 3, 0, 0, 20), "RRRRRRR");
  EXPECT_EQ(walk_path_x[7], 15);
  EXPECT_EQ(walk_path_y[7], 3);
}

// "Beside a person" counts map neighbours: along an axis where the window
// spans the map, a cell across the window's seam from the person is beside
// it; along an axis where the map is larger than the window, the window's
// first and last columns are no neighbours.
TEST_F(WalkPlan, APersonsNeighbourAcrossTheSeamIsBesideIt) {
  struct Case {
    const char* what;
    int map;
    std::vector<std::string> rows;  // empty: an open map of w x h
    int w, h;
    std::vector<std::pair<int, int>> walls;
    int sx, sy;  // the leader
    int px, py;  // the person
    std::string moves;
  } cases[] = {
      // The leader in (1, 0), the person in (3, 0); the window's seam lies
      // between map columns 2 and 3.
      {"only across the seam", 100, {"#...", "...#"}, 0, 0, {}, 1, 0, 3, 0, "R"},
      {"across the seam, nearer than round it", 100, {"#...", "...."}, 0, 0, {}, 1, 0, 3, 0,
       "R"},
      {"a niche at the column seam", 100, {}, 16, 8, {{0, 2}, {0, 4}, {1, 3}}, 8, 3, 0, 3,
       std::string(7, 'R')},
      {"a niche at the row seam", 100, {}, 8, 16, {{2, 0}, {4, 0}, {3, 1}}, 3, 8, 3, 0,
       std::string(7, 'D')},
      // The person in the window's first column: the cell in its last one
      // is 127 columns away on the map, and no other cell beside it is free.
      {"a niche at the edge of a window narrower than the map", 100, {}, 160, 8,
       {{16, 2}, {16, 4}, {17, 3}}, 80, 3, 16, 3, "fail"},
  };
  for (const Case& c : cases) {
    fx::field_ram(c.map);
    fx::FieldMap m = c.rows.empty() ? fx::FieldMap(c.w, c.h) : fx::FieldMap::parse(c.rows);
    for (auto [x, y] : c.walls) m.set(x, y, 8);
    fx::install(m);
    fx::place(20, 16 * c.px, 16 * c.py - 16, 0x0010, 1 << FieldObjFlag_Solid);
    EXPECT_EQ(plan_to(c.sx, c.sy, 0, 0, 20), c.moves) << c.what;
  }
}

// A cell goal that cannot be reached is still scored in window columns and
// rows, never round the seam: a wall clicked at the seam leads to the
// nearest cell on the window's own side of it, not to its map neighbour
// across the seam (which "beside a person" counts).
TEST_F(WalkPlan, ACellGoalAtTheSeamIsMeasuredInWindowColumnsAndRows) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<std::pair<int, int>> walls;  // the goal among them
    int sx, sy, gx, gy;
    std::string moves;
  } cases[] = {
      // (15, 3) beside the goal across the seam is 15 columns off in the
      // window; (2, 3), two columns off, is nearer by that measure.
      {"a wall in a niche at the column seam", 16, 8, {{0, 2}, {0, 3}, {0, 4}, {1, 3}}, 8, 3,
       0, 3, std::string(6, 'L')},
      {"a wall in a niche at the row seam", 8, 16, {{2, 0}, {3, 0}, {4, 0}, {3, 1}}, 3, 8, 3,
       0, std::string(6, 'U')},
  };
  for (const Case& c : cases) {
    fx::field_ram(100);
    fx::FieldMap m(c.w, c.h);
    for (auto [x, y] : c.walls) m.set(x, y, 8);
    fx::install(m);
    EXPECT_EQ(plan_to(c.sx, c.sy, c.gx, c.gy), c.moves) << c.what;
  }
}

TEST_F(WalkPlan, GoalsOutsideTheSearchWindowAreRefused) {
  struct Case {
    int map;
    int dx, dy;
    bool reached;
  } cases[] = {
      {100, 63, 0, true},  {100, 64, 0, false}, {100, -64, 0, true}, {100, -65, 0, false},
      {0, 23, 0, true},    {0, 24, 0, false},   {0, -24, 0, true},   {0, -25, 0, false},
      {1, 0, 23, true},    {1, 0, 24, false},
  };
  for (const Case& c : cases) {
    fx::field_ram(c.map);
    fx::FieldMap m(160, 64);
    fx::install(m);
    const int sx = 70, sy = 30;
    std::string moves = plan_to(sx, sy, sx + c.dx, sy + c.dy);
    if (c.reached) {
      EXPECT_EQ((int)moves.size(), (c.dx < 0 ? -c.dx : c.dx) + (c.dy < 0 ? -c.dy : c.dy))
          << c.map << " " << c.dx << "," << c.dy;
    } else {
      EXPECT_EQ(moves, "fail") << c.map << " " << c.dx << "," << c.dy;
    }
  }
}

TEST_F(WalkPlan, SolidObjectsBlockExceptOnTheWorldMaps) {
  struct Case {
    int map;
    int slot;
    u8 flags;
    const char* moves;
  } cases[] = {
      {100, 12, 1 << FieldObjFlag_Solid, "URRD"},  // around the object
      {100, 12, 0, "RR"},                          // not solid
      {100, 11, 1 << FieldObjFlag_Solid, "RR"},    // the window system's slots never block
      {0, 12, 1 << FieldObjFlag_Solid, "RR"},      // the world map: people never block
  };
  for (const Case& c : cases) {
    fx::field_ram(c.map);
    fx::FieldMap m(8, 8);
    fx::install(m);
    fx::place(c.slot, 16 * 2, 16 * 1 - 16, 0x0010, c.flags);  // in cell (2, 1)
    EXPECT_EQ(plan_to(1, 1, 3, 1), c.moves) << c.map << " slot " << c.slot;
  }
}

TEST_F(WalkPlan, AnObjectGoalEndsBesideTheObjectOrItsStepEnd) {
  fx::FieldMap m(12, 8);
  fx::install(m);
  fx::place(20, 16 * 6, 16 * 3 - 16, 0x0010, 1 << FieldObjFlag_Solid);  // cell (6, 3)
  EXPECT_EQ(plan_to(2, 3, 0, 0, 20), "RRR");
  // Walking left, it ends its step in cell (5, 3): the cell beside that is
  // nearer.
  u32 s = fx::slot_addr(20);
  fx::put16(s + FieldObj_StepX, 0x0A00);
  fx::put32(s + FieldObj_VelX, 0xFFFF0000u);
  EXPECT_EQ(plan_to(2, 3, 0, 0, 20), "RR");
  // Beside it already: a path of the start alone.
  EXPECT_EQ(plan_to(7, 3, 0, 0, 20), "");
}

}  // namespace
