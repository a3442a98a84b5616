// The reset entry, the start-up's warm and cold paths, the game-mode main
// loop and the restart without reset, on a fake cartridge that holds the
// vectors, StartupValues, GameMode_Table pointing at test modes and
// VDPSetupValues.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/kernel/startup.h"
#include "runtime/core/bus.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/kit/boot_cart.h"
#include "tests/kit/recording_bus.h"

namespace {

using ktest::vblank;

constexpr u32 kModeLogo = 0x2F0000;   // test routine for Game_Mode 0x00
constexpr u32 kModeTitle = 0x2F0010;  // test routine for Game_Mode 0x04
constexpr u32 kNoRoutine = 0x2F0100;
constexpr u32 kStandIn = 0x2F0110;    // a routine not written yet

const u8 (&kVdpRegs)[24] = kit::kBootVdpRegs;
const u8 (&kPsg)[4] = kit::kBootPsg;
const u16 (&kSetup)[19] = kit::kBootSetup;
std::vector<u8> z80_program() { return kit::boot_cart_z80_program(); }

void build_cartridge(kit::FakeCart& cart) {
  std::array<u32, 7> modes = kit::kRealModes;
  modes[0] = kModeLogo;
  modes[1] = kModeTitle;
  kit::boot_cart_fill(cart, modes);
}

// What the test modes saw and do.
struct ModeLog {
  std::vector<u32> calls;  // the mode routine of each pass
  M68kState at_entry{};    // registers at the first pass
  u32 ret_at_entry = 0;    // the return address the loop pushed
  std::vector<u8> ram_at_entry;
  int logo_frames = 3;     // frame waits per logo pass before moving on
  int restart_on_pass = 0; // the logo pass that restarts the game (0: none)
  int next_mode = 4;       // what the logo sets Game_Mode to
};
ModeLog mode_log;

u32 mode_logo() {
  mode_log.calls.push_back(kModeLogo);
  if (mode_log.calls.size() == 1 || mode_log.restart_on_pass) {
    mode_log.at_entry = m68k;
    mode_log.ret_at_entry = rd32(A7);
    mode_log.ram_at_entry.assign(m68k_ram, m68k_ram + 0x10000);
  }
  if ((int)mode_log.calls.size() == mode_log.restart_on_pass) {
    wr8(0xFF1234, 0xAB);
    wr8(0xFFFF10, 0xCD);
    wr32(HInt_Target, 0x00075A);
    return restart_game();
  }
  for (int i = 0; i < mode_log.logo_frames; i++) JSR(F_04204C, RA_IN(kModeLogo));
  wr16(Game_Mode, (u16)mode_log.next_mode);
  return RTS();
}

u32 mode_title() {
  mode_log.calls.push_back(kModeTitle);
  JSR(F_04204C, RA_IN(kModeTitle));
  return RTS();
}

class Startup : public ktest::KernelTest {
 protected:
  kit::ScopedTable* table = nullptr;

  void SetUp() override {
    KernelTest::SetUp();
    build_cartridge(cart);
    reattach();
    table = new kit::ScopedTable(ktest::game_table_plus({
        {kModeLogo, mode_logo, "TestModeLogo"},
        {kModeTitle, mode_title, "TestModeTitle"},
        {kStandIn, [] { return m68k_standin(kStandIn, "TestStandIn"); }, "TestStandIn"},
    }));
    mode_log = ModeLog{};
  }
  void TearDown() override {
    delete table;
    table = nullptr;
    KernelTest::TearDown();
  }

  // Runs `entry` as the game runner would, one vertical blank per frame
  // wait, for `frames` frames.
  int run(m68k_func* entry, int frames) {
    return stepper.run(entry, [frames](int n) {
      vblank();
      return n < frames;
    });
  }
  kit::FrameStepper stepper;
};

u32 power_on() { return m68k_call(rd32(4)); }

TEST_F(Startup, BootsThroughTheResetEntryIntoTheModeLoopAndRunsFrames) {
  std::memset(m68k_ram, 0xAA, sizeof m68k_ram);
  std::memset(vdp.vram, 0x55, sizeof vdp.vram);
  for (u16& c : vdp.cram) c = 0x0EEE;
  for (u16& v : vdp.vsram) v = 0x0123;
  m68k_reset();
  kit::RecordingBus bus;

  EXPECT_EQ(run(power_on, 6), 6);

  // The console initialisation: VDP registers 0-23 from the record, the
  // Z80 program in Z80 RAM with the Z80 released, the PSG silenced.
  std::vector<kit::BusEvent> control = bus.writes(0xC00004, 0xC00007);
  for (u32 i = 0; i < 24; i++)
    EXPECT_EQ(control.at(i).value, 0x8000u | i << 8 | kVdpRegs[i]) << "register " << i;
  std::vector<u8> program = z80_program();
  for (u32 i = 0; i < program.size(); i++) EXPECT_EQ(rd8(0xA00000 + i), program[i]) << i;
  std::vector<kit::BusEvent> psg = bus.writes(0xC00011, 0xC00011);
  ASSERT_EQ(psg.size(), 4u);
  for (u32 i = 0; i < 4; i++) EXPECT_EQ(psg[i].value, kPsg[i]);

  // Video memory, colours and vertical scroll cleared.
  for (u32 i = 0; i < 0xF000; i++) ASSERT_EQ(vdp.vram[i], 0) << std::hex << i;
  for (u16 c : vdp.cram) EXPECT_EQ(c, 0);
  for (u32 i = 2; i < 40; i++) EXPECT_EQ(vdp.vsram[i], 0) << i;

  // The state the first mode starts in.
  const M68kState& r = mode_log.at_entry;
  EXPECT_EQ(r.A[5], VDP_Data);
  EXPECT_EQ(r.A[6], VDP_Control) << "the sound driver's set-up must not leave its A6";
  EXPECT_NE(r.A[1], 0x12345678u);
  EXPECT_EQ(r.S, 1);
  EXPECT_EQ(r.IPL, 1);
  EXPECT_EQ(mode_log.ret_at_entry, GameMode_LoopReturn);
  EXPECT_EQ(ktest::sound_inits, 1);
  const std::vector<u8>& ram = mode_log.ram_at_entry;
  EXPECT_EQ(std::vector<u8>(ram.begin() + 0xECB0, ram.begin() + 0xECB6),
            (std::vector<u8>{0x4E, 0xF9, 0x00, 0x00, 0x07, 0x58}));
  EXPECT_EQ(std::vector<u8>(ram.begin() + 0xFFFC, ram.end()),
            (std::vector<u8>{'i', 'n', 'i', 't'}));
  EXPECT_EQ(ram[0xEF0A] << 8 | ram[0xEF0B], kSetup[1]);

  // The frames: three waits in the logo pass, then one title pass each.
  EXPECT_EQ(mode_log.calls,
            (std::vector<u32>{kModeLogo, kModeTitle, kModeTitle, kModeTitle}));
  EXPECT_EQ(rd16(VInt_Counter), 6);
  EXPECT_EQ(ktest::sound_ticks, 6);
  EXPECT_EQ(ktest::rng_steps_from(0), 6);  // from the cleared RAM
  EXPECT_EQ(vdp.reg[1], kSetup[1] & 0xFF);
}

TEST_F(Startup, ResetEntrySkipsTheConsoleSetUpWhenTheIoPortsAreSetUp) {
  struct Case {
    u32 port;
    u16 value;
    bool init_runs;
  } cases[] = {{0xA10008, 0x0040, false}, {0xA1000A, 0x4000, false},
               {0xA1000C, 0x0040, false}, {0xA1000C, 0x0000, true}};
  for (const Case& c : cases) {
    cart.attach();
    mode_log = ModeLog{};
    m68k_reset();
    kit::RecordingBus bus;
    bus.answer(c.port, c.value);
    run(power_on, 1);
    EXPECT_EQ(bus.writes(0xC00011, 0xC00011).size(), c.init_runs ? 4u : 0u)
        << std::hex << c.port;
    EXPECT_EQ(rd8(0xA00000) == z80_program()[0], c.init_runs) << std::hex << c.port;
    EXPECT_EQ(mode_log.calls.size(), 1u) << "the start-up proper runs either way";
  }
}

TEST_F(Startup, ColdStartClearsTheTopOfRamAndWarmStartKeepsIt) {
  for (bool warm : {false, true}) {
    mode_log = ModeLog{};
    std::memset(m68k_ram, 0xAA, sizeof m68k_ram);
    if (warm) wr32(WarmStart_Marker, 0x696E6974);
    m68k.A[7] = kit::kTestStack;
    run(F_00031A, 1);

    const std::vector<u8>& ram = mode_log.ram_at_entry;
    for (u32 i = 0xFF00; i < 0xFFFC; i++)
      ASSERT_EQ(ram[i], warm ? 0xAA : 0x00) << (warm ? "warm " : "cold ") << std::hex << i;
    EXPECT_EQ(std::vector<u8>(ram.begin() + 0xFFFC, ram.end()),
              (std::vector<u8>{'i', 'n', 'i', 't'}));
    // Below 0xFFFF00 everything is cleared but the cells the start-up
    // writes and the stack it ran on.
    for (u32 i = 0; i < 0xFF00; i++) {
      u32 a = 0xFF0000 + i;
      bool written = (a >= HInt_Jump && a < HInt_Jump + 6) || a == VDP_Reg1_Mirror ||
                     a == VDP_Reg1_Mirror + 1 || (a >= kit::kTestStack - 0x100 && a < kit::kTestStack);
      if (!written) {
        ASSERT_EQ(ram[i], 0) << std::hex << a;
      }
    }
    EXPECT_EQ(mode_log.at_entry.A[5], VDP_Data);
    EXPECT_EQ(mode_log.at_entry.A[6], VDP_Control);
  }
}

TEST_F(Startup, RestartBeginsAgainAtTheLogoWithAFreshStackAndKeepsTheTopOfRam) {
  mode_log.restart_on_pass = 2;
  mode_log.next_mode = 0;  // the logo runs again after its first pass
  m68k_reset();
  run(power_on, 4);

  ASSERT_GE(mode_log.calls.size(), 3u);
  EXPECT_EQ(ktest::sound_inits, 2);
  // The third pass is the first after the restart.
  const M68kState& r = mode_log.at_entry;
  EXPECT_EQ(r.A[7], 0xFFFF4FF0u - 4);
  EXPECT_EQ(mode_log.ret_at_entry, GameMode_LoopReturn);
  EXPECT_EQ(r.IPL, 1);
  EXPECT_EQ(r.A[5], VDP_Data);
  EXPECT_EQ(r.A[6], VDP_Control);
  const std::vector<u8>& ram = mode_log.ram_at_entry;
  EXPECT_EQ(ram[0x1234], 0x00) << "RAM below 0xFFFF00 is cleared";
  EXPECT_EQ(ram[0xFF10], 0xCD) << "RAM from 0xFFFF00 survives";
  EXPECT_EQ(ram[0xECB4] << 8 | ram[0xECB5], 0x0758);
  EXPECT_EQ(ram[0xEF00] << 8 | ram[0xEF01], 0) << "Game_Mode";
}

TEST_F(Startup, ModeLoopStopsThroughTheFatalPathAtAModeNoRoutineHandles) {
  struct Case {
    int mode;
    const char* report;
  } cases[] = {
      {0x18, "the routine TestStandIn is not part of this build yet"},
      {0x1C, "call to an address that is not a recompiled function\n  at \\$2F0100"},
  };
  cart.l(GameMode_Table + 0x18, kStandIn);
  cart.l(GameMode_Table + 0x1C, kNoRoutine);
  for (const Case& c : cases) {
    mode_log = ModeLog{};
    mode_log.next_mode = c.mode;
    mode_log.logo_frames = 0;
    m68k_reset();
    EXPECT_EXIT(run(power_on, 2), ::testing::ExitedWithCode(1), c.report);
  }
}

}  // namespace
