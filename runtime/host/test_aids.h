// Aids for automated runs (command-line options) and the screenshots.
#pragma once

#include "runtime/core/types.h"

// At the --test-click frame, once a picture has been presented: queues a
// left mouse-button press at the window point of the game pixel.
void test_click_step();

// Performs the next command of the --menu-script; when the script is used
// up, flushes and ends the program with status 0.
void menu_script_step();

// Just before a picture is shown: the --capture picture and the script's
// screenshots, read back from the renderer. A capture ends the program;
// a picture that cannot be read back is an error (status 1).
void test_shots();

// Saves a picture as "screenshots/orbt_%06llu.bmp" in the home folder.
void screenshot_any(const u32* pixels, int width, int height, int stride);

// The virtual test gamepad's rumble callback: logs what it receives.
bool test_pad_rumble(void* userdata, u16 low, u16 high);

// The test build's message box (ORBT_TEST_BOX=N, read by the test
// program's entry only; the normal program never sets it): at frame N
// (not 0) the save memory gets the marker below and a note box opens on
// the main thread, holding the game until it is closed (with
// "--no-dialogs" the note is only logged).
inline constexpr char TEST_BOX_MARKER[] = "ORBT test box";
void test_box_set(u64 frame);
// Called by the host frame.
void test_box_step();

// The test build's hang (ORBT_TEST_HANG=N, read by the test program's
// entry only): at frame N (not 0) the save memory is mapped and gets the
// marker below through the bus, as the game writes it, and then the main
// thread never returns, as in a game that hangs.
inline constexpr char TEST_HANG_MARKER[] = "ORBT test hang";
void test_hang_set(u64 frame);
// Called by the host frame.
void test_hang_step();

// The test build's disk (ORBT_TEST_DISK, read by the test program's entry
// only): "full" makes every write of the safe writer fail as on a full
// disk; "stalled" makes it stall for good, as a network folder that no
// longer answers, after logging "test: the disk stalls" (once). Anything
// else leaves the disk alone.
void test_disk_set(const char* how);
