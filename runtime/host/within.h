// Work that may stall on a disk that stops answering (a network folder that
// has gone away), done on the way out of the program, where nothing may
// wait without end.
#pragma once

#include <functional>

// Runs fn on a thread of its own and waits at most ms milliseconds for it;
// returns whether it ended in time. Work that has not ended by then is left
// to itself on its thread, which ends with it (or with the process).
bool run_within(int ms, std::function<void()> fn);
