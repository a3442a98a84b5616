// libFuzzer target: the zip reader (and through it the inflater).
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzz_unzip_one(data, size);
  return 0;
}
