// The candidate pages through the whole camp menu: holding Right and Left
// between pages, the page windows' ids, the arrows, putting on a candidate
// of a later page (its bag byte found among the bag's other items) and the
// rebuild that closes every page open.
#include "tests/game/field/menus/equip_kit.h"

namespace {

using imk::kA;
using imk::kB;
using imk::kLeft;
using imk::kRight;
using imk::kStart;
using imk::Pad;

constexpr u8 kHelm = 0x25, kFiller = 0x30, kFirstCap = 0x40;
constexpr u16 kMember0 = 1 << 0;

class EquipPagesTest : public ek::EquipTest {
 protected:
  void SetUp() override {
    ek::EquipTest::SetUp();
    gear(kHelm, 6, kMember0, 1);
    gear(kFiller, 8, 0, 0);
    for (u8 i = 0; i < 40; i++) gear((u8)(kFirstCap + i), 6, kMember0, 0);
  }
  // The camp menu with these pads, each followed by eight idle frames: the
  // equipment line, the first member, then `pads`, then Start.
  void run_pads(const std::vector<Pad>& pads) {
    std::vector<Pad> script(2);
    for (int i = 0; i < ek::kEquipLine; i++) script.push_back({0, imk::kDown});
    std::vector<Pad> all = {{0, kA}, {0, kA}};
    all.insert(all.end(), pads.begin(), pads.end());
    all.push_back({0, kStart});
    for (const Pad& p : all) {
      script.push_back(p);
      script.insert(script.end(), 8, Pad{});
    }
    run_menu(script);
  }
  // The windows made and closed after the first page's window was made.
  static imk::Lines windows_after_first_page() {
    const imk::Lines all = imk::only({"create", "destroy"});
    auto at = std::find_if(all.begin(), all.end(),
                           [](const std::string& l) { return l.rfind("create 98 ", 0) == 0; });
    if (at == all.end()) return {"no first page"};
    imk::Lines out;
    for (auto it = at + 1; it != all.end(); ++it)
      if (it->rfind("destroy 0 ", 0) != 0 && it->rfind("destroy 1 ", 0) != 0 &&
          it->rfind("destroy 5 ", 0) != 0 && it->rfind("destroy 70 ", 0) != 0)
        out.push_back(it->substr(0, it->rfind(' ')));  // without the mode
    return out;
  }
  static u16 plane_a(u16 col, u16 row) { return rd16(PlaneABuf + 128u * row + 2u * col); }
};

// Nine candidates, each after a filler, so that the n-th candidate is not
// the n-th bag byte: page 1 is window 0xA7 with one row; taking its
// candidate puts the helm worn in slot 3 into that candidate's byte and the
// rebuild closes both pages before opening a fresh first page.
TEST_F(EquipPagesTest, LaterPageCandidateIsPutOnAndAllPagesClose) {
  struct Case {
    const char* name;
    std::vector<Pad> pads;
    imk::Lines windows;
    u8 worn;        // slot 3 afterwards
    u32 helm_byte;  // where the helm lands in the bag
  } cases[] = {
      {"page 1, A", {{kRight, kRight}, {0, kA}},
       {"create A7", "destroy A7", "destroy 98", "create 98", "destroy 98", "destroy C0",
        "destroy 97"},
       (u8)(kFirstCap + 8), 17},
      {"page 1, back, A", {{kRight, kRight}, {kLeft, kLeft}, {0, kA}},
       {"create A7", "destroy A7", "destroy 98", "create 98", "destroy 98", "destroy C0",
        "destroy 97"},
       kFirstCap, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ek::EquipTest::wear(0, {0, 0, kHelm, 0});
    std::vector<u8> bag;
    for (u8 i = 0; i < 9; i++) bag.push_back(kFiller), bag.push_back((u8)(kFirstCap + i));
    imk::bag(bag);
    run_pads(c.pads);
    EXPECT_EQ(windows_after_first_page(), c.windows);
    EXPECT_EQ(ek::slots(0)[2], c.worn);
    EXPECT_EQ(rd8(Inventory + c.helm_byte), kHelm);
    EXPECT_EQ(imk::bag().size(), bag.size());
  }
}

// Forty candidates: Right held opens pages 1-4 (the last is window 0xB8)
// and stops there; B closes the five pages and windows 0xC0 and 0x97. The
// arrows to earlier pages and to later ones end where the pages do.
TEST_F(EquipPagesTest, FortyCandidatesMakeFivePages) {
  std::vector<u8> bag;
  for (u8 i = 0; i < 40; i++) bag.push_back((u8)(kFirstCap + i));
  imk::bag(bag);
  const Pad right = {kRight, kRight};
  run_pads({right, right, right, right, right, {0, kB}});
  EXPECT_EQ(windows_after_first_page(),
            (imk::Lines{"create A0", "create A8", "create B0", "create B8", "destroy B8",
                        "destroy B0", "destroy A8", "destroy A0", "destroy 98", "destroy C0",
                        "destroy 97"}));
  // Page p marks p + 19 and p + 20 when not the first, p + 33 when not the
  // last; each later page overwrites the earlier one's edge.
  for (u16 col = 20; col <= 23; col++) EXPECT_EQ(plane_a(col, 2), kTilePageEdge) << col;
  EXPECT_EQ(plane_a(24, 2), kTilePageBack);
  for (u16 col = 33; col <= 36; col++) EXPECT_EQ(plane_a(col, 2), kTilePageOn) << col;
  EXPECT_EQ(plane_a(37, 2), 0);
  EXPECT_EQ(plane_a(19, 2), 0);
}

}  // namespace
