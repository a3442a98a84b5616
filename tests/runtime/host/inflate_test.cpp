#include "runtime/host/inflate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host_test_support.h"

namespace {

struct result {
  int ok;
  std::string output;
  u32 error;
};

result run(const std::vector<u8>& stream, u64 capacity) {
  std::vector<u8> out(capacity + 1, 0xEE);  // one guard byte past the capacity
  inflate_state s = {};
  s.src = stream.data();
  s.src_end = stream.data() + stream.size();
  s.dst = out.data();
  s.cap = capacity;
  int ok = inflate_raw(&s);
  EXPECT_EQ(out[capacity], 0xEE) << "wrote past the capacity";
  return {ok, std::string(out.begin(), out.begin() + (long)s.out), s.error};
}

std::vector<u8> stored_block(bool final, const std::string& text, u32 nlen_xor = 0xFFFF) {
  bit_writer w;
  w.header(final, 0);
  std::vector<u8> b = w.finish();
  u32 len = (u32)text.size();
  u32 nlen = len ^ nlen_xor;
  b.insert(b.end(), {(u8)len, (u8)(len >> 8), (u8)nlen, (u8)(nlen >> 8)});
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

// A fixed-code block from literals and (length symbol, extra, distance
// code, extra) matches; end-of-block appended unless told not to.
struct fixed_item {
  int sym;
  u32 len_extra = 0;
  int len_extra_bits = 0;
  int dist = -1;
  u32 dist_extra = 0;
  int dist_extra_bits = 0;
};

std::vector<u8> fixed_block(const std::vector<fixed_item>& items, bool end = true) {
  bit_writer w;
  w.header(true, 1);
  for (const auto& it : items) {
    w.fixed_symbol(it.sym);
    if (it.sym > 256) {
      w.put(it.len_extra, it.len_extra_bits);
      w.fixed_distance(it.dist);
      w.put(it.dist_extra, it.dist_extra_bits);
    }
  }
  if (end) w.fixed_symbol(256);
  return w.finish();
}

std::vector<fixed_item> literals(const std::string& s) {
  std::vector<fixed_item> v;
  for (unsigned char c : s) v.push_back({c});
  return v;
}

std::vector<fixed_item> join(std::vector<fixed_item> a, const std::vector<fixed_item>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Canonical Huffman codes for a set of code lengths (RFC 1951, 3.2.2).
std::vector<u32> canonical_codes(const std::vector<u8>& lengths) {
  u32 count[16] = {}, next[16] = {};
  for (u8 l : lengths) count[l]++;
  count[0] = 0;
  u32 code = 0;
  for (int bits = 1; bits < 16; bits++) {
    code = (code + count[bits - 1]) << 1;
    next[bits] = code;
  }
  std::vector<u32> codes(lengths.size());
  for (size_t i = 0; i < lengths.size(); i++) {
    if (lengths[i]) codes[i] = next[lengths[i]]++;
  }
  return codes;
}

// A dynamic-code block built from its code lengths, with literals only.
// Faults are injected by giving lengths that break one rule.
struct dynamic_spec {
  std::vector<u8> cl;    // code-length code lengths by symbol (19)
  std::vector<u8> lit;   // literal/length code lengths (HLIT + 257 of them)
  std::vector<u8> dist;  // distance code lengths (HDIST + 1)
  std::string data;      // literals, followed by end_symbol
  int end_symbol = 256;
  bool runs = false;    // send zero runs and repeats with symbols 16, 17, 18
  bool lead16 = false;  // start the lengths with a repeat (symbol 16)
  bool overrun = false; // the final zero run claims one length too many
};

std::vector<u8> dynamic_block(const dynamic_spec& d) {
  static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  std::vector<u32> cl_codes = canonical_codes(d.cl);
  bit_writer w;
  w.header(true, 2);
  w.put((u32)d.lit.size() - 257, 5);
  w.put((u32)d.dist.size() - 1, 5);
  w.put(19 - 4, 4);
  for (int i = 0; i < 19; i++) w.put(d.cl[order[i]], 3);
  auto send = [&](int sym) { w.put_code(cl_codes[sym], d.cl[sym]); };

  std::vector<u8> all = d.lit;
  all.insert(all.end(), d.dist.begin(), d.dist.end());
  if (d.lead16) send(16), w.put(0, 2);
  for (size_t i = 0; i < all.size();) {
    size_t run = 1;
    while (i + run < all.size() && all[i + run] == all[i]) run++;
    size_t extra = d.overrun && i + run == all.size() ? 1 : 0;
    if (d.runs && all[i] == 0 && run >= 11) {
      size_t n = run < 138 ? run : 138;
      send(18), w.put((u32)(n + extra - 11), 7), i += n;
    } else if (d.runs && all[i] == 0 && run >= 3) {
      send(17), w.put((u32)(run + extra - 3), 3), i += run;
    } else if (d.runs && run >= 4) {
      size_t n = run - 1 < 6 ? run - 1 : 6;
      send(all[i]), send(16), w.put((u32)(n - 3), 2), i += n + 1;
    } else {
      send(all[i]), i++;
    }
  }
  std::vector<u32> lit_codes = canonical_codes(d.lit);
  for (unsigned char c : d.data) w.put_code(lit_codes[c], d.lit[c]);
  w.put_code(lit_codes[d.end_symbol], d.lit[d.end_symbol]);
  return w.finish();
}

// "AA" with 1-bit codes for 'A' and end-of-block, one distance code, and a
// code-length code of the two lengths 0 and 1.
dynamic_spec small_dynamic() {
  dynamic_spec d;
  d.cl.assign(19, 0);
  d.cl[0] = d.cl[1] = 1;
  d.lit.assign(257, 0);
  d.lit['A'] = d.lit[256] = 1;
  d.dist = {1};
  d.data = "AA";
  return d;
}

// Longer codes sent with zero runs and repeats: 'A'-'D' and 'a'-'h' of
// length 4, end-of-block of length 2 (a complete code).
dynamic_spec run_dynamic() {
  dynamic_spec d;
  d.cl.assign(19, 5);
  d.lit.assign(257, 0);
  for (int c = 'A'; c <= 'D'; c++) d.lit[c] = 4;
  for (int c = 'a'; c <= 'h'; c++) d.lit[c] = 4;
  d.lit[256] = 2;
  d.dist = {0, 0, 0, 0, 0, 1};
  d.data = "DCBAhgfedcbaabcd";
  d.runs = true;
  return d;
}

template <class F>
std::vector<u8> small_dynamic_with(F change) {
  dynamic_spec d = small_dynamic();
  change(d);
  return dynamic_block(d);
}

std::vector<u8> concat(std::vector<u8> a, const std::vector<u8>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Inflate, DecodesWellFormedStreams) {
  struct {
    const char* what;
    std::vector<u8> stream;
    u64 capacity;
    std::string expected;
  } cases[] = {
      {"stored block", stored_block(true, "hello"), 16, "hello"},
      {"empty stored block", stored_block(true, ""), 0, ""},
      {"fixed literals and an overlapping match (distance 1)",
       fixed_block(join(literals("a"), {{257, 0, 0, 0}, {'b'}})), 16, "aaaab"},
      {"match longer than its distance repeats the bytes just written",
       fixed_block(join(literals("xy"), {{264, 0, 0, 1}})), 16, "xyxyxyxyxyxy"},
      {"length and distance extra bits",
       fixed_block(join(literals("abcdef"), {{265, 1, 1, 4, 1, 1}})), 32, "abcdefabcdefabcdef"},
      {"length 258 (symbol 285)", fixed_block(join(literals("z"), {{285, 0, 0, 0}})), 259,
       std::string(259, 'z')},
      {"several blocks of different types",
       concat(stored_block(false, "ab"), fixed_block(literals("c"))), 3, "abc"},
      {"dynamic block", dynamic_block(small_dynamic()), 2, "AA"},
      {"dynamic block with repeats and zero runs", dynamic_block(run_dynamic()), 16,
       "DCBAhgfedcbaabcd"},
      {"dynamic block with an incomplete distance code", small_dynamic_with([](dynamic_spec& d) {
         d.dist.assign(30, 0);
       }),
       2, "AA"},
  };
  for (const auto& c : cases) {
    result r = run(c.stream, c.capacity);
    EXPECT_EQ(r.ok, 1) << c.what;
    EXPECT_EQ(r.output, c.expected) << c.what;
  }
}

TEST(Inflate, RefusesBadStreams) {
  // The capacity is the declared size: nothing may be written past it.
  struct {
    const char* what;
    std::vector<u8> stream;
    u64 capacity;
  } cases[] = {
      {"block type 3", {0x07}, 16},
      {"distance before the first output byte", fixed_block({{257, 0, 0, 0}}), 16},
      {"distance one past the output", fixed_block(join(literals("ab"), {{257, 0, 0, 2}})), 16},
      {"literal past the declared size", fixed_block(literals("abc")), 2},
      {"match past the declared size", fixed_block(join(literals("a"), {{264, 0, 0, 0}})), 5},
      {"stored block past the declared size", stored_block(true, "hello"), 4},
      {"stored LEN and NLEN disagree", stored_block(true, "hello", 0xFFFE), 16},
      {"length symbol 286", fixed_block(join(literals("a"), {{286, 0, 0, 0}})), 16},
      {"distance symbol 30", fixed_block(join(literals("a"), {{257, 0, 0, 30}})), 16},
      {"no final block", stored_block(false, "ab"), 16},
      {"empty input", {}, 16},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.stream, c.capacity).ok, 0) << c.what;
}

TEST(Inflate, RefusesBadDynamicBlocks) {
  // Each stream would decode to "AA" but for the one rule it breaks.
  struct {
    const char* what;
    std::vector<u8> stream;
  } cases[] = {
      {"287 literal/length codes", small_dynamic_with([](dynamic_spec& d) { d.lit.resize(287); })},
      {"31 distance codes", small_dynamic_with([](dynamic_spec& d) { d.dist.resize(31); })},
      {"over-subscribed code-length code",
       small_dynamic_with([](dynamic_spec& d) { d.cl[18] = 1; })},
      {"over-subscribed literal/length code",
       small_dynamic_with([](dynamic_spec& d) { d.lit.push_back(1); })},
      {"over-subscribed distance code",
       small_dynamic_with([](dynamic_spec& d) { d.dist = {1, 1, 1}; })},
      {"repeat (16) as the first length", small_dynamic_with([](dynamic_spec& d) {
         d.cl[16] = 2, d.cl[0] = 2;
         d.lead16 = true;
       })},
      {"end-of-block symbol with length 0", small_dynamic_with([](dynamic_spec& d) {
         d.lit[256] = 0, d.lit.push_back(1);
         d.end_symbol = 257;
       })},
      {"zero run past the declared lengths", small_dynamic_with([](dynamic_spec& d) {
         d.cl.assign(19, 5);
         d.runs = true;
         d.dist = {1, 0, 0, 0};
         d.overrun = true;
       })},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.stream, 1024).ok, 0) << c.what;
}

TEST(Inflate, RunningOutOfInputSetsTheErrorFlag) {
  std::vector<u8> full = fixed_block(literals("abcdef"));
  for (size_t cut : {full.size() - 1, full.size() / 2, (size_t)1}) {
    std::vector<u8> part(full.begin(), full.begin() + (long)cut);
    result r = run(part, 64);
    EXPECT_EQ(r.ok, 0) << "cut at " << cut;
    EXPECT_EQ(r.error, 1u) << "cut at " << cut;
  }
  // A stored block whose LEN promises more than the input holds.
  std::vector<u8> stored = stored_block(true, "hello");
  stored.pop_back();
  EXPECT_EQ(run(stored, 64).ok, 0);
}

}  // namespace
