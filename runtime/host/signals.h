// Termination signals and the end of the process.
//
// SIGTERM, SIGINT and SIGHUP end the program promptly in every state, after
// the save-memory flush an orderly quit does. The handler only writes the
// signal's number into a pipe (async-signal-safe); a thread of its own
// reads it and raises the quit request, which every loop of the main thread
// checks (the host frame, the pause and menu loop, the start screen, the
// file picker's wait) and answers with the orderly quit. When the main
// thread has not taken the request within 250 ms (it waits in a message
// box, or the game hangs), the signal thread ends the process itself: it
// flushes the save memory (from the copy the main thread keeps current
// with every write of the game, or a fresh one while it waits in a box),
// waiting at most a few seconds for that write (a disk that stalls, or a
// write of the main thread's that stalls, is left behind with a log line),
// ends the helper processes of message boxes and the file picker, and ends
// by the signal.
//
// Whoever ends the process first claims it (exit_claim): the other thread
// then stands still, so the save memory is never written twice at once and
// the platform layer is not shut down under a thread still using it.
#pragma once

// Installs the handlers and starts the signal thread; start-up calls it
// before the platform layer comes up (and tells the platform layer to
// install none of its own). A signal that was ignored when the program
// started (as under nohup) stays ignored.
void signals_install();

// The signal that asked the program to quit, 0 for none.
int signals_received();

// Logs "signal: <name>, quitting" once, for the first of the callers.
void signals_note();

// Claims the end of the process for the calling thread and returns; again
// for a thread that claimed it before. When another thread is already
// ending the process, it never returns.
void exit_claim();

// Ends the processes this one started that may hold a window: the child
// that shows an X11 message box and the file picker's zenity. Each gets
// SIGTERM; one still running half a second later (the picker inherits a
// mask that blocks SIGTERM from the platform's thread that starts it) gets
// SIGKILL. Children the process already had when signals_install ran
// (handed on by a shell that ended in exec) are left alone. Linux only;
// elsewhere the boxes and dialogs are part of this process.
void end_child_processes();

// The last step of every orderly end: by the received signal (its default
// action, so the parent sees the program end by it), else exit(status).
[[noreturn]] void process_end(int status);
