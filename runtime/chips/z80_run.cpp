// Many Z80 clocks at once. Every run of micro-steps in the decoder's table
// (an instruction's steps after its opcode fetch, the fetch itself, the
// interrupt acknowledge, the HALT idle cycle) is compiled here into one
// function of straight code: each step is z80_exec with its kind known, its
// request served at once. The runner calls such a function whenever the
// clocks left cover the whole run, so bus accesses and their order stay
// exactly those of the clock; otherwise it steps one clock at a time.
#include <array>
#include <cstring>
#include <utility>

#include "runtime/chips/z80.h"
#include "runtime/chips/z80_exec.h"

namespace {

constexpr const z80_step_table& T = z80_steps;

// Steps after which a run stops: the end of an instruction, or a step that
// always goes on elsewhere (a decode, a prefix, the acknowledge's choice).
constexpr bool ends_run(u8 k) {
  switch (k) {
    case ZS_LAST: case ZS_LAST_HALT: case ZS_FETCH2_MAIN: case ZS_FETCH2_XY:
    case ZS_FETCH2_CB: case ZS_FETCH2_ED: case ZS_PREFIX_DD: case ZS_PREFIX_FD:
    case ZS_PREFIX_CB: case ZS_PREFIX_ED: case ZS_D_DECODE_XYCB: case ZS_ACK2:
    case ZS_DECODE_IM0:
      return true;
    default:
      return false;
  }
}

// Steps that may go on elsewhere: conditions that end an instruction early,
// block instructions that do not repeat.
constexpr bool may_branch(u8 k) {
  switch (k) {
    case ZS_D_CALLCC: case ZS_D_JRCC: case ZS_D_DJNZ: case ZS_RETCC:
    case ZS_LDX: case ZS_CPX: case ZS_INX: case ZS_OUTX:
      return true;
    default:
      return false;
  }
}

// The page whose opcode a step decodes (its run follows at once), or -1.
constexpr int decoded_page(u8 k) {
  switch (k) {
    case ZS_FETCH2_MAIN: return Z80_PAGE_MAIN;
    case ZS_FETCH2_XY: return Z80_PAGE_XY;
    case ZS_FETCH2_CB: return Z80_PAGE_CB;
    case ZS_FETCH2_ED: return Z80_PAGE_ED;
    case ZS_D_DECODE_XYCB: return Z80_PAGE_XYCB;
    default: return -1;
  }
}

// The places a run starts at: where c->step can point between runs.
struct entries {
  bool at[Z80_STEP_SPACE];
};
constexpr entries find_entries() {
  entries e{};
  for (u16 s : {Z80_STEP_FETCH, Z80_STEP_FETCH_XY, Z80_STEP_FETCH_CB, Z80_STEP_FETCH_ED,
                Z80_STEP_LAST, Z80_STEP_HALT, Z80_STEP_ACK, Z80_STEP_ACK_IM0, Z80_STEP_ACK_IM2})
    e.at[s] = true;
  for (int p = 0; p < Z80_PAGES; p++)
    for (int op = 0; op < 256; op++) e.at[T.start[p][op]] = true;
  return e;
}
constexpr entries kEntries = find_entries();

// The most clocks a run from s takes, the run of a decoded opcode included.
constexpr int run_clocks(u16 s);
constexpr int page_clocks(int page) {
  int most = 0;
  for (int op = 0; op < 256; op++) {
    int n = run_clocks(T.start[page][op]);
    if (n > most) most = n;
  }
  return most;
}
constexpr int run_clocks(u16 s) {
  int n = 1;
  while (!ends_run(T.steps[s])) s++, n++;
  int page = decoded_page(T.steps[s]);
  return page < 0 ? n : n + page_clocks(page);
}

struct lengths {
  u8 clocks[Z80_STEP_SPACE];  // 0 where no run starts
};
constexpr lengths find_lengths() {
  lengths l{};
  for (int s = 0; s < T.used; s++)
    if (kEntries.at[s]) l.clocks[s] = (u8)run_clocks((u16)s);
  return l;
}
constexpr lengths kLengths = find_lengths();

// The clocks of the fetch run by the opcode it fetches: the runner peeks at
// the opcode when it lies in RAM, so an instruction fits the clocks left
// by its own length rather than the longest one's.
struct fetch_lengths {
  u8 clocks[256];
};
constexpr fetch_lengths find_fetch_lengths() {
  fetch_lengths l{};
  for (int op = 0; op < 256; op++) l.clocks[op] = (u8)(2 + run_clocks(T.start[Z80_PAGE_MAIN][op]));
  return l;
}
constexpr fetch_lengths kFetchLengths = find_fetch_lengths();
constexpr u32 kLongestFetchRun = kLengths.clocks[Z80_STEP_FETCH];

// ---- serving requests -----------------------------------------------------------

struct Loop;

struct Ctx {
  z80_t* c;
  u64 pins;
  u8* ram;
  u32 ram_end;
  u16 ram_mask;
  // An access other than a RAM read happened, or LD A,R read the refresh
  // counter: a loop that reads it may end by it, though its rounds leave
  // the same state but R.
  bool touched;
  u32 done;      // clocks run before the current run
  const z80_bus* bus;
  u32 ticks;       // clocks the call runs
  u16 last_pc;     // PC at the previous instruction boundary
  u32 chained;     // instructions run one after the other without returning
  u32 watched_at;  // the clock of the last boundary watched
  u32 skipped;     // clocks of rounds skipped
  Loop* loop;
};

// Requests outside RAM, out of line: they are rare, and every run inlines
// the RAM path.
[[gnu::noinline]] u8 read_outside(Ctx& x, u16 a, u32 clock) {
  x.touched = true;
  return x.bus->read ? x.bus->read(x.bus->ctx, a, clock) : 0xFF;
}
[[gnu::noinline]] void write_outside(Ctx& x, u16 a, u8 v, u32 clock) {
  if (x.bus->write) x.bus->write(x.bus->ctx, a, v, clock);
}
[[gnu::noinline]] void serve_io(Ctx& x, u32 clock) {
  const u64 p = x.pins;
  const z80_bus& b = *x.bus;
  x.touched = true;
  if (p & Z80_M1) {
    x.pins = z80_set_data(p, b.acknowledge ? b.acknowledge(b.ctx, clock) : 0xFF);
  } else if (p & Z80_RD) {
    x.pins = z80_set_data(p, b.io_read ? b.io_read(b.ctx, z80_addr(p), clock) : 0xFF);
  } else if ((p & Z80_WR) && b.io_write) {
    b.io_write(b.ctx, z80_addr(p), z80_data(p), clock);
  }
}

// The request of the clock just run (the clock-th of the call), as the pins
// show it.
[[gnu::always_inline]] inline void serve(Ctx& x, u32 clock) {
  const u64 p = x.pins;
  if (p & Z80_MREQ) {
    const u16 a = z80_addr(p);
    if (p & Z80_RD) {
      x.pins = z80_set_data(p, a < x.ram_end ? x.ram[a & x.ram_mask] : read_outside(x, a, clock));
    } else if (p & Z80_WR) {
      x.touched = true;
      if (a < x.ram_end)
        x.ram[a & x.ram_mask] = z80_data(p);
      else
        write_outside(x, a, z80_data(p), clock);
    }
  } else if (p & Z80_IORQ) {
    serve_io(x, clock);
  }
}

// The steps that put a request on the pins, by their names; a step that
// does not is followed by no serving at all in a run. (A step missing here
// would go unserved in runs only: the runner's tests compare runs with the
// clock on every opcode.)
constexpr bool makes_request(u8 k) {
  switch (k) {
    case ZS_FETCH1: case ZS_FETCH1P: case ZS_HALT1: case ZS_ACK1:
    case ZS_RD_PC: case ZS_RD_HL: case ZS_RD_BC: case ZS_RD_DE: case ZS_RD_WZ:
    case ZS_RD_WZ_INC: case ZS_RD_SP: case ZS_RD_SP1: case ZS_RD_SP_INC: case ZS_RD_IVEC:
    case ZS_RD_IVEC1:
    case ZS_WR_HL_DAT: case ZS_WR_WZ_DAT: case ZS_WR_DE_DAT: case ZS_WR_HL_R: case ZS_WR_WZ_R:
    case ZS_WR_BC_A: case ZS_WR_DE_A: case ZS_WR_NN_A: case ZS_WR_WZ_TL_INC: case ZS_WR_WZ_TH:
    case ZS_WR_PUSH_TH: case ZS_WR_PUSH_TL: case ZS_WR_PUSH_PCH: case ZS_WR_PUSH_PCL:
    case ZS_WR_SP1_H: case ZS_WR_SP_L:
    case ZS_IN_N: case ZS_OUT_N: case ZS_IN_BC: case ZS_OUT_BC_R: case ZS_IN_BLOCK:
    case ZS_OUT_BLOCK:
      return true;
    default:
      return false;
  }
}

// ---- the runs as straight code ------------------------------------------------------

using run_fn = void (*)(Ctx&);
template <int Page>
void run_decoded(Ctx& x);

// Steps S onwards of the run that starts at Start; adds the clocks taken to
// x.done at the end.
template <u16 Start, u16 S>
[[gnu::always_inline]] inline void run_steps(Ctx& x);

inline void watch(Ctx& x);

// At the end of an instruction, after the boundary is watched for loops:
// while no interrupt is taken and the next instruction fits the clocks
// left, its fetch follows here at once, so each instruction's end has a
// dispatch of its own (which the processor predicts far better than one
// shared by all). Every 64th instruction returns to the runner's loop,
// keeping the chain short where calls do not become jumps.
[[gnu::always_inline]] inline void next_instruction(Ctx& x) {
  if (x.c->step != Z80_STEP_FETCH) return;
  watch(x);
  if (x.ticks - x.done < kLongestFetchRun || (++x.chained & 63) == 0) return;
  run_steps<Z80_STEP_FETCH, Z80_STEP_FETCH>(x);
}

template <u16 Start, u16 S>
[[gnu::always_inline]] inline void run_steps(Ctx& x) {
  static_assert(S - Start < 64, "a run of the table does not end");
  constexpr u8 K = T.steps[S];
  constexpr u32 n = S - Start + 1;
  if constexpr (ends_run(K) || may_branch(K)) x.c->step = S + 1;
  x.pins = z80_do_step<K>(x.c, x.pins);
  if constexpr (makes_request(K)) serve(x, x.done + n);
  if constexpr (K == ZS_LD_A_R) x.touched = true;
  if constexpr (decoded_page(K) >= 0) {
    x.done += n;
    run_decoded<decoded_page(K)>(x);
  } else if constexpr (K == ZS_LAST) {
    x.done += n;
    next_instruction(x);
  } else if constexpr (ends_run(K)) {
    x.done += n;
  } else {
    if constexpr (may_branch(K)) {
      if (x.c->step != S + 1) {
        x.done += n;
        return;
      }
    }
    run_steps<Start, S + 1>(x);
  }
}

template <u16 S>
void run_from(Ctx& x) {
  run_steps<S, S>(x);
}

template <u16 S>
constexpr run_fn run_or_null() {
  if constexpr (kEntries.at[S])
    return &run_from<S>;
  else
    return nullptr;
}

template <size_t... I>
constexpr std::array<run_fn, sizeof...(I)> make_runs(std::index_sequence<I...>) {
  return {run_or_null<(u16)I>()...};
}
constexpr std::array<run_fn, T.used> kRuns = make_runs(std::make_index_sequence<T.used>{});

// The runs of each page's opcodes, so that a decode goes to its opcode's
// run straight from the opcode on the pins.
struct page_runs {
  run_fn run[Z80_PAGES][256];
};
constexpr page_runs find_page_runs() {
  page_runs r{};
  for (int p = 0; p < Z80_PAGES; p++)
    for (int op = 0; op < 256; op++) r.run[p][op] = kRuns[T.start[p][op]];
  return r;
}
constexpr page_runs kPageRuns = find_page_runs();

// The run of an opcode just decoded (the step that decoded it left it on
// the pins), within the clocks the decoder's run was given.
template <int Page>
void run_decoded(Ctx& x) {
  kPageRuns.run[Page][z80_data(x.pins)](x);
}

// ---- loops without effect ----------------------------------------------------------

// What the runner has seen of a loop: an instruction boundary it marked
// after a jump back, and whether the CPU came back to it in the same state
// having only read RAM (and not the refresh counter).
struct Loop {
  z80_t mark;
  u64 mark_pins;
  u32 mark_done;  // clocks run when marked
  u32 tries;      // returns to the marked PC in another state
  bool marked;
  bool pure;      // nothing but RAM reads since the mark, and no LD A,R
  bool found;     // the mark is a loop of `period` clocks, r_step refreshes a round
  u32 period;
  u8 r_step;
};

// The same state in every field but the refresh counter.
bool same_but_r(const z80_t& a, const z80_t& b) {
  static_assert(offsetof(z80_t, i) == 28 && offsetof(z80_t, r) == 29);
  return std::memcmp(&a, &b, offsetof(z80_t, i)) == 0 && a.i == b.i && a.im == b.im &&
         a.iff1 == b.iff1 && a.iff2 == b.iff2 && a.ei == b.ei && a.halted == b.halted &&
         a.q == b.q && a.qprev == b.qprev && a.step == b.step && a.tmp == b.tmp &&
         a.op == b.op && a.dat == b.dat && a.hlx == b.hlx;
}

u8 add_r(u8 r, u32 n) { return (u8)((r & 0x80) | ((r + n) & 0x7F)); }

// A place that keeps coming back in other states (a counted loop) is
// looked at again only on its 2nd, 4th, 8th ... return (and every 256th),
// so counting costs little and a loop that settles is still found.
inline bool worth_a_look(u32 tries) { return (tries & (tries - 1)) == 0 || (tries & 255) == 0; }

// At an instruction boundary (or an idle cycle of HALT) after a jump back
// or a repeat in place: back at the mark in the same state, the mark is a
// loop; else the place is marked anew.
[[gnu::noinline]] void jumped_back(Loop& l, const z80_t* c, u64 pins, u32 done) {
  if (l.marked && c->pc == l.mark.pc) {
    if (l.pure && pins == l.mark_pins && same_but_r(*c, l.mark)) {
      l.found = true;
      l.period = done - l.mark_done;
      l.r_step = (u8)((c->r - l.mark.r) & 0x7F);
      return;
    }
  } else {
    l.tries = 0;
  }
  std::memcpy(&l.mark, c, sizeof *c);
  l.mark_pins = pins;
  l.mark_done = done;
  l.marked = true;
  l.pure = true;
}

// DJNZ $, the counted wait, at the boundary after one of its rounds: every
// further round until B is 1 takes 13 clocks, reads the instruction from
// RAM and changes nothing but B and the refresh counter (WZ, Q and the pins
// are already what a round leaves), unless an interrupt ends it. Returns
// the clocks of the rounds skipped within `left`.
u32 counted_rounds(Ctx& x, u32 left) {
  z80_t* c = x.c;
  const u16 pc = c->pc;
  if ((u32)pc + 1 >= x.ram_end || x.ram[pc & x.ram_mask] != 0x10 ||
      x.ram[(pc + 1) & x.ram_mask] != 0xFE)
    return 0;
  // What the last round left: its opcode, WZ, the displacement's read on
  // the pins, Q clear; and no interrupt to take.
  if (c->op != 0x10 || c->wz != pc || z80_addr(x.pins) != (u16)(pc + 1) ||
      z80_data(x.pins) != 0xFE || c->q || c->qprev || c->ei || ((x.pins & Z80_INT) && c->iff1))
    return 0;
  const u8 b = c->reg[Z80_REG_B];
  u32 rounds = left / 13;
  if (rounds > (u32)b - 1 || b == 0) rounds = b == 0 ? 0 : (u32)b - 1;
  c->reg[Z80_REG_B] = (u8)(b - rounds);
  c->r = add_r(c->r, rounds);
  return rounds * 13;
}

// The runner's look at an instruction boundary (or an idle cycle of HALT):
// at a found loop's mark, the rounds that fit are skipped; after a jump
// back, DJNZ $'s rounds are counted out, or the place is marked or compared
// with its mark.
void watch_closely(Ctx& x);

inline void watch(Ctx& x) {
  const u16 pc = x.c->pc;
  if (pc > x.last_pc && !x.loop->found) {  // going forward: nothing to see
    x.last_pc = pc;
    x.watched_at = x.done;
    return;
  }
  watch_closely(x);
}

[[gnu::noinline]] void watch_closely(Ctx& x) {
  Loop& l = *x.loop;
  z80_t* c = x.c;
  const u16 pc = c->pc;
  if (l.found) {
    if ((x.done - l.mark_done) % l.period == 0) {
      const u32 rounds = (x.ticks - x.done) / l.period;
      c->r = add_r(c->r, rounds * l.r_step);
      x.done += rounds * l.period;
      x.skipped += rounds * l.period;
      l.mark_done = x.done;
    }
  } else if (pc <= x.last_pc) {
    if (pc == x.last_pc && c->step == Z80_STEP_FETCH) {
      const u32 n = counted_rounds(x, x.ticks - x.done);
      x.done += n;
      x.skipped += n;
    }
    if (!l.marked || pc != l.mark.pc || worth_a_look(++l.tries)) {
      if (x.touched) l.pure = false;
      x.touched = false;
      jumped_back(l, c, x.pins, x.done);
    }
  }
  x.last_pc = pc;
  x.watched_at = x.done;
}

}  // namespace

u64 z80_run(z80_t* c, u64 pins, u32 ticks, const z80_bus& bus, u32* skipped) {
  Loop loop{};
  Ctx x{c,     pins,   bus.ram, bus.ram_end, bus.ram_mask, false, 0,
        &bus,  ticks,  0xFFFF,  0,           0xFFFFFFFF,   0,     &loop};
  while (x.done < ticks) {
    const u32 left = ticks - x.done;
    const u16 s = c->step;
    if (s == Z80_STEP_FETCH && left >= kLongestFetchRun) {
      run_from<Z80_STEP_FETCH>(x);
    } else {
      u32 need = kLengths.clocks[s];
      if (s == Z80_STEP_FETCH && c->pc < x.ram_end)
        need = kFetchLengths.clocks[x.ram[c->pc & x.ram_mask]];
      if (need == 0 || need > left) {
        c->step = (u16)(s + 1);
        x.pins = z80_exec(c, x.pins, T.steps[s]);
        serve(x, x.done + 1);
        if (T.steps[s] == ZS_LD_A_R) x.touched = true;
        x.done++;
        continue;
      }
      kRuns[s](x);
    }
    const u16 at = c->step;
    if ((at == Z80_STEP_FETCH || at == Z80_STEP_HALT) && x.watched_at != x.done) watch(x);
  }
  if (skipped) *skipped = x.skipped;
  return x.pins;
}
