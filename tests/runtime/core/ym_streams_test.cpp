// The YM2612 wrapper against recorded register streams: each stream's
// samples and status reads must come out exactly as recorded, through the
// plain generation, through the masked one with every channel kept, and
// across a snapshot taken halfway and restored after other work.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/ym.h"

namespace {

// One line of a stream: a port write, a run of samples or a status read.
struct Step {
  char kind;  // 'w', 'g' or 'r'
  u32 a = 0;  // port, or sample count
  u32 b = 0;  // value
};

// One line of the expected output: a sample pair or a status byte.
struct Out {
  bool status = false;
  s32 left = 0, right = 0;
  bool operator==(const Out&) const = default;
};

std::string show(const Out& o) {
  char buf[32];
  if (o.status)
    std::snprintf(buf, sizeof buf, "s %02X", (unsigned)o.left);
  else
    std::snprintf(buf, sizeof buf, "%d %d", o.left, o.right);
  return buf;
}

std::vector<Step> read_stream(const std::string& path) {
  std::vector<Step> steps;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    Step s{};
    ls >> s.kind;
    if (s.kind == 'w')
      ls >> s.a >> std::hex >> s.b;
    else if (s.kind == 'g')
      ls >> s.a;
    else if (s.kind != 'r')
      continue;
    steps.push_back(s);
  }
  return steps;
}

std::vector<Out> read_expected(const std::string& path) {
  std::vector<Out> outs;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    Out o{};
    if (line[0] == 's') {
      std::string tag;
      u32 v;
      ls >> tag >> std::hex >> v;
      o.status = true;
      o.left = (s32)v;
    } else {
      ls >> o.left >> o.right;
    }
    outs.push_back(o);
  }
  return outs;
}

// Runs steps [from, to) and appends what they produce; masked runs every
// sample through ym_generate_mask with all six channels kept.
void run(const std::vector<Step>& steps, size_t from, size_t to, bool masked, std::vector<Out>& out) {
  for (size_t i = from; i < to; i++) {
    const Step& s = steps[i];
    if (s.kind == 'w') {
      ym_write(s.a, (u8)s.b);
    } else if (s.kind == 'r') {
      out.push_back({true, ym_read_status(), 0});
    } else {
      for (u32 n = 0; n < s.a; n++) {
        Out o;
        if (masked)
          ym_generate_mask(o.left, o.right, 0x3F);
        else
          ym_generate(o.left, o.right);
        out.push_back(o);
      }
    }
  }
}

// Empty when equal, else where and how the two first differ.
std::string first_difference(const std::vector<Out>& got, const std::vector<Out>& want) {
  size_t n = std::min(got.size(), want.size());
  for (size_t i = 0; i < n; i++)
    if (!(got[i] == want[i])) {
      size_t samples = 0;
      for (size_t j = 0; j < i; j++) samples += !want[j].status;
      std::ostringstream m;
      m << "output line " << i + 1 << " (" << (want[i].status ? "status read" : "sample")
        << " after " << samples << " samples): got " << show(got[i]) << ", want " << show(want[i]);
      return m.str();
    }
  if (got.size() != want.size()) {
    std::ostringstream m;
    m << "got " << got.size() << " output lines, want " << want.size();
    return m.str();
  }
  return {};
}

const char* const kStreams[] = {
    "alg0",       "alg1", "alg2",      "alg3", "alg4",   "alg5",  "alg6",       "alg7",
    "ch3special", "dac",  "envelopes", "lfo",  "mixed0", "ssgeg", "timers_csm",
};

class YmStream : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string base = std::string(ORBT_TEST_DATA "/fm/") + GetParam();
    steps = read_stream(base + ".txt");
    want = read_expected(base + ".out");
    ASSERT_FALSE(steps.empty()) << "missing " << base << ".txt";
    ASSERT_FALSE(want.empty()) << "missing " << base << ".out";
  }
  std::vector<Step> steps;
  std::vector<Out> want;
};

TEST_P(YmStream, PlainGenerationMatches) {
  ym_init();
  std::vector<Out> got;
  run(steps, 0, steps.size(), false, got);
  std::string diff = first_difference(got, want);
  EXPECT_TRUE(diff.empty()) << GetParam() << ": " << diff;
}

TEST_P(YmStream, MaskedGenerationWithEveryChannelMatches) {
  ym_init();
  std::vector<Out> got;
  run(steps, 0, steps.size(), true, got);
  std::string diff = first_difference(got, want);
  EXPECT_TRUE(diff.empty()) << GetParam() << ": " << diff;
}

TEST_P(YmStream, SnapshotHalfwayGivesTheSameRest) {
  // The snapshot falls inside the stream's longest run of samples, so that
  // notes, envelopes, the LFO and the timers are all under way.
  size_t split = 0;
  u32 longest = 0;
  for (size_t i = 0; i < steps.size(); i++)
    if (steps[i].kind == 'g' && steps[i].a > longest) longest = steps[i].a, split = i;
  std::vector<Step> cut = steps;
  Step head = steps[split], tail = steps[split];
  head.a = longest / 2;
  tail.a = longest - head.a;
  cut[split] = tail;
  cut.insert(cut.begin() + (std::ptrdiff_t)split, head);

  ym_init();
  std::vector<Out> got;
  run(cut, 0, split + 1, false, got);
  std::vector<u8> snap(ym_state_save(nullptr));
  ym_state_save(snap.data());

  // Something else in between: the whole stream, then every register of
  // both ports written with other values, 777 samples, and frequency high
  // bytes left waiting. Restored, the chip saves the same bytes again.
  ym_init();
  std::vector<Out> other;
  run(cut, 0, cut.size(), false, other);
  u32 x = 12345;
  for (u32 port = 0; port < 2; port++)
    for (u32 r = 0x22; r < 0xB8; r++) {
      x = x * 1103515245 + 12345;
      ym_write(port * 2, (u8)r);
      ym_write(port * 2 + 1, (u8)(x >> 16));
    }
  run({{'g', 777}}, 0, 1, false, other);
  for (u32 port = 0; port < 2; port++)
    for (u8 r : {0xA4, 0xAC, 0x31}) ym_write(port * 2, r), ym_write(port * 2 + 1, 0x2A);

  ym_state_load(snap.data(), (u32)snap.size());
  std::vector<u8> again(ym_state_save(nullptr));
  ym_state_save(again.data());
  EXPECT_TRUE(again == snap) << GetParam() << ": the restored state saves other bytes";
  run(cut, split + 1, cut.size(), false, got);
  std::string diff = first_difference(got, want);
  EXPECT_TRUE(diff.empty()) << GetParam() << ": " << diff;
}

INSTANTIATE_TEST_SUITE_P(Fm, YmStream, testing::ValuesIn(kStreams),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
