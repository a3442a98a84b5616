// The machine core knows nothing of the layers above it. At start-up the
// host hands it the game's addresses it works with, and wires in what the
// enhancements and the enhanced audio do in the frame loop, on the sound
// side and in rewind.
#pragma once

// Wires the core; calling it again changes nothing. Start-up calls it before
// the machine runs, and the test programs call it so that the machine runs
// there as in the program.
void host_wire_core();
