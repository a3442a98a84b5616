// Gamepad rumble driven by the game's sound requests and battle events.
#pragma once

int rumble_frame();       // once per frame, before the sound requests are offered
void rumble_after_vint();  // once per frame, right after the vertical interrupt
void rumble_stop();        // both motors off, pending pulses forgotten
