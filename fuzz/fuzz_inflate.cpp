// libFuzzer target: the raw-deflate decoder with a chosen output capacity.
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzz_inflate_one(data, size);
  return 0;
}
