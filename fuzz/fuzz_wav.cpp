// libFuzzer target: the WAV reader.
#include "fuzz/audio_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzz_wav_one(data, size);
  return 0;
}
