// Messages for the user: logged as "<kind>: <text>" and, unless dialogs are
// switched off ("--no-dialogs"), shown in a message box of that kind titled
// "Orbwyn Tale" over the main window.
#pragma once

struct SDL_Window;

enum class message_kind { note, warning, error };

// Set by start-up from "--no-dialogs": no message boxes, no file dialog.
extern bool platform_no_dialogs;
// The main window that boxes and dialogs belong to; null before it exists.
extern SDL_Window* platform_window;

void platform_message(message_kind kind, const char* text);

// What runs on the main thread just before a box holds it there (start-up
// gives the save memory's copy, sram_capture: a flush from another thread
// while the box is open then writes that copy and never reads the save
// memory, which the game writes again once the box closes). Null for none.
void message_set_before_box(void (*fn)());

// The error that ends the run (an error stop, the fatal stop): shown as
// platform_message shows an error, and with dialogs off also printed on
// standard error (the text and a line feed), where whoever started the
// program without boxes looks for it. Before the log is open its lines go
// to standard error anyway, and the text is not printed twice.
void platform_stop_message(const char* text);
