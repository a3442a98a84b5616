// The command line: option values and which options skip the start screen.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "runtime/host/options.h"

namespace {

// The options point into the argument strings, as into the program's own
// argv, so the strings are kept until the test program ends.
PlatformOptions parse(const std::vector<std::string>& args) {
  static std::list<std::string> kept;
  std::vector<char*> argv{const_cast<char*>("orbt")};
  for (const std::string& a : args) argv.push_back(kept.emplace_back(a).data());
  PlatformOptions o;
  options_parse((int)argv.size(), argv.data(), &o);
  return o;
}

TEST(Options, ValuesAreTakenFromTheNextArgument) {
  PlatformOptions o = parse({"--rom", "a.zip", "--save", "s.srm", "--no-dialogs", "--test-pick",
                             "p.bin", "--test-rewind", "12x", "--test-rumble", "7",
                             "--menu-script", "Down,Return"});
  EXPECT_STREQ(o.rom, "a.zip");
  EXPECT_STREQ(o.save, "s.srm");
  EXPECT_TRUE(o.no_dialogs);
  EXPECT_STREQ(o.test_pick, "p.bin");
  EXPECT_TRUE(o.rewind_set);
  EXPECT_EQ(o.rewind_frame, 12u);  // digits as far as they go
  EXPECT_EQ(o.rumble_frame, 7u);
  EXPECT_STREQ(o.menu_script, "Down,Return");
  EXPECT_FALSE(o.play);
}

// A mistake is kept for the answer (the first unknown argument, and an
// option given last without its value); the rest is still read.
TEST(Options, AMissingValueAndTheFirstUnknownArgumentAreKept) {
  PlatformOptions o = parse({"--bogus", "--play", "other", "--rom"});
  EXPECT_TRUE(o.play);
  EXPECT_EQ(o.rom, nullptr);
  EXPECT_STREQ(o.unknown, "--bogus");
  EXPECT_STREQ(o.no_value, "--rom");
}

TEST(Options, CompoundValues) {
  PlatformOptions o = parse({"--capture", "30:shot.bmp", "--test-ff", "10:5", "--test-click",
                             "40:12.5,100", "--menu", "9:x:3:2"});
  EXPECT_EQ(o.capture_frame, 30u);
  EXPECT_STREQ(o.capture_file, "shot.bmp");
  EXPECT_EQ(o.ff_start, 10u);
  EXPECT_EQ(o.ff_count, 5u);
  EXPECT_EQ(o.click_frame, 40u);
  EXPECT_FLOAT_EQ(o.click_x, 12.5f);
  EXPECT_FLOAT_EQ(o.click_y, 100.0f);
  EXPECT_EQ(o.menu_frame, 9u);
  EXPECT_TRUE(o.menu_colon);
  EXPECT_EQ(o.menu_page, 3);
  EXPECT_EQ(o.menu_item, 2);

  PlatformOptions d = parse({"--capture", "4", "--test-ff", "8", "--menu", "5"});
  EXPECT_STREQ(d.capture_file, "capture.bmp");
  EXPECT_EQ(d.ff_count, 60u);
  EXPECT_FALSE(d.menu_colon);
}

TEST(Options, TestKeyEntries) {
  PlatformOptions o = parse({"--test-keys", "100:UA:3,200RLx,7:S"});
  ASSERT_EQ(o.key_count, 3);
  EXPECT_EQ(o.keys[0].start, 100u);
  EXPECT_EQ(o.keys[0].bits, 0x11);
  EXPECT_EQ(o.keys[0].count, 3u);
  EXPECT_EQ(o.keys[1].start, 200u);
  EXPECT_EQ(o.keys[1].bits, 0x0C);  // other letters are skipped
  EXPECT_EQ(o.keys[1].count, 1u);
  EXPECT_EQ(o.keys[2].bits, 0x80);

  std::string many;
  for (int i = 0; i < 40; i++) many += std::to_string(i) + "A,";
  EXPECT_EQ(parse({"--test-keys", many}).key_count, OPTIONS_MAX_TEST_KEYS);
}

TEST(Options, WhichOptionsSkipTheStartScreen) {
  struct Case {
    std::vector<std::string> args;
    bool skip;
  };
  const Case cases[] = {
      {{}, false},
      {{"--play"}, true},
      {{"--menu", "0"}, false},
      {{"--menu", "3"}, true},
      {{"--test-keys", "5:A"}, true},
      {{"--test-click", "0:5,5"}, false},
      {{"--test-click", "2"}, true},
      {{"--test-rumble", "0"}, false},
      {{"--test-rumble", "9"}, true},
      {{"--capture", "5"}, true},
      {{"--capture", "5", "--menu-script", "Return"}, false},
      {{"--rom", "x.bin", "--no-dialogs"}, false},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(options_skip_start_screen(parse(c.args)), c.skip) << line;
  }
}

}  // namespace
