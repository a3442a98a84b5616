// Termination signals and the end of the process.
//
// SIGTERM, SIGINT and SIGHUP end the program promptly in every state, after
// the save-memory flush an orderly quit does. They are blocked in every
// thread from the start of main (signals_block) and taken by one thread
// alone, the signal thread "orbt-signals": a thread that waits inside the
// kernel (on a disk that does not answer) could not run a handler, and a
// signal the kernel handed to it would stay pending. The handler only
// writes the signal's number into a pipe (async-signal-safe); the signal
// thread reads it and raises the quit request, which every loop of the
// main thread checks (the host frame, the pause and menu loop, the start
// screen, the file picker's wait) and answers with the orderly quit. When
// the main thread has not taken the request within 250 ms (it waits in a
// message box, or the game hangs, or it waits on a disk), the signal thread
// ends the process itself: it logs the signal, flushes the save memory
// (from the copy the main thread keeps current with every write of the
// game, and takes before it opens a message box), ends the helper
// processes of message boxes and the file picker, and ends by the signal.
// Each of its steps that may stall has a limit: a log line 1 s (the log
// lives in the home folder with the save, and a folder that stops
// answering stalls both), the save write 3 s, the helpers half a second.
// So the program ends within about 5 s of the signal whatever stalls; an
// orderly end the main thread began is cut short after 3 s.
//
// Whoever ends the process first claims it (exit_claim): the other thread
// then stands still, so the save memory is never written twice at once and
// the platform layer is not shut down under a thread still using it.
//
// The processes the program starts (the file picker, a message box's
// helper) start with the three signals unblocked and their default actions
// (a signal ignored when the program started stays ignored), so SIGTERM
// ends them.
#pragma once

// Blocks the three signals in the calling thread, and so in every thread
// it starts from then on; main calls it first, before any thread starts.
void signals_block();

// Installs the handlers and starts the signal thread, the one thread that
// takes the three signals; start-up calls it before the platform layer
// comes up (and tells the platform layer to install none of its own). A
// signal that was ignored when the program started (as under nohup) stays
// ignored. Should the signal thread's pipe not be made, the signals are
// unblocked in the calling thread again and the platform layer's own
// handlers answer them.
void signals_install();

// The signal that asked the program to quit, 0 for none.
int signals_received();

// Logs "signal: <name>, quitting" once, for the first of the callers,
// waiting at most the log line's limit for it (log_within).
void signals_note();

// Claims the end of the process for the calling thread and returns; again
// for a thread that claimed it before. When another thread is already
// ending the process, it never returns.
void exit_claim();

// Ends the processes this one started that may hold a window: the child
// that shows an X11 message box and the file picker's zenity. Each gets
// SIGTERM; one still running half a second later (one that blocks or
// ignores SIGTERM itself) gets SIGKILL. Children the process already had
// when signals_install ran (handed on by a shell that ended in exec) are
// left alone. Linux only; elsewhere the boxes and dialogs are part of this
// process.
void end_child_processes();

// The last step of every orderly end: by the received signal (its default
// action, so the parent sees the program end by it), else exit(status).
[[noreturn]] void process_end(int status);
