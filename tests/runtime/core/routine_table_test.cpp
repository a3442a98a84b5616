// Building the routine table: the generator over game sources, and the
// entries whose address is read from the cartridge.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/core/call.h"
#include "runtime/core/routine_table.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"

namespace fs = std::filesystem;

namespace {

u32 r_a() { return 1; }
u32 r_b() { return 2; }
u32 r_c() { return 3; }
u32 r_d() { return 4; }

TEST(GameTable, TableReachedRoutinesTakeTheirAddressFromTheCartridge) {
  kit::FakeCart cart;
  cart.l(0x010000 + 4 * 2, 0x00012340);        // long table, entry 2
  cart.w(0x020000 + 2 * 1, (u16)(s16)-0x100);  // word-offset table, entry 1
  cart.attach();
  const M68kRoutine fixed[] = {{0x000300, r_a, "A"}, {0x0FFFF0, r_b, "B"}};
  const M68kTableRoutine via[] = {
      {0x010000, 2, M68K_TABLE_LONG, r_c, "C"},
      {0x020000, 1, M68K_TABLE_WORD_OFFSET, r_d, "D"},
  };
  const char* why = nullptr;
  ASSERT_TRUE(m68k_use_game_table({fixed, 2, via, 2}, &why));
  ASSERT_EQ(orbt_function_count, 4u);
  const u32 want[] = {0x000300, 0x012340, 0x01FF00, 0x0FFFF0};
  for (u32 i = 0; i < 4; i++) EXPECT_EQ(orbt_functions[i].address, want[i]);
  EXPECT_EQ(m68k_lookup(0x01FF00), r_d);
  EXPECT_EQ(m68k_lookup(0x012340), r_c);

  // A table entry that lands on a fixed routine's address is a clash.
  cart.l(0x010000 + 4 * 2, 0x00000300);
  EXPECT_FALSE(m68k_use_game_table({fixed, 2, via, 2}, &why));
  EXPECT_NE(why, nullptr);
  m68k_use_table(nullptr, 0);
}

class Generator : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("orbt_gen_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
  }
  void TearDown() override { fs::remove_all(dir); }
  void source(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
  }
  // Runs the generator over every .cpp in dir; returns its exit status and
  // fills `err` with what it printed.
  int run(std::string* err) {
    std::string cmd = "python3 " ORBT_SOURCE_DIR "/tools/gen_routines.py --out " +
                      (dir / "out").string();
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".cpp") cmd += " " + e.path().string();
    cmd += " 2>" + (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    std::ifstream in(dir / "err.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    *err = ss.str();
    return rc;
  }
  std::string out(const char* name) {
    std::ifstream in(dir / "out" / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(Generator, CollectsRoutinesSortedWithDeclarations) {
  source("b.cpp",
         "ORBT_ROUTINE(00031A, Startup) {}\n"
         "ORBT_STANDIN(012A00, Field_Thing)\n"
         "ORBT_ROUTINE_VIA(ObjType_03, 0x012340, 3, LONG) {}\n");
  source("a.cpp", "  ORBT_ROUTINE(000202, Trap00Exception) {}\n// ORBT_ROUTINE(000999, X) in a comment\n");
  std::string err;
  ASSERT_EQ(run(&err), 0) << err;
  std::string h = out("routines.h"), c = out("routine_table.cpp");
  EXPECT_NE(h.find("u32 F_000202();  // Trap00Exception"), std::string::npos);
  EXPECT_NE(h.find("u32 F_012A00();  // Field_Thing"), std::string::npos);
  EXPECT_NE(h.find("u32 V_ObjType_03();"), std::string::npos);
  EXPECT_EQ(h.find("000999"), std::string::npos);
  size_t p1 = c.find("{0x000202, F_000202, \"Trap00Exception\"}");
  size_t p2 = c.find("{0x00031A, F_00031A, \"Startup\"}");
  size_t p3 = c.find("{0x012A00, F_012A00, \"Field_Thing\"}");
  ASSERT_NE(p1, std::string::npos);
  EXPECT_LT(p1, p2);
  EXPECT_LT(p2, p3);
  EXPECT_NE(c.find("{0x012340, 3, M68K_TABLE_LONG, V_ObjType_03, \"ObjType_03\"}"),
            std::string::npos);
}

TEST_F(Generator, RefusesClashes) {
  struct Case {
    const char* what;
    std::string a, b;
    const char* message;
  };
  const Case cases[] = {
      {"same address", "ORBT_ROUTINE(000400, One) {}\n", "ORBT_STANDIN(000400, Two)\n",
       "address 000400 already defined"},
      {"same label", "ORBT_ROUTINE(000400, One) {}\n", "ORBT_ROUTINE(000500, One) {}\n",
       "label One already used"},
      {"odd address", "ORBT_ROUTINE(000401, One) {}\n", "", "is odd"},
      {"lower-case hex", "ORBT_ROUTINE(0004aa, One) {}\n", "", "upper case"},
  };
  for (const Case& c : cases) {
    fs::remove(dir / "a.cpp");
    fs::remove(dir / "b.cpp");
    source("a.cpp", c.a);
    source("b.cpp", c.b);
    std::string err;
    EXPECT_NE(run(&err), 0) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
  }
}

}  // namespace
