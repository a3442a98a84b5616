// The benchmarks run the machine as the program does: the layers above the
// core are wired into it before the first benchmark.
#include "runtime/host/core_wiring.h"

namespace {

[[maybe_unused]] const bool wired = (host_wire_core(), true);

}  // namespace
