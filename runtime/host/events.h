// The platform's event queue: keys, mouse, touches and gamepads, drained
// once per host frame (and by the start screen's loop).
#pragma once

#include "runtime/core/types.h"

union SDL_Event;

// Drains the queue once; pixels, width and height are the picture on
// screen (null and 0 on the start screen).
void handle_events(const u32* pixels, int width, int height);

// One event through the rules of handle_events.
void handle_event(SDL_Event* event);

// Opens the pause menu as Escape does.
void open_pause_menu();
