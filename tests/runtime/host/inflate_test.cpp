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

// A dynamic block whose literal/length code has two 1-bit codes, 'A' and
// the end-of-block symbol (or symbol 257 in its place), and one distance
// code; it encodes "AA". The code-length code: symbol 1 -> "0", 0 -> "10",
// 18 -> "11".
std::vector<u8> dynamic_block(bool with_end_of_block) {
  static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  u8 cl[19] = {};
  cl[1] = 1;
  cl[0] = 2;
  cl[18] = 2;
  bit_writer w;
  w.header(true, 2);
  w.put(258 - 257, 5);  // HLIT: 258 literal/length lengths
  w.put(1 - 1, 5);      // HDIST: one distance length
  w.put(18 - 4, 4);     // HCLEN: up to symbol 1 in the storage order
  for (int i = 0; i < 18; i++) w.put(cl[order[i]], 3);
  auto zeros = [&](int n) {  // symbol 18: 11..138 zeros
    w.put_code(3, 2);
    w.put((u32)(n - 11), 7);
  };
  auto length = [&](int len) { len == 1 ? w.put_code(0, 1) : w.put_code(2, 2); };
  zeros(65);                         // 0..64
  length(1);                         // 'A'
  zeros(138);                        // 66..203
  zeros(52);                         // 204..255
  length(with_end_of_block ? 1 : 0);  // 256
  length(with_end_of_block ? 0 : 1);  // 257
  length(1);                         // the one distance code
  w.put_code(0, 1);                  // 'A'
  w.put_code(0, 1);                  // 'A'
  w.put_code(1, 1);                  // end of block (or 257 without one)
  return w.finish();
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
      {"dynamic block", dynamic_block(true), 2, "AA"},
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
      {"end-of-block symbol with length 0", dynamic_block(false), 16},
      {"no final block", stored_block(false, "ab"), 16},
      {"empty input", {}, 16},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.stream, c.capacity).ok, 0) << c.what;
}

TEST(Inflate, RefusesBadDynamicHeaders) {
  std::function<void(bit_writer&)> bodies[] = {
      // HLIT 29: 286 + 1 literal/length codes.
      [](bit_writer& w) { w.put(30, 5), w.put(0, 5), w.put(0, 4); },
      // HDIST 30: 31 distance codes.
      [](bit_writer& w) { w.put(0, 5), w.put(30, 5), w.put(0, 4); },
      // Code-length code over-subscribed: four codes of length 1.
      [](bit_writer& w) {
        w.put(0, 5), w.put(0, 5), w.put(0, 4);
        for (int i = 0; i < 4; i++) w.put(1, 3);
      },
      // Symbol 16 (repeat the previous length) as the first length: the
      // code-length code gives 0 the code "0" and 16 the code "1".
      [](bit_writer& w) {
        w.put(0, 5), w.put(0, 5), w.put(0, 4);
        w.put(1, 3), w.put(0, 3), w.put(0, 3), w.put(1, 3);
        w.put_code(1, 1), w.put(0, 2);
      },
      // A zero run (symbol 18, 138 zeros) twice: 276 lengths where 258 are
      // declared.
      [](bit_writer& w) {
        w.put(0, 5), w.put(0, 5), w.put(0, 4);
        w.put(0, 3), w.put(0, 3), w.put(1, 3), w.put(1, 3);  // 18 -> "1", 0 -> "0"
        for (int i = 0; i < 2; i++) w.put_code(1, 1), w.put(127, 7);
      },
  };
  int n = 0;
  for (auto& body : bodies) {
    bit_writer w;
    w.header(true, 2);
    body(w);
    for (int i = 0; i < 8; i++) w.put(0, 8);  // plenty of bits so that only the header is at fault
    EXPECT_EQ(run(w.finish(), 1024).ok, 0) << "header case " << n;
    n++;
  }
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
