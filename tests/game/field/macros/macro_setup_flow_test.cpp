// A whole macro set-up for a party of three, window by window as the
// window engine runs them: each member given a command in the order the
// player picks, a take-back on the way, and the confirmation storing the
// macro.
#include <vector>

#include "tests/game/field/macros/macro_kit.h"

namespace {

using mk::st;

class MacroSetupFlowTest : public mk::MacroTest {
 protected:
  struct Press {
    u16 window;  // the window expected current
    u8 pressed;
  };
  // Runs the windows over the presses, each press one call of the current
  // window's handler after checking which window that is.
  void play(const std::vector<Press>& presses) {
    for (size_t i = 0; i < presses.size(); i++) {
      ASSERT_EQ(rd16(Window_Top), presses[i].window) << "before press " << i;
      step(presses[i].pressed);
    }
  }
};

TEST_F(MacroSetupFlowTest, APartyOfThreeSetsUpAMacro) {
  mf::party({{3}, {5}, {0}});
  for (u8 id = 1; id <= 16; id++) ability(TechData, id, id % 2 == 0);
  const u32 five = CharStats + CharStats_Size * 5;
  kit::ram_bytes(five + Stats_Techniques, {1, 2, 3, 4, 5, 6});  // battle ones: 2, 4, 6
  kit::ram_bytes(Inventory, {0x40, 0x41, 0x42});
  for (u32 i = 0; i < 8 * kMacroSize; i++) wr8(Macro_Table + i, (u8)(0xB0 + i % kMacroSize));
  start_setup(2);
  play({
      {0xE9, 0},            // the three members
      {0xE9, mk::kDown},    // character 5
      {0xE9, mk::kA},
      {0xE4, 0},            // the commands
      {0xE4, mk::kRight},   // technique
      {0xE4, mk::kA},
      {0xF1, 0},            // its three battle techniques
      {0xF1, mk::kDown},
      {0xF1, mk::kDown},
      {0xF1, mk::kC},       // technique 6
      {0xE2, 0},            // the choice step resumes
      {0xE8, 0},            // characters 3 and 0 left
      {0xE8, mk::kA},       // character 3
      {0xE4, 0},
      {0xE4, mk::kA},       // attack
      {0xE2, 0},
      {0xE7, 0},            // character 0 left
      {0xE7, mk::kA},
      {0xE4, 0},
      {0xE4, mk::kLeft},    // defend
      {0xE4, mk::kA},
      {0xE2, 0},
      {0x135, 0},           // the question
      {0x136, 0},           // the yes/no
      {0x136, mk::kB},      // character 0's entry taken back
      {0xE2, 0},
      {0xE7, 0},            // character 0 again
      {0xE7, mk::kA},
      {0xE4, 0},
      {0xE4, mk::kLeft},
      {0xE4, mk::kLeft},    // item
      {0xE4, mk::kA},
      {0x109, 0},           // the bag's three items
  });
  ASSERT_FALSE(HasFailure());
  play({
      {0x109, mk::kDown},
      {0x109, mk::kA},      // item 0x41
      {0xE2, 0},
      {0x135, 0},
      {0x136, 0},
      {0x136, mk::kA},      // yes
  });
  ASSERT_FALSE(HasFailure());
  for (u32 m = 0; m < 8; m++) {
    std::vector<u8> want;
    for (u32 i = 0; i < kMacroSize; i++) want.push_back((u8)(0xB0 + i));
    if (m == 2) want = {5, 2, 6, 0, 3, 1, 0, 0, 0, 4, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(mk::macro_bytes(macro_address(m)), want) << "macro " << m;
  }
  EXPECT_EQ(rd16(Window_Top), 0xE2);
  EXPECT_EQ(st.open, (std::vector<u16>{0, 4, 1, 0xE2, 0xE3})) << "only the editor's windows left";
  EXPECT_EQ(rd16(MacroEdit_Written), 0);
  EXPECT_EQ(rd8(MacroEdit_Flags) & 1, 0);
}

}  // namespace
