// The command line's answers: an unknown argument or an option missing its
// value is an error (status 2), "--help" prints the usage (status 0), and
// every option the program has is still accepted as before.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "app_runner.h"
#include "runtime/host/options.h"

namespace {

// The arguments and what was parsed from them; the options point into the
// words, so both live together.
struct parsed {
  std::vector<std::string> words;
  std::vector<char*> argv;
  PlatformOptions o;
  parsed(std::initializer_list<const char*> args) : words(args.begin(), args.end()) {
    argv.push_back(const_cast<char*>("orbt"));
    for (std::string& w : words) argv.push_back(w.data());
    options_parse((int)argv.size(), argv.data(), &o);
  }
  parsed(const parsed&) = delete;
};

std::string line_of(std::initializer_list<const char*> args) {
  std::string s;
  for (const char* a : args) s += std::string(a) + " ";
  return s;
}

// What options_answer writes to each stream, and its result. The streams
// are kept in memory: no file is written.
struct answer {
  int status;
  std::string out, err;
};
answer answer_for(const PlatformOptions& o) {
  char* texts[2] = {nullptr, nullptr};
  size_t sizes[2] = {0, 0};
  std::FILE* out = open_memstream(&texts[0], &sizes[0]);
  std::FILE* err = open_memstream(&texts[1], &sizes[1]);
  answer a{options_answer(o, out, err), "", ""};
  std::fclose(out);
  std::fclose(err);
  a.out.assign(texts[0], sizes[0]);
  a.err.assign(texts[1], sizes[1]);
  std::free(texts[0]);
  std::free(texts[1]);
  return a;
}

TEST(CommandLine, EveryOptionIsStillAccepted) {
  struct Case {
    std::initializer_list<const char*> args;
    std::function<bool(const PlatformOptions&)> took;
  };
  auto is = [](const char* got, const char* want) { return got && std::string(got) == want; };
  const Case cases[] = {
      {{"--rom", "a.zip"}, [&](auto& o) { return is(o.rom, "a.zip"); }},
      {{"--save", "s.srm"}, [&](auto& o) { return is(o.save, "s.srm"); }},
      {{"--play"}, [](auto& o) { return o.play; }},
      {{"--menu", "9:x:3:2"},
       [](auto& o) { return o.menu_set && o.menu_frame == 9 && o.menu_page == 3 && o.menu_item == 2; }},
      {{"--menu-script", "Down,Return"}, [&](auto& o) { return is(o.menu_script, "Down,Return"); }},
      {{"--capture", "30:shot.bmp"},
       [&](auto& o) { return o.capture_frame == 30 && is(o.capture_file, "shot.bmp"); }},
      {{"--test-rewind", "12"}, [](auto& o) { return o.rewind_set && o.rewind_frame == 12; }},
      {{"--test-keys", "100:UA:3"}, [](auto& o) { return o.key_count == 1 && o.keys[0].bits == 0x11; }},
      {{"--test-click", "40:12.5,100"},
       [](auto& o) { return o.click_frame == 40 && o.click_x == 12.5f && o.click_y == 100.0f; }},
      {{"--test-pick", "p.bin"}, [&](auto& o) { return is(o.test_pick, "p.bin"); }},
      {{"--no-dialogs"}, [](auto& o) { return o.no_dialogs; }},
      {{"--test-rumble", "7"}, [](auto& o) { return o.rumble_frame == 7; }},
      {{"--test-ff", "10:5"}, [](auto& o) { return o.ff_set && o.ff_start == 10 && o.ff_count == 5; }},
      // Answered by the program's entry before anything else.
      {{"--version"}, [](auto&) { return true; }},
      // A value that looks like an option is still the value.
      {{"--rom", "--romm"}, [&](auto& o) { return is(o.rom, "--romm"); }},
      {{"--save", "--rom"}, [&](auto& o) { return is(o.save, "--rom") && !o.rom; }},
      {{}, [](auto&) { return true; }},
  };
  for (const Case& c : cases) {
    parsed p(c.args);
    EXPECT_TRUE(c.took(p.o)) << line_of(c.args);
    EXPECT_EQ(p.o.unknown, nullptr) << line_of(c.args);
    EXPECT_EQ(p.o.no_value, nullptr) << line_of(c.args);
    EXPECT_FALSE(p.o.help) << line_of(c.args);
    answer a = answer_for(p.o);
    EXPECT_EQ(a.status, -1) << line_of(c.args);
    EXPECT_EQ(a.out + a.err, "") << line_of(c.args);
  }
}

// An unknown argument, or an option given last without its value, is
// named with the usage and ends with status 2: the run never goes on as
// if the option had not been given.
TEST(CommandLine, AMistakeIsNamedWithTheUsageAndStatus2) {
  struct Case {
    std::initializer_list<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--romm", "file.bin"}, "orbt: unknown option --romm\n"},
      {{"--play", "-x", "--bogus"}, "orbt: unknown option -x\n"},  // the first one
      {{"cartridge.bin"}, "orbt: unexpected argument cartridge.bin\n"},
      {{"--rom", "a.bin", "extra"}, "orbt: unexpected argument extra\n"},
      {{"--help", "--romm"}, "orbt: unknown option --romm\n"},  // a mistake wins over help
      {{"--rom"}, "orbt: option --rom needs a value\n"},
      {{"--play", "--save"}, "orbt: option --save needs a value\n"},
      {{"--rom", "a.bin", "--test-ff"}, "orbt: option --test-ff needs a value\n"},
      {{"--help", "--rom"}, "orbt: option --rom needs a value\n"},
      {{"--bogus", "--rom"}, "orbt: unknown option --bogus\n"},  // the first mistake
  };
  for (const Case& c : cases) {
    parsed p(c.args);
    answer a = answer_for(p.o);
    EXPECT_EQ(a.status, 2) << line_of(c.args);
    EXPECT_EQ(a.err, std::string(c.error) + options_usage()) << line_of(c.args);
    EXPECT_EQ(a.out, "") << line_of(c.args);
  }
  // Every option that takes a value, given last.
  for (const char* name : {"--rom", "--save", "--menu", "--menu-script", "--capture",
                           "--test-rewind", "--test-keys", "--test-click", "--test-pick",
                           "--test-rumble", "--test-ff"}) {
    parsed p({"--play", name});
    answer a = answer_for(p.o);
    EXPECT_EQ(a.status, 2) << name;
    EXPECT_EQ(a.err, "orbt: option " + std::string(name) + " needs a value\n" + options_usage());
  }
}

TEST(CommandLine, HelpPrintsTheUsageWithOneLinePerOption) {
  parsed p({"--play", "--help"});
  EXPECT_TRUE(p.o.help);
  answer a = answer_for(p.o);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, options_usage());
  EXPECT_EQ(a.err, "");

  std::vector<std::string> lines;
  std::istringstream in(options_usage());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "usage: orbt [options]");
  const char* options[] = {"--rom",         "--save",      "--play",       "--no-dialogs",
                           "--menu",        "--menu-script", "--capture",  "--test-rewind",
                           "--test-keys",   "--test-click", "--test-pick", "--test-rumble",
                           "--test-ff",     "--version",   "--help"};
  EXPECT_EQ(lines.size(), 1 + std::size(options));
  for (const char* name : options) {
    int found = 0;
    for (const std::string& l : lines) found += l.rfind("  " + std::string(name) + " ", 0) == 0;
    EXPECT_EQ(found, 1) << name;
  }
  // The status a run without dialogs ends with when no cartridge is usable
  // is the one the program gives.
  std::string status = "exit status " + std::to_string(OPTIONS_NO_CARTRIDGE_STATUS);
  for (const std::string& l : lines) {
    if (l.rfind("  --no-dialogs ", 0) == 0) {
      EXPECT_NE(l.find(status), std::string::npos) << l;
    }
  }
}

TEST(CommandLine, TheProgramAnswersBeforeStartingAnything) {
  app_run mistake;
  EXPECT_EQ(mistake.run("--romm file.bin"), 2);
  EXPECT_EQ(mistake.text("out.txt"), std::string("orbt: unknown option --romm\n") + options_usage());
  EXPECT_FALSE(std::filesystem::exists(mistake.home.file("orbt.log")));

  app_run help;
  EXPECT_EQ(help.run("--help"), 0);
  EXPECT_EQ(help.text("out.txt"), options_usage());
  EXPECT_FALSE(std::filesystem::exists(help.home.file("orbt.log")));

  app_run no_value;
  EXPECT_EQ(no_value.run("--play --rom"), 2);
  EXPECT_EQ(no_value.text("out.txt"),
            std::string("orbt: option --rom needs a value\n") + options_usage());
  EXPECT_FALSE(std::filesystem::exists(no_value.home.file("orbt.log")));

  // --version is answered first, wherever it stands.
  app_run version;
  EXPECT_EQ(version.run("--save --version --rom"), 0);
  EXPECT_EQ(version.text("out.txt").rfind("Orbwyn Tale ", 0), 0u) << version.text("out.txt");
  EXPECT_FALSE(std::filesystem::exists(version.home.file("orbt.log")));
}

}  // namespace
