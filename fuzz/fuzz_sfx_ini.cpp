// libFuzzer target: the sfx.ini reader (and through it the synthesizer's
// recipe names and the WAV file reader).
#include "fuzz/audio_harness.h"

// The request log prints the frame count; no frames run here.
u64 frame_count = 0;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzz_sfx_ini_one(data, size);
  return 0;
}
