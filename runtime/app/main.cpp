// The program's entry point.
#include <cstdio>
#include <cstring>

#include "runtime/core/version.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("Orbwyn Tale %s\n", ORBT_VERSION);
      return 0;
    }
  }
  std::printf("Orbwyn Tale %s\n", ORBT_VERSION);
  return 0;
}
