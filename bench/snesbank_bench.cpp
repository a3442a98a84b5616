// Speed of loading an instrument-bank image of the largest size taken
// (8 MiB) that holds no bank: the accepted title and checksum pair, then
// (0) every other byte 0x7E: at every offset a candidate record of 3,598
// blocks whose last block lacks the end flag, the hardest case for a scan
// that checks each candidate's blocks one by one; (1) random bytes; (2) the
// 0x7E image with the end flag on every 9th byte of every other 32 KiB, so
// that most candidates ending there have thousands of good blocks before
// the first bad one. All are refused; the time is the scan's. The goal: the
// crafted images within 3 times the random one.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "runtime/audio/snesbank.h"

namespace {

constexpr size_t kSize = 8u << 20;

std::vector<u8> image(int kind) {
  std::vector<u8> img(kSize, 0x7E);
  if (kind == 2) {
    for (size_t q = 0; q < kSize; q += 9)
      if ((q >> 15) & 1) img[q] = 0x7F;
  }
  if (kind == 1) {
    u32 x = 0x2545F491u;
    for (u8& b : img) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      b = (u8)(x >> 24);
    }
  }
  std::memcpy(&img[0x7FC0], "LUFIA II VEDRA TOSKI ", 21);
  const u8 pair[4] = {0xCB, 0xED, 0x34, 0x12};  // complement 0xEDCB, checksum 0x1234
  std::memcpy(&img[0x7FDC], pair, 4);
  return img;
}

void BM_BankScan8MiB(benchmark::State& state) {
  std::vector<u8> img = image((int)state.range(0));
  for (auto _ : state) {
    int ok = snesbank_load_image(img.data(), img.size());
    benchmark::DoNotOptimize(ok);
    if (ok) state.SkipWithError("the image was taken as a bank");
  }
  const char* labels[] = {"every byte 0x7E", "random bytes", "0x7E, end flags in stripes"};
  state.SetLabel(labels[state.range(0)]);
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kSize);
  snesbank_free();
}
BENCHMARK(BM_BankScan8MiB)->ArgName("image")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
