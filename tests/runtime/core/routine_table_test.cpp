// Building the routine table: the generator over game sources, and the
// entries whose address is read from the cartridge.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
u32 r_e() { return 5; }

TEST(GameTable, TableReachedRoutinesTakeTheirAddressFromTheCartridge) {
  kit::FakeCart cart;
  cart.l(0x010000 + 4 * 2, 0x00012340);        // long table, entry 2
  cart.w(0x020000 + 2 * 1, (u16)(s16)-0x100);  // word-offset table, entry 1
  cart.attach();
  const M68kRoutine fixed[] = {{0x000300, r_a, "A"}, {0x0FFFF0, r_b, "B"}};
  u32 c_at = 0, d_at = 0;  // what the routines learn as their own address
  const M68kTableRoutine via[] = {
      {0x010000, 2, M68K_TABLE_LONG, r_c, "C", &c_at},
      {0x020000, 1, M68K_TABLE_WORD_OFFSET, r_d, "D", &d_at},
  };
  const char* why = nullptr;
  ASSERT_TRUE(m68k_use_game_table({fixed, 2, via, 2}, &why));
  ASSERT_EQ(orbt_function_count, 4u);
  const u32 want[] = {0x000300, 0x012340, 0x01FF00, 0x0FFFF0};
  for (u32 i = 0; i < 4; i++) EXPECT_EQ(orbt_functions[i].address, want[i]);
  EXPECT_EQ(m68k_lookup(0x01FF00), r_d);
  EXPECT_EQ(m68k_lookup(0x012340), r_c);
  EXPECT_EQ(c_at, 0x012340u);
  EXPECT_EQ(d_at, 0x01FF00u);

  // A table entry that lands on a fixed routine's address is a clash, and
  // the routines keep the addresses of the table in use.
  cart.l(0x010000 + 4 * 2, 0x00000300);
  EXPECT_FALSE(m68k_use_game_table({fixed, 2, via, 2}, &why));
  EXPECT_NE(why, nullptr);
  EXPECT_EQ(c_at, 0x012340u);
  m68k_use_table(nullptr, 0);
}

// Long entries of 0 and word offsets of 0 (an image without the tables, as
// most test cartridges are) name no routine: they are left out, so several
// of them do not clash at address 0 or at the table's own address, and the
// routines learn no address.
TEST(GameTable, EntriesOfZeroAreLeftOut) {
  kit::FakeCart cart;
  cart.attach();
  const M68kRoutine fixed[] = {{0x000300, r_a, "A"}};
  u32 c_at = 0x1234, d_at = 0x1234, b_at = 0x1234, e_at = 0x1234;
  const M68kTableRoutine via[] = {
      {0x010000, 2, M68K_TABLE_LONG, r_c, "C", &c_at},
      {0x010000, 3, M68K_TABLE_LONG, r_d, "D", &d_at},
      {0x020000, 0, M68K_TABLE_WORD_OFFSET, r_b, "B", &b_at},
      {0x020000, 1, M68K_TABLE_WORD_OFFSET, r_e, "E", &e_at},
  };
  const char* why = nullptr;
  ASSERT_TRUE(m68k_use_game_table({fixed, 1, via, 4}, &why)) << why;
  ASSERT_EQ(orbt_function_count, 1u);
  EXPECT_EQ(m68k_lookup(0), nullptr);
  EXPECT_EQ(m68k_lookup(0x020000), nullptr);
  EXPECT_EQ(c_at, 0u);
  EXPECT_EQ(d_at, 0u);
  EXPECT_EQ(b_at, 0u);
  EXPECT_EQ(e_at, 0u);
  m68k_use_table(nullptr, 0);
}

// A routine named by an entry of a routine list that a word-offset table
// leads to; lists that name nothing (0) or a routine the table has already
// leave it out rather than fail the build.
TEST(GameTable, ARoutineListEntryIsFoundThroughItsOffsetTable) {
  kit::FakeCart cart;
  cart.w(0x030000 + 2 * 3, 0x0040);          // list 3 at + 0x40
  cart.l(0x030040 + 4 * 1, 0x00045670);      // its entry 1
  cart.attach();
  const M68kRoutine fixed[] = {{0x000300, r_a, "A"}};
  u32 c_at = 0;
  const M68kTableRoutine via[] = {{0x030000, 0x0301, M68K_TABLE_OFFSET_LIST, r_c, "C", &c_at}};
  const char* why = nullptr;
  ASSERT_TRUE(m68k_use_game_table({fixed, 1, via, 1}, &why));
  ASSERT_EQ(orbt_function_count, 2u);
  EXPECT_EQ(m68k_lookup(0x045670), r_c);
  EXPECT_EQ(c_at, 0x045670u);

  for (u32 entry : {0x00000300u, 0u}) {
    cart.l(0x030040 + 4 * 1, entry);
    ASSERT_TRUE(m68k_use_game_table({fixed, 1, via, 1}, &why));
    EXPECT_EQ(orbt_function_count, 1u);
    EXPECT_EQ(m68k_lookup(0x000300), r_a);
    EXPECT_EQ(c_at, 0u);
  }
  m68k_use_table(nullptr, 0);
}

// The index behind computed calls: every routine of a table the game's
// size is found at its address (also with bits above 24 set), and no other
// address finds one, RAM addresses and the bytes inside routines included;
// a new table replaces the old one's entries.
TEST(RoutineIndex, FindsEveryRoutineAndNothingElse) {
  m68k_func* const fns[] = {r_a, r_b, r_c, r_d};
  std::vector<M68kRoutine> table;
  u32 addr = 0x000200;
  for (u32 i = 0; i < 4000; i++) {
    table.push_back({addr, fns[i % 4], "R"});
    addr += 2 * (1 + (i * 7919) % 300);
  }
  {
    kit::ScopedTable scoped(table);
    for (const M68kRoutine& e : table) {
      ASSERT_EQ(m68k_lookup(e.address), e.routine) << std::hex << e.address;
      ASSERT_EQ(m68k_lookup(e.address | 0xFF000000), e.routine);
      const bool next_is_one = m68k_routine_at_or_below(e.address + 2)->address == e.address + 2;
      if (!next_is_one) {
        ASSERT_EQ(m68k_lookup(e.address + 2), nullptr) << std::hex << e.address + 2;
      }
    }
    for (u32 a = 0xFF0000; a < 0xFF0200; a += 2) EXPECT_EQ(m68k_lookup(a), nullptr);
    {
      kit::ScopedTable other({{0x000202, r_d, "D"}});
      EXPECT_EQ(m68k_lookup(0x000202), r_d);
      EXPECT_EQ(m68k_lookup(0x000200), nullptr);
    }
    EXPECT_EQ(m68k_lookup(0x000200), r_a);
  }
  m68k_use_table(nullptr, 0);
  EXPECT_EQ(m68k_lookup(0x000200), nullptr);
}

// Small tables around the index's growth steps, routines packed two bytes
// apart or spread out, and sorted tables holding one address twice: every
// word in and around the table finds the routine a search of the sorted
// table finds there (the last of a double), or none.
TEST(RoutineIndex, SmallTablesAndDoublesFindWhatTheSortedTableHolds) {
  struct Case {
    const char* name;
    u32 count;
    u32 gap;        // bytes between two routines
    u32 double_at;  // index of an entry repeated right after itself, or ~0
  };
  const Case cases[] = {
      {"one", 1, 2, ~0u},
      {"two", 2, 2, ~0u},
      {"three", 3, 4, ~0u},
      {"four", 4, 2, ~0u},
      {"five", 5, 6, ~0u},
      {"eight", 8, 2, ~0u},
      {"nine", 9, 0x100, ~0u},
      {"a double alone", 1, 2, 0},
      {"a double first", 6, 4, 0},
      {"a double last", 6, 4, 5},
      {"a double inside", 33, 2, 16},
  };
  m68k_func* const fns[] = {r_a, r_b, r_c, r_d};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<M68kRoutine> table;
    for (u32 i = 0; i < c.count; i++) {
      table.push_back({0x001000 + i * c.gap, fns[i % 4], "R"});
      if (i == c.double_at) table.push_back({0x001000 + i * c.gap, fns[(i + 1) % 4], "R2"});
    }
    m68k_use_table(table.data(), (u32)table.size());
    for (u32 a = 0x000FF0; a < 0x001010 + c.count * c.gap; a += 2) {
      const M68kRoutine* e = m68k_routine_at_or_below(a);
      m68k_func* want = e && e->address == a ? e->routine : nullptr;
      ASSERT_EQ(m68k_lookup(a), want) << std::hex << a;
    }
    m68k_use_table(nullptr, 0);
  }
}

// A table out of order holding one address twice, apart (a caller's
// fault): the index is still built, every routine is found, and of the two
// the later one is.
TEST(RoutineIndex, AnUnsortedTableWithAnAddressTwiceIsStillIndexed) {
  std::vector<M68kRoutine> table = {{0x001008, r_a, "A"}, {0x001000, r_b, "B"},
                                    {0x001010, r_c, "C"}, {0x001000, r_d, "D"}};
  m68k_use_table(table.data(), (u32)table.size());
  EXPECT_EQ(m68k_lookup(0x001008), r_a);
  EXPECT_EQ(m68k_lookup(0x001010), r_c);
  EXPECT_EQ(m68k_lookup(0x001000), r_d);
  EXPECT_EQ(m68k_lookup(0x001004), nullptr);
  m68k_use_table(nullptr, 0);
}

// The generator run over a small source tree of its own: the .cpp files of
// game/<area>/ and of its subfolders one level down are the compiled game
// sources, those of tests/game/<area>/ the compiled tests, as in the build.
class Generator : public ::testing::Test {
 protected:
  fs::path dir;
  // A folder of its own for each test, made by mkdtemp: runs side by side
  // (with the same seed too) never share one.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "orbt-gen-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir = buf.data();
    fs::create_directories(dir / "out");
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  void source(const std::string& name, const std::string& text) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
  // Runs the generator with the address check and any `extra` arguments;
  // the compiled files are the .cpp files of game/<area>/ and
  // tests/game/<area>/ and of their subfolders one level down. Returns its
  // exit status and fills `err` with what it printed.
  int run(std::string* err, const std::string& extra = "") {
    std::ofstream list(dir / "compiled.txt");
    auto list_sources = [&](const fs::path& folder) {
      for (auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".cpp") list << e.path().string() << "\n";
    };
    for (const char* top : {"game", "tests/game"}) {
      if (!fs::exists(dir / top)) continue;
      for (auto& area : fs::directory_iterator(dir / top)) {
        if (!area.is_directory()) continue;
        list_sources(area.path());
        for (auto& sub : fs::directory_iterator(area.path()))
          if (sub.is_directory()) list_sources(sub.path());
      }
    }
    list.close();
    std::string cmd = ORBT_PYTHON " " ORBT_SOURCE_DIR "/tools/gen_routines.py --check-addresses --out " +
                      (dir / "out").string() + " --root " + dir.string() + " --compiled " +
                      (dir / "compiled.txt").string() + " --game " + (dir / "game").string();
    if (fs::exists(dir / "tests")) cmd += " --other " + (dir / "tests").string();
    cmd += extra + " 2>" + (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    *err = read(dir / "err.txt");
    return rc;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string out(const std::string& name) { return read(dir / "out" / name); }
};

TEST_F(Generator, CollectsRoutinesSorted) {
  source("game/b/b.cpp",
         "ORBT_ROUTINE(00031A, Startup) {}\n"
         "ORBT_STANDIN(012A00, Field_Thing)\n"
         "ORBT_ROUTINE_VIA(ObjType_03, 0x012340, 3, LONG) {}\n");
  source("game/a/a.cpp",
         "  ORBT_ROUTINE(000202, Trap00Exception) {}\n// ORBT_ROUTINE(000999, X) in a comment\n");
  std::string err;
  ASSERT_EQ(run(&err), 0) << err;
  std::string c = out("routine_table.cpp");
  EXPECT_EQ(c.find("000999"), std::string::npos);
  size_t p1 = c.find("{0x000202, F_000202, \"Trap00Exception\"}");
  size_t p2 = c.find("{0x00031A, F_00031A, \"Startup\"}");
  size_t p3 = c.find("{0x012A00, F_012A00, \"Field_Thing\"}");
  ASSERT_NE(p1, std::string::npos);
  EXPECT_LT(p1, p2);
  EXPECT_LT(p2, p3);
  EXPECT_NE(c.find("{0x012340, 3, M68K_TABLE_LONG, V_ObjType_03, \"ObjType_03\", "
                   "&orbt_via_addr_ObjType_03}"),
            std::string::npos);
}

// An area's subfolders one level down are compiled as its own files are:
// their routines are in the table, and each file of theirs gets the
// declarations of what it names, from its own folder or another.
TEST_F(Generator, CollectsRoutinesOfAnAreasSubfolders) {
  source("game/k/a.cpp", "ORBT_ROUTINE(000400, Top) { return F_000500(); }\n");
  source("game/k/one/b.cpp", "ORBT_ROUTINE(000500, InOne) { return Top(); }\n");
  source("game/k/two/c.cpp", "ORBT_ROUTINE(000600, InTwo) { JSR(InOne, RA_SELF); return RTS(); }\n");
  source("tests/game/k/one/b_test.cpp", "int x = F_000600 != nullptr;\n");
  std::string err;
  ASSERT_EQ(run(&err), 0) << err;
  std::string c = out("routine_table.cpp");
  EXPECT_NE(c.find("{0x000400, F_000400, \"Top\"}"), std::string::npos) << c;
  EXPECT_NE(c.find("{0x000500, F_000500, \"InOne\"}"), std::string::npos) << c;
  EXPECT_NE(c.find("{0x000600, F_000600, \"InTwo\"}"), std::string::npos) << c;
  std::string b = out("decl/game/k/one/b.cpp.h");
  EXPECT_NE(b.find("u32 F_000400();  // Top"), std::string::npos) << b;
  std::string in_two = out("decl/game/k/two/c.cpp.h");
  EXPECT_NE(in_two.find("inline constexpr m68k_func& InOne = F_000500;"), std::string::npos) << in_two;
  std::string test = out("decl/tests/game/k/one/b_test.cpp.h");
  EXPECT_NE(test.find("u32 F_000600();  // InTwo"), std::string::npos) << test;
}

// Each compiled file is given the routines it and the project headers it
// includes name, by F_ name, V_ name or label, and nothing else; a label
// becomes a name of its routine unless it is a generic one.
TEST_F(Generator, DeclaresForEachFileWhatItNames) {
  source("game/k/defs.cpp",
         "ORBT_ROUTINE(000400, Field_LoadSprites) {}\n"
         "ORBT_ROUTINE(000500, sub_500) {}\n"
         "ORBT_ROUTINE(000600, Unused) {}\n"
         "ORBT_ROUTINE_VIA(ObjType_03, 0x012340, 3, LONG) {}\n");
  source("game/k/steps.h", "#define STEP() JSR(F_000500, RA_SELF)\n");
  source("game/k/caller.cpp",
         "#include \"game/k/steps.h\"\n"
         "ORBT_ROUTINE(000700, Caller) { JSR(Field_LoadSprites, RA_SELF); STEP(); return V_ObjType_03(); }\n");
  source("tests/game/k/caller_test.cpp", "int x = F_000600 != nullptr;\n");
  std::string err;
  ASSERT_EQ(run(&err), 0) << err;
  std::string caller = out("decl/game/k/caller.cpp.h");
  EXPECT_NE(caller.find("u32 F_000400();  // Field_LoadSprites"), std::string::npos) << caller;
  EXPECT_NE(caller.find("u32 F_000500();  // sub_500"), std::string::npos) << caller;
  EXPECT_NE(caller.find("u32 F_000700();  // Caller"), std::string::npos) << caller;
  EXPECT_NE(caller.find("u32 V_ObjType_03();"), std::string::npos) << caller;
  EXPECT_NE(caller.find("inline constexpr m68k_func& Field_LoadSprites = F_000400;"),
            std::string::npos) << caller;
  EXPECT_EQ(caller.find("sub_500 ="), std::string::npos) << caller;
  EXPECT_EQ(caller.find("F_000600"), std::string::npos) << caller;
  std::string test = out("decl/tests/game/k/caller_test.cpp.h");
  EXPECT_NE(test.find("u32 F_000600();  // Unused"), std::string::npos) << test;
  EXPECT_EQ(test.find("F_000400"), std::string::npos) << test;
}

// Outputs whose text did not change keep their time stamp, so the build
// recompiles only the files whose routines changed.
TEST_F(Generator, LeavesUnchangedDeclarationsAlone) {
  source("game/k/a.cpp", "ORBT_ROUTINE(000400, A) { return F_000500(); }\n");
  source("game/k/b.cpp", "ORBT_ROUTINE(000500, B) { return 0; }\n");
  source("game/k/c.cpp", "ORBT_ROUTINE(000600, C) { return 0; }\n");
  std::string err;
  ASSERT_EQ(run(&err), 0) << err;
  auto a_time = fs::last_write_time(dir / "out/decl/game/k/a.cpp.h");
  auto b_time = fs::last_write_time(dir / "out/decl/game/k/b.cpp.h");
  auto c_time = fs::last_write_time(dir / "out/decl/game/k/c.cpp.h");
  auto table_time = fs::last_write_time(dir / "out/routine_table.cpp");
  // A new routine in c.cpp: only c.cpp's declarations and the table change.
  fs::last_write_time(dir / "out/decl/game/k/a.cpp.h", a_time - std::chrono::hours(1));
  fs::last_write_time(dir / "out/decl/game/k/b.cpp.h", b_time - std::chrono::hours(1));
  fs::last_write_time(dir / "out/decl/game/k/c.cpp.h", c_time - std::chrono::hours(1));
  fs::last_write_time(dir / "out/routine_table.cpp", table_time - std::chrono::hours(1));
  source("game/k/c.cpp", "ORBT_ROUTINE(000600, C) { return 0; }\nORBT_ROUTINE(000602, D) { return 0; }\n");
  ASSERT_EQ(run(&err), 0) << err;
  EXPECT_EQ(fs::last_write_time(dir / "out/decl/game/k/a.cpp.h"), a_time - std::chrono::hours(1));
  EXPECT_EQ(fs::last_write_time(dir / "out/decl/game/k/b.cpp.h"), b_time - std::chrono::hours(1));
  EXPECT_NE(fs::last_write_time(dir / "out/decl/game/k/c.cpp.h"), c_time - std::chrono::hours(1));
  EXPECT_NE(fs::last_write_time(dir / "out/routine_table.cpp"), table_time - std::chrono::hours(1));
}

// Every rule the build enforces, each broken once by a planted file.
TEST_F(Generator, RefusesWhatBreaksTheRules) {
  struct Case {
    const char* what;
    const char* file;
    std::string a, b;
    const char* message;
  };
  const Case cases[] = {
      {"same address", "game/k/a.cpp", "ORBT_ROUTINE(000400, One) {}\n",
       "ORBT_STANDIN(000400, Two)\n", "address 000400 already defined"},
      {"same label", "game/k/a.cpp", "ORBT_ROUTINE(000400, One) {}\n",
       "ORBT_ROUTINE(000500, One) {}\n", "label One already used"},
      {"odd address", "game/k/a.cpp", "ORBT_ROUTINE(000401, One) {}\n", "", "is odd"},
      {"lower-case hex", "game/k/a.cpp", "ORBT_ROUTINE(0004aa, One) {}\n", "", "upper case"},
      {"a short address", "game/k/a.cpp", "ORBT_ROUTINE(400, One) {}\n", "",
       "game/k/a.cpp:1: write the definition at the start of a line"},
      {"a definition after other code on its line", "game/k/a.cpp",
       "namespace { ORBT_ROUTINE(000400, One) {} }\n", "",
       "game/k/a.cpp:1: write the definition at the start of a line"},
      {"a local routine whose owner is no routine", "game/k/a.cpp",
       "ORBT_ROUTINE(000400, One) {}\nORBT_LOCAL_ROUTINE(Part, 000402) {}\n", "",
       "the owner 000402 of Part is not a routine"},
      {"a local routine two folders below its area", "game/k/sub/deeper/a.cpp",
       "ORBT_LOCAL_ROUTINE(Part, 000400) {}\n", "ORBT_ROUTINE(000400, One) {}\n",
       "game/k/sub/deeper/a.cpp:1: routines defined in a file the build does not compile"},
      {"routine two folders below its area", "game/k/sub/deeper/a.cpp",
       "ORBT_ROUTINE(000400, One) {}\n", "",
       "game/k/sub/deeper/a.cpp:1: routines defined in a file the build does not compile"},
      {"routine outside every area", "game/a.cpp", "ORBT_ROUTINE(000400, One) {}\n", "",
       "game/a.cpp:1: routines defined in a file the build does not compile"},
      {"routine in an included file", "game/k/a.inc", "ORBT_ROUTINE(000400, One) {}\n",
       "#include \"game/k/a.inc\"\n",
       "game/k/a.inc:1: routines defined in a file the build does not compile"},
      {"routine in a header", "game/k/a.h", "ORBT_ROUTINE(000400, One) {}\n", "",
       "game/k/a.h:1: routines defined in a file the build does not compile"},
      {"one address, two names", "game/k/a.h", "inline constexpr u32 Game_Mode = 0xFFEF00;\n",
       "constexpr u32 kGameMode = 0xFFEF00;\n", "0xFFEF00 is named"},
      {"one address, two names, one of them sign-extended", "game/k/a.h",
       "inline constexpr u32 Game_Mode = 0xFFEF00;\n", "constexpr u32 kGameMode = 0xFFFFEF00;\n",
       "0xFFEF00 is named"},
      {"one address, the same name defined again in another file", "game/k/a.h",
       "inline constexpr u32 Game_Mode = 0xFFEF00;\n", "constexpr u32 Game_Mode = 0xFFEF00;\n",
       "Game_Mode (0xFFEF00) is defined again"},
      {"one address, two names, one a plain const", "game/k/a.h",
       "inline constexpr u32 Game_Mode = 0xFFEF00;\n", "static const u32 kGameMode = 0xFFEF00;\n",
       "0xFFEF00 is named"},
      {"one address, two names, one by the preprocessor", "game/k/a.h",
       "inline constexpr u32 Game_Mode = 0xFFEF00;\n", "#define GAME_MODE 0xFFEF00\n",
       "0xFFEF00 is named"},
      {"an alias of an address", "game/k/a.h", "inline constexpr u32 Game_Mode = 0xFFEF00;\n",
       "constexpr u32 kMode = Game_Mode;\n",
       "game/k/b.cpp:1: the RAM address 0xFFEF00 is named kMode here and Game_Mode"},
      {"an alias of an address, sign-extended", "game/k/a.h",
       "inline constexpr u32 Game_Mode = 0xFFEF00;\n", "constexpr u32 kMode = 0xFFFF0000u | Game_Mode;\n",
       "the RAM address 0xFFEF00 is named kMode"},
      {"an alias of an address, written as another expression of its value", "game/k/a.h",
       "inline constexpr u32 Save_Block = 0xFFF100;\ninline constexpr u32 ChestFlags = Save_Block + 0x20;\n",
       "constexpr u32 kFlags = 0xFFF100 + 0x20;\n", "the RAM address 0xFFF120 is named kFlags"},
      {"two names of one address in one declaration", "game/k/a.h",
       "inline constexpr u32 Game_Mode = 0xFFEF00, kMode = Game_Mode + 0;\n", "",
       "the RAM address 0xFFEF00 is named kMode"},
      {"an alias of a cartridge address", "game/k/a.h", "inline constexpr u32 Shot_Script = 0x25D0C4;\n",
       "constexpr u32 kSleepShot = Shot_Script;\n",
       "a cartridge address has one name: write Shot_Script"},
      {"a cartridge address marked as an overlay", "game/k/a.h",
       "inline constexpr u32 Shot_Script = 0x25D0C4;\n",
       "constexpr u32 kSleepShot = ORBT_OVERLAY(Shot_Script, 0);\n",
       "marks the cartridge address 0x25D0C4 as an overlay"},
      {"an overlay not written from a name", "game/k/a.h",
       "inline constexpr u32 Scratch_RAM = 0xFF0000;\n",
       "constexpr u32 kUse = ORBT_OVERLAY(0xFF0000, 0);\n", "kUse: write ORBT_OVERLAY(area, offset)"},
      {"a container", "game/k/a.cpp", "#include <vector>\n", "", "<vector> in game code"},
      {"a container adaptor", "game/k/a.cpp", "void f() { std::stack<u32> s; }\n", "",
       "std::stack in game code"},
      {"a string", "game/k/a.cpp", "ORBT_ROUTINE(000400, One) { std::string s; return 0; }\n", "",
       "std::string in game code"},
      {"a smart pointer", "game/k/a.cpp", "void f() { auto p = std::make_unique<int>(1); }\n", "",
       "std::make_unique in game code"},
      {"heap memory", "game/k/a.cpp", "void f() { int* p = new int(3); }\n", "",
       "heap allocation in game code"},
      {"a typed own address", "game/k/a.cpp",
       "ORBT_ROUTINE(000400, One) { JSR(F_000500, RA_IN(0x000400)); return RTS(); }\n", "",
       "RA_IN with a literal address"},
      {"a typed own address under a name", "game/k/a.cpp",
       "constexpr u32 kSelf = 0x000400;\n"
       "ORBT_ROUTINE(000400, One) { JSR(F_000500, RA_IN(kSelf)); return RTS(); }\n",
       "", "RA_IN in game code"},
      {"a typed own address in a fatal report", "game/k/a.cpp",
       "ORBT_ROUTINE(000400, One) {\n  if (D0) m68k_fatal(\"bad\", 0x000400, D0);\n  return RTS();\n}\n",
       "", "game/k/a.cpp:2: the routine 000400 types its own address"},
      {"a typed own address handed to a helper", "game/k/a.cpp",
       "u32 record(u32 id, u32 routine) { return id; }\n"
       "ORBT_LOCAL_ROUTINE(Part, 000400) { A0 = record(D0, 0x000400); return RTS(); }\n",
       "ORBT_ROUTINE(000400, One) { return RTS(); }\n", "the routine 000400 types its own address"},
      {"a lambda that calls", "game/k/a.cpp",
       "ORBT_ROUTINE(000400, One) { auto f = [&]() { JSR(F_000500, RA_SELF); return 0u; }; "
       "return f(); }\n",
       "", "a lambda that makes calls"},
      {"a helper without its caller", "game/k/a.cpp",
       "u32 step() { JSR(F_000500, RA_SELF); return RTS(); }\n"
       "ORBT_ROUTINE(000400, One) { return step(); }\n",
       "", "step makes calls but does not take its caller"},
      {"a helper through a macro", "game/k/a.cpp",
       "#define STEP() JSR(F_000500, RA_SELF)\nu32 step() { STEP(); return 0; }\n", "",
       "step makes calls but does not take its caller"},
      {"a helper through a helper", "game/k/a.cpp",
       "u32 inner(ORBT_CALLER) { JSR(F_000500, RA_SELF); return RTS(); }\n"
       "u32 outer() { return inner(0); }\n",
       "", "outer makes calls but does not take its caller"},
      {"a helper in the middle", "game/k/a.cpp",
       "u32 step(ORBT_CALLER) { JSR(F_000500, RA_SELF); return RTS(); }\n"
       "ORBT_ROUTINE(000400, One) { step(SELF); return RTS(); }\n",
       "", "step makes calls or returns for its routine, so it can only be reached as"},
      {"a calling helper in the middle, another file's helper of that name only computes",
       "game/k/a.cpp",
       "namespace {\nu32 step(u32 v) { return v + 1; }\n}\n"
       "ORBT_ROUTINE(000400, One) { D0 = step(D0); return RTS(); }\n",
       "namespace {\nu32 step(ORBT_CALLER) { JSR(F_000400, RA_SELF); return RTS(); }\n}\n"
       "ORBT_ROUTINE(000500, Two) { step(SELF); return RTS(); }\n",
       "game/k/b.cpp:4: step makes calls or returns for its routine"},
      {"a helper in the middle through a macro", "game/k/a.cpp",
       "u32 step(ORBT_CALLER) { JSR(F_000500, RA_SELF); return RTS(); }\n"
       "#define STEP() step(SELF)\n"
       "ORBT_ROUTINE(000400, One) { STEP(); return RTS(); }\n",
       "", "game/k/a.cpp:2: step makes calls or returns for its routine, so a macro can only reach it"},
      {"a jumping helper in the middle", "game/k/a.cpp",
       "u32 go() { return F_000500(); }\nORBT_ROUTINE(000400, One) { go(); return RTS(); }\n",
       "ORBT_ROUTINE(000500, Two) { return RTS(); }\n", "go makes calls or returns for its routine"},
      {"a return helper in the middle", "game/k/a.cpp",
       "u32 done() { return RTS(); }\nORBT_ROUTINE(000400, One) { done(); return RTS(); }\n", "",
       "done makes calls or returns for its routine"},
      {"the old header", "game/k/a.cpp", "#include \"game/routines.h\"\n", "",
       "game/routines.h is gone"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir / "game");
    source(c.file, c.a);
    if (!c.b.empty()) source("game/k/b.cpp", c.b);
    std::string err;
    EXPECT_NE(run(&err), 0) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
  }
}

// What the rules allow: a helper that takes its caller and is reached as a
// tail call (also from a macro), a macro that calls, a helper that only
// computes (or only names routines), a real return address.
TEST_F(Generator, AcceptsTheAllowedForms) {
  source("game/k/a.cpp",
         "#define STEP() JSR(F_000500, RA_SELF)\n"
         "#define FINISH(v) \\\n  return shared(SELF, v)\n"
         "namespace {\n"
         "u32 twice(u32 v) { return v + v; }\n"
         "m68k_func* pick(u32 v) { return v ? F_000400 : F_000500; }\n"
         "u32 shared(ORBT_CALLER, u32 v) { D0 = twice(v); JSR(F_000500, RA_SELF); return RTS(); }\n"
         "}\n"
         "ORBT_ROUTINE(000400, One) { STEP(); D1 = twice(2); A0 = pick(D1) != nullptr; "
         "return shared(SELF, 3); }\n"
         "ORBT_ROUTINE(000500, Two) { if (D0) return shared(SELF, 1); return RTS(); }\n"
         "ORBT_ROUTINE(000700, Four) { JSR(F_000500, 0x000706); return RTS(); }  // a real return\n"
         "ORBT_ROUTINE(000800, Five) { FINISH(2); }\n"
         "inline constexpr u32 Table = 0x012340;\n"
         "inline constexpr u32 Table_Second = Table + 4;\n"
         // RAM another name covers, marked as an overlay: a use of a reused
         // area, one beside the area's own cell there, and one sign-extended.
         "inline constexpr u32 Scratch_RAM = 0xFF0000;\n"
         "inline constexpr u32 Logo_Step = ORBT_OVERLAY(Scratch_RAM, 0);\n"
         "inline constexpr u32 Scratch_Count = Scratch_RAM + 0x10;\n"
         "inline constexpr u32 Title_Count = ORBT_OVERLAY(Scratch_RAM, 0x10);\n"
         "inline constexpr u32 kTitleCount = 0xFFFF0000u | ORBT_OVERLAY(Scratch_RAM, 0x10);\n"
         // Masks and shifts of addresses are no addresses.
         "inline constexpr u32 kScratchLow = Scratch_RAM & 0xFFFF, kScratchHalf = Scratch_RAM >> 1;\n");
  // Another file's helper of the same name that makes calls: a.cpp's own
  // `twice` is still the one a.cpp calls.
  source("game/j/calls.cpp",
         "namespace {\n"
         "u32 twice(ORBT_CALLER) { JSR(F_000400, RA_SELF); return RTS(); }\n"
         "}\n"
         "ORBT_ROUTINE(000600, Three) { return twice(SELF); }\n");
  std::string err;
  EXPECT_EQ(run(&err), 0) << err;
}

// Given the folders that hold addresses, the address check looks only
// there: a colour elsewhere may share a value with a RAM cell.
TEST_F(Generator, ChecksAddressesOnlyWhereAsked) {
  source("game/k/a.h", "inline constexpr u32 Game_Mode = 0xFFEF00;\n");
  source("runtime/host/paint.h", "inline constexpr u32 kPaint = 0xFFEF00;\n");
  const std::string trees = " --other " + (dir / "runtime").string() + " --address-tree " +
                            (dir / "game").string() + " --address-tree " +
                            (dir / "runtime" / "core").string();
  std::string err;
  EXPECT_EQ(run(&err, trees), 0) << err;
  source("runtime/core/frame.cpp", "constexpr u32 kGameMode = 0xFFEF00;\n");
  EXPECT_NE(run(&err, trees), 0);
  EXPECT_NE(err.find("runtime/core/frame.cpp:1: 0xFFEF00 is named kGameMode"), std::string::npos)
      << err;
}

}  // namespace
