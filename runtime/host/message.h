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
