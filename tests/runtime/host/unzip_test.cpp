#include "runtime/host/unzip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_test_support.h"

namespace {

constexpr u32 capacity = 4194816;  // what the intake passes
const std::string no_rom = "the .zip holds no Kestrel ROM (.ks, .bin, .hcn or .smd)";
const std::string incomplete = "the .zip is damaged or incomplete";
const std::string damaged = "the .zip is damaged";

struct unpacked {
  u32 size;
  std::vector<u8> data;
  std::string reason;
};

unpacked unpack(const std::vector<u8>& zip, u32 cap = capacity) {
  std::vector<u8> dst(cap + 16, 0xEE);
  char reason[200] = "";
  u32 n = unzip_rom(zip.data(), zip.size(), dst.data(), cap, reason, sizeof reason);
  for (u32 i = cap; i < cap + 16; i++) EXPECT_EQ(dst[i], 0xEE) << "wrote past the capacity";
  return {n, std::vector<u8>(dst.begin(), dst.begin() + n), reason};
}

TEST(Unzip, RecognisesTheLocalHeaderSignature) {
  struct {
    std::vector<u8> data;
    bool zip;
  } cases[] = {
      {{'P', 'K', 3, 4}, true},
      {{'P', 'K', 3, 4, 0, 0}, true},
      {{'P', 'K', 3}, false},
      {{'P', 'K', 5, 6, 0}, false},
      {{'p', 'k', 3, 4, 0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(unzip_is_zip(c.data.data(), c.data.size()), c.zip);
}

// Archives written by Python's zipfile and the zip tool, each unpacking to
// the synthetic image or giving one refusal.
TEST(Unzip, ArchivesFromStandardTools) {
  temp_folder dir;
  std::vector<u8> image = synthetic_image(3145728, 1);
  write_bytes(dir.file("image.bin"), image);
  ASSERT_TRUE(run_python(dir, R"(
import subprocess, zipfile
def make(name, entries, method=zipfile.ZIP_DEFLATED, level=None, comment=b''):
    with zipfile.ZipFile(name, 'w', method, compresslevel=level) as z:
        z.comment = comment
        for arc, src in entries:
            if isinstance(src, bytes): z.writestr(arc, src)
            else: z.write(src, arc)
make('stored.zip', [('GAME.BIN', 'image.bin')], zipfile.ZIP_STORED)
make('deflated9.zip', [('game.bin', 'image.bin')], level=9)
make('deflated1.zip', [('game.smd', 'image.bin')], level=1)
make('second.zip', [('readme.txt', b'read me'), ('Game.Bin', 'image.bin')])
make('comment.zip', [('game.68k', 'image.bin')], comment=b'c' * 65535)
make('othername.zip', [('notes.txt', b'x'), ('dump.gen', 'image.bin')])
make('short.zip', [('a.ks', b'hello'), ('b.bin', 'image.bin')], zipfile.ZIP_STORED)
make('text.zip', [('readme.txt', b'read me'), ('info.nfo', b'info')])
make('lzma.zip', [('game.bin', b'x' * 100)], zipfile.ZIP_LZMA)
make('bzip2.zip', [('game.bin', b'x' * 100)], zipfile.ZIP_BZIP2)
make('empty.zip', [('game.bin', b'')])
make('big.zip', [('game.bin', bytes(4194817))])
make('cut.zip', [('game.bin', 'image.bin')], zipfile.ZIP_STORED)
data = open('cut.zip', 'rb').read()
open('cut.zip', 'wb').write(data[:-10])
subprocess.run(['zip', '-q', '-9', 'tool.zip', 'image.bin'], check=True)
open('small.bin', 'wb').write(b'x' * 100)
subprocess.run(['zip', '-q', '-P', 'secret', 'encrypted.zip', 'small.bin'], check=True)
with open('piped.zip', 'wb') as out:
    subprocess.run('cat image.bin | zip -q - -', shell=True, stdout=out, check=True)
)"));
  std::vector<u8> hello = {'h', 'e', 'l', 'l', 'o'};
  struct {
    const char* file;
    const std::vector<u8>* expected;  // null: refused with the reason
    std::string reason;
  } cases[] = {
      {"stored.zip", &image, ""},
      {"deflated9.zip", &image, ""},
      {"deflated1.zip", &image, ""},
      {"second.zip", &image, ""},
      {"comment.zip", &image, ""},
      {"othername.zip", &image, ""},  // no cartridge extension, but the image's size
      {"short.zip", &hello, ""},      // a four-character name matches .ks
      {"tool.zip", &image, ""},
      {"piped.zip", &image, ""},  // sizes only in the central directory
      {"text.zip", nullptr, no_rom},
      {"lzma.zip", nullptr,
       "the .zip uses a compression this port can't read (method 14); re-zip it, or extract the "
       "ROM first"},
      {"bzip2.zip", nullptr,
       "the .zip uses a compression this port can't read (method 12); re-zip it, or extract the "
       "ROM first"},
      {"encrypted.zip", nullptr, "the .zip is encrypted"},
      {"empty.zip", nullptr, "the .zip holds an empty file where the ROM should be"},
      {"big.zip", nullptr, "the .zip holds a file too big to be this game"},
      {"cut.zip", nullptr, incomplete},
  };
  for (const auto& c : cases) {
    unpacked u = unpack(read_bytes(dir.file(c.file)));
    if (c.expected) {
      EXPECT_EQ(u.size, c.expected->size()) << c.file << ": " << u.reason;
      EXPECT_TRUE(u.data == *c.expected) << c.file;
    } else {
      EXPECT_EQ(u.size, 0u) << c.file;
      EXPECT_EQ(u.reason, c.reason) << c.file;
    }
  }
}

// Hand-made archives with single fields corrupted, among them offsets and
// sizes near 2^32 that would wrap a 32-bit bounds check.
TEST(Unzip, CraftedArchivesAreRefusedWithoutReadingOutside) {
  const std::vector<u8> text = {'h', 'e', 'l', 'l', 'o'};
  auto stored = [&] { return craft_zip("game.bin", 0, text, 5); };
  auto deflated = [](std::vector<u8> stream, u32 size) {
    return craft_zip("game.bin", 8, stream, size);
  };
  bit_writer bad_distance;  // a match at the very start
  bad_distance.header(true, 1);
  bad_distance.fixed_symbol(257);
  bad_distance.fixed_distance(0);
  bad_distance.fixed_symbol(256);
  bit_writer three;  // "abc"
  three.header(true, 1);
  for (int c : {(int)'a', (int)'b', (int)'c', 256}) three.fixed_symbol(c);
  std::vector<u8> three_bytes = three.finish();

  struct {
    const char* what;
    crafted_zip zip;
    std::string reason;
  } cases[] = {
      {"well-formed", stored(), ""},
      {"deflated, well-formed", deflated(three_bytes, 3), ""},
      {"no entries", [&] { auto z = stored(); z.set16(z.end + 10, 0); return z; }(), no_rom},
      {"directory offset near 2^32",
       [&] { auto z = stored(); z.set32(z.end + 16, 0xFFFFFFF0); return z; }(), no_rom},
      {"directory offset at the end record",
       [&] { auto z = stored(); z.set32(z.end + 16, (u32)z.end); return z; }(), no_rom},
      {"central signature wrong",
       [&] { auto z = stored(); z.set32(z.central, 0x02014B51); return z; }(), no_rom},
      {"name running past the data",
       [&] { auto z = stored(); z.set16(z.central + 28, 0xFFFF); return z; }(), no_rom},
      {"local header offset near 2^32",
       [&] { auto z = stored(); z.set32(z.central + 42, 0xFFFFFFF0); return z; }(), no_rom},
      {"local header signature wrong",
       [&] { auto z = stored(); z.set32(0, 0x04034B51); return z; }(), no_rom},
      {"local name and extra lengths at their maximum",
       [&] { auto z = stored(); z.set16(26, 0xFFFF); z.set16(28, 0xFFFF); return z; }(), no_rom},
      {"compressed size near 2^32",
       [&] { auto z = stored(); z.set32(z.central + 20, 0xFFFFFFFF); return z; }(), no_rom},
      {"stored sizes differ",
       [&] { auto z = stored(); z.set32(z.central + 24, 4); return z; }(), no_rom},
      {"uncompressed size near 2^32",
       [&] { auto z = stored(); z.set32(z.central + 24, 0xFFFFFFFF); return z; }(),
       "the .zip holds a file too big to be this game"},
      {"encrypted flag", [&] { auto z = stored(); z.set16(z.central + 8, 1); return z; }(),
       "the .zip is encrypted"},
      {"deflate distance before the output", deflated(bad_distance.finish(), 16), damaged},
      {"deflate output past the declared size", deflated(three_bytes, 2), damaged},
      {"deflate output short of the declared size", deflated(three_bytes, 4), damaged},
      {"deflate block type 3", deflated({0x07, 0, 0, 0}, 4), damaged},
  };
  for (const auto& c : cases) {
    unpacked u = unpack(c.zip.bytes);
    if (c.reason.empty()) {
      EXPECT_GT(u.size, 0u) << c.what << ": " << u.reason;
    } else {
      EXPECT_EQ(u.size, 0u) << c.what;
      EXPECT_EQ(u.reason, c.reason) << c.what;
    }
  }
}

TEST(Unzip, TooShortOrWithoutEndRecord) {
  std::vector<u8> tiny = {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(unpack(tiny).reason, incomplete);

  // The end record further back than the longest comment allows.
  crafted_zip z = craft_zip("game.bin", 0, {'x'}, 1);
  std::vector<u8> far = z.bytes;
  far.insert(far.end(), 65536 + 1, 'c');
  EXPECT_EQ(unpack(far).reason, incomplete);
  std::vector<u8> near = z.bytes;
  near.insert(near.end(), 65536, 'c');
  EXPECT_EQ(unpack(near).size, 1u);
}

}  // namespace
