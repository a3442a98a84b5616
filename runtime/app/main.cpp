// The program's entry point.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/core/version.h"
#include "runtime/host/signals.h"
#include "runtime/host/startup.h"
#ifdef ORBT_TEST_BUILD
#include "runtime/host/intake.h"
#include "runtime/host/test_aids.h"
#endif

int main(int argc, char** argv) {
  // Before any thread starts, so that every thread inherits the mask: the
  // signal thread alone takes the termination signals (signals.h).
  signals_block();
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("Orbwyn Tale %s\n", ORBT_VERSION);
      return 0;
    }
  }
#ifdef ORBT_TEST_BUILD
  // The test build only (the program "orbt_test_app", never installed):
  // the tests' synthetic cartridge images carry digests of their own.
  if (const char* digest = std::getenv("ORBT_TEST_ROM_DIGEST")) rom_set_expected_digest(digest);
  // A message box that holds the game at that frame (the signal tests).
  if (const char* box = std::getenv("ORBT_TEST_BOX")) test_box_set(std::strtoull(box, nullptr, 10));
  // A game that hangs after writing its save memory (the signal tests).
  if (const char* hang = std::getenv("ORBT_TEST_HANG"))
    test_hang_set(std::strtoull(hang, nullptr, 10));
  // A disk that is full or that stalls (the file-writing tests).
  if (const char* disk = std::getenv("ORBT_TEST_DISK")) test_disk_set(disk);
#endif
  return platform_main(argc, argv);
}
