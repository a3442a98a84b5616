// The WAV reader on hand-built images: each sample format, chunk walking,
// damaged sizes, the accepted ranges, the resampling to 53,267 Hz and the
// guards on the converted length.
#include "runtime/audio/wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/kit/wav_bytes.h"

namespace {

using namespace wavt;

struct Converted {
  bool read = false;  // parsed and converted
  s32 frames = -1;
  std::vector<s16> pcm;
};

Converted convert(const std::vector<u8>& image) {
  Converted c;
  wav_file w;
  if (!wav_parse(image.data(), image.size(), &w)) return c;
  s16* out = wav_resample(&w, &c.frames);
  if (!out) return c;
  c.read = true;
  c.pcm.assign(out, out + 2 * (size_t)c.frames);
  std::free(out);
  return c;
}

std::vector<u8> bytes(std::initializer_list<u32> v) { return std::vector<u8>(v.begin(), v.end()); }
std::vector<u8> s24(std::initializer_list<u32> v) {
  std::vector<u8> out;
  for (u32 x : v) put24(out, x);
  return out;
}
std::vector<u8> s32v(std::initializer_list<u32> v) {
  std::vector<u8> out;
  for (u32 x : v) put32(out, x);
  return out;
}
std::vector<u8> floats(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float x : v) put_float(out, x);
  return out;
}

const std::vector<u8> kStereo16 = s16_samples({0, 100, 16384, -100, -32768, 1, 32767, -1});
// Full-scale -1.0 gives -32,767; 0.5 lands on 16,383.5 and rounds to even.
const std::vector<s16> kStereo16Out = {0, 100, 16384, -100, -32767, 1, 32766, -1};

struct Case {
  const char* what;
  std::vector<u8> image;
  bool read;
  s32 frames;
  std::vector<s16> first;  // the first interleaved samples expected
};

TEST(WavReader, FormatsChunksAndChecks) {
  std::vector<u8> five =
      s16_samples({1000, 2000, 3000, 4000, 5000, -1000, -2000, -3000, -4000, -5000});
  std::vector<u8> odd = {'a', 'b', 'c'};
  const Case cases[] = {
      {"16-bit stereo at 53,267 Hz is copied frame for frame",
       riff({fmt(1, 2, 53267, 16), data(kStereo16)}), true, 4, kStereo16Out},
      {"8-bit mono plays the same samples on both sides",
       riff({fmt(1, 1, 53267, 8), data(bytes({0, 128, 255, 64}))}), true, 4,
       {-32767, -32767, 0, 0, 32511, 32511, -16384, -16384}},
      {"24-bit takes its sign from the third byte",
       riff({fmt(1, 1, 53267, 24), data(s24({0x7FFFFF, 0x800000, 0x400000, 0xC00000}))}), true, 4,
       {32767, 32767, -32767, -32767, 16384, 16384, -16384, -16384}},
      {"32-bit integer", riff({fmt(1, 1, 53267, 32), data(s32v({0x40000000, 0x80000000}))}), true,
       2, {16384, 16384, -32767, -32767}},
      {"float is clipped at full scale",
       riff({fmt(3, 2, 53267, 32), data(floats({0.25f, 1.5f, -1.5f, -0.5f}))}), true, 2,
       {8192, 32767, -32767, -16384}},
      {"extensible with a PCM sub-format reads as PCM",
       riff({{"fmt ", fmt_body(0xFFFE, 2, 53267, 16, 40, 1)}, data(kStereo16)}), true, 4,
       kStereo16Out},
      {"extensible with a float sub-format reads as float",
       riff({{"fmt ", fmt_body(0xFFFE, 1, 53267, 32, 40, 3)}, data(floats({-0.5f}))}), true, 1,
       {-16384, -16384}},
      {"extensible whose format chunk ends before the sub-format is refused",
       riff({{"fmt ", fmt_body(0xFFFE, 2, 53267, 16, 24)}, data(kStereo16)}), false, 0, {}},
      {"64-bit float is refused",
       riff({fmt(3, 1, 53267, 64), data(std::vector<u8>(64, 0))}), false, 0, {}},
      {"float of 24 bits is refused", riff({fmt(3, 1, 53267, 24), data(s24({1, 2}))}), false, 0,
       {}},
      {"a compressed format is refused", riff({fmt(2, 1, 53267, 16), data(kStereo16)}), false, 0,
       {}},
      {"5 channels play channels 0 and 1", riff({fmt(1, 5, 53267, 16), data(five)}), true, 2,
       {1000, 2000, -1000, -2000}},
      {"an odd chunk before the format and the data is skipped with its pad byte",
       riff({{"LIST", odd}, fmt(1, 2, 53267, 16), {"junk", odd}, data(kStereo16)}), true, 4,
       kStereo16Out},
      {"a data size beyond the file is read to the end and the cut frame dropped",
       [] {
         std::vector<u8> img = riff({fmt(1, 2, 53267, 16), {"data", kStereo16, 1000}});
         img.insert(img.end(), {9, 9, 9});  // three bytes of a fifth frame
         return img;
       }(),
       true, 4, kStereo16Out},
      {"a data chunk without one whole frame is refused",
       riff({fmt(1, 2, 53267, 16), data(bytes({1, 2, 3}))}), false, 0, {}},
      {"a later format chunk replaces an earlier one",
       riff({fmt(1, 1, 22050, 8), fmt(1, 2, 53267, 16), data(kStereo16)}), true, 4, kStereo16Out},
      {"a format chunk shorter than 16 bytes is not read",
       riff({fmt(1, 2, 53267, 16), {"fmt ", fmt_body(1, 1, 8000, 8, 14)}, data(kStereo16)}), true,
       4, kStereo16Out},
      {"a later data chunk replaces an earlier one",
       riff({fmt(1, 2, 53267, 16), data(s16_samples({5, 6})), data(kStereo16)}), true, 4,
       kStereo16Out},
      {"no format chunk", riff({data(kStereo16)}), false, 0, {}},
      {"no data chunk", riff({fmt(1, 2, 53267, 16)}), false, 0, {}},
      {"not RIFF", [] {
         std::vector<u8> img = riff({fmt(1, 2, 53267, 16), data(kStereo16)});
         img[3] = 'X';
         return img;
       }(), false, 0, {}},
      {"not WAVE", riff({fmt(1, 2, 53267, 16), data(kStereo16)}, "AVI "), false, 0, {}},
      {"shorter than a header", bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'}), false, 0,
       {}},
      {"no channels", riff({fmt(1, 0, 53267, 16), data(kStereo16)}), false, 0, {}},
      {"rate 0", riff({fmt(1, 2, 0, 16), data(kStereo16)}), false, 0, {}},
      {"7 bits", riff({fmt(1, 1, 53267, 7), data(kStereo16)}), false, 0, {}},
      {"40 bits", riff({fmt(1, 1, 53267, 40), data(kStereo16)}), false, 0, {}},
      {"39 bits read as 4-byte samples",
       riff({fmt(1, 1, 53267, 39), data(s32v({0x40000000}))}), true, 1, {16384, 16384}},
      {"a file converting to no frames is still read (0 frames)",
       riff({fmt(1, 2, 200000, 16), data(s16_samples({7, 7}))}), true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Converted got = convert(c.image);
    EXPECT_EQ(got.read, c.read);
    if (!c.read || !got.read) continue;
    EXPECT_EQ(got.frames, c.frames);
    ASSERT_GE(got.pcm.size(), c.first.size());
    EXPECT_EQ(std::vector<s16>(got.pcm.begin(), got.pcm.begin() + (long)c.first.size()), c.first);
  }
}

TEST(WavReader, ResamplesLinearlyTo53267Hz) {
  // 44,100 frames at 44,100 Hz (one second) give 53,267 frames; a ramp
  // shows the interpolation and the last frame repeating the last sample.
  std::vector<int> ramp(44100);
  for (int i = 0; i < 44100; i++) ramp[i] = (i % 4096) * 8;
  Converted c = convert(riff({fmt(1, 1, 44100, 16), data(s16_samples(ramp))}));
  ASSERT_TRUE(c.read);
  EXPECT_EQ(c.frames, 53267);
  // Output frame 1 lies 0.8279 of the way from sample 0 (0) to sample 1 (8).
  EXPECT_EQ(c.pcm[2], 7);
  EXPECT_EQ(c.pcm[3], 7);
  // The last output frame falls after the last input frame (44,099.17):
  // with no frame after it, that frame stands alone.
  EXPECT_EQ(c.pcm[2 * 53266], wav_to_s16((float)ramp[44099] / 32768.0f));

  // 22,050 Hz doubles the length and more.
  Converted half = convert(riff({fmt(1, 1, 22050, 16), data(s16_samples(ramp))}));
  EXPECT_EQ(half.frames, 106534);
}

TEST(WavReader, ALengthBeyondAnInt32FrameCountIsRefused) {
  // 40,400 frames at 1 Hz would convert to 2,151,986,800 frames.
  std::vector<u8> tiny_rate = riff({fmt(1, 1, 1, 8), data(std::vector<u8>(40400, 128))});
  wav_file w;
  ASSERT_TRUE(wav_parse(tiny_rate.data(), tiny_rate.size(), &w));
  EXPECT_EQ(w.frames, 40400);
  s32 frames = 12345;
  EXPECT_EQ(wav_resample(&w, &frames), nullptr);
  EXPECT_EQ(frames, 12345);

  // 24 frames at 1 Hz fit: 1,278,408 frames.
  std::vector<u8> fits = riff({fmt(1, 1, 1, 8), data(std::vector<u8>(24, 200))});
  Converted c = convert(fits);
  ASSERT_TRUE(c.read);
  EXPECT_EQ(c.frames, 1278408);
  EXPECT_EQ(c.pcm.back(), wav_to_s16(72.0f / 128.0f));
}

TEST(WavReader, SampleValuesTo16Bits) {
  struct V {
    float in;
    s16 out;
  };
  const V cases[] = {{0.0f, 0},       {1.0f, 32767},     {1.0001f, 32767}, {-1.0f, -32767},
                     {-7.0f, -32767}, {0.5f, 16384},     {-0.5f, -16384},  {0.25f, 8192},
                     {1e-5f, 0},      {std::nanf(""), 0}};
  for (const V& v : cases) EXPECT_EQ(wav_to_s16(v.in), v.out) << v.in;
}

TEST(WavReader, TheSamplerLoop) {
  struct LoopCase {
    const char* what;
    chunk smpl;
    bool has;
    s64 start, end;
  };
  const LoopCase cases[] = {
      {"a loop of frames 2 to 5", {"smpl", smpl_body(1, 2, 5)}, true, 2, 6},
      {"the loop may end on the last frame", {"smpl", smpl_body(1, 0, 9)}, true, 0, 10},
      {"an end beyond the data", {"smpl", smpl_body(1, 2, 10)}, false, 0, 0},
      {"a start that is negative as a signed number",
       {"smpl", smpl_body(1, 0xFFFFFFFF, 5)},
       false,
       0,
       0},
      {"an end at 0xFFFFFFFF does not wrap", {"smpl", smpl_body(1, 2, 0xFFFFFFFF)}, false, 0, 0},
      {"a start after the end", {"smpl", smpl_body(1, 6, 5)}, false, 0, 0},
      {"no loops", {"smpl", smpl_body(0, 2, 5)}, false, 0, 0},
      {"a chunk shorter than 60 bytes", {"smpl", smpl_body(1, 2, 5, 52)}, false, 0, 0},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u8> img =
        riff({fmt(1, 1, 44100, 16), c.smpl, data(s16_samples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))});
    wav_file w;
    ASSERT_TRUE(wav_parse(img.data(), img.size(), &w));
    s64 start = -1, end = -1;
    EXPECT_EQ(wav_loop(&w, &start, &end), c.has);
    if (c.has) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(end, c.end);
    }
  }
}

}  // namespace
