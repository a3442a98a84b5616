// Every opcode against single-instruction cases of the real chip: registers
// (WZ and Q included, all bits of F), memory, clock count and port traffic,
// clock by clock and through the runner.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/runtime/chips/z80_machine.h"

namespace {

// Register columns of the file, in order.
enum {
  PC, SP, A, B, C, D, E, F, H, L, I, R, EI, WZ, IX, IY, AF2, BC2, DE2, HL2, IM, P, Q, IFF1, IFF2,
  NREGS
};
const char* const REG_NAMES[NREGS] = {"pc", "sp", "a", "b", "c", "d", "e", "f", "h",
                                      "l", "i", "r", "ei", "wz", "ix", "iy", "af_", "bc_",
                                      "de_", "hl_", "im", "p", "q", "iff1", "iff2"};

struct vector_case {
  std::string name;
  unsigned before[NREGS], after[NREGS];
  std::vector<std::pair<unsigned, unsigned>> ram_before, ram_after;
  int clocks;
  std::vector<z80_port_access> ports;
};

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, sep)) out.push_back(cur);
  if (!s.empty() && s.back() == sep) out.push_back("");
  return out;
}

bool parse_regs(const std::string& s, unsigned* regs) {
  std::istringstream in(s);
  for (int k = 0; k < NREGS; k++)
    if (!(in >> std::hex >> regs[k])) return false;
  return true;
}

std::vector<std::pair<unsigned, unsigned>> parse_ram(const std::string& s) {
  std::vector<std::pair<unsigned, unsigned>> out;
  std::istringstream in(s);
  std::string item;
  while (in >> item) {
    unsigned a = 0, v = 0;
    std::sscanf(item.c_str(), "%x:%x", &a, &v);
    out.push_back({a, v});
  }
  return out;
}

bool parse_case(const std::string& line, vector_case& vc) {
  auto cols = split(line, '\t');
  if (cols.size() < 6) return false;
  vc.name = cols[0];
  if (!parse_regs(cols[1], vc.before) || !parse_regs(cols[3], vc.after)) return false;
  vc.ram_before = parse_ram(cols[2]);
  vc.ram_after = parse_ram(cols[4]);
  vc.clocks = std::stoi(cols[5]);
  vc.ports.clear();
  if (cols.size() > 6) {
    std::istringstream in(cols[6]);
    std::string item;
    while (in >> item) {
      unsigned port = 0, v = 0;
      char dir = 0;
      std::sscanf(item.c_str(), "%x:%x:%c", &port, &v, &dir);
      vc.ports.push_back({(u16)port, (u8)v, dir == 'w'});
    }
  }
  return true;
}

void set_regs(z80_t* c, const unsigned* v) {
  c->pc = (u16)v[PC];
  z80_set_pair(c, Z80_SP, (u16)v[SP]);
  c->reg[Z80_REG_A] = (u8)v[A];
  c->reg[Z80_REG_B] = (u8)v[B];
  c->reg[Z80_REG_C] = (u8)v[C];
  c->reg[Z80_REG_D] = (u8)v[D];
  c->reg[Z80_REG_E] = (u8)v[E];
  c->reg[Z80_REG_F] = (u8)v[F];
  c->reg[Z80_REG_H] = (u8)v[H];
  c->reg[Z80_REG_L] = (u8)v[L];
  c->i = (u8)v[I];
  c->r = (u8)v[R];
  c->ei = (u8)v[EI];
  c->wz = (u16)v[WZ];
  z80_set_pair(c, Z80_IX, (u16)v[IX]);
  z80_set_pair(c, Z80_IY, (u16)v[IY]);
  c->af2 = (u16)v[AF2];
  c->bc2 = (u16)v[BC2];
  c->de2 = (u16)v[DE2];
  c->hl2 = (u16)v[HL2];
  c->im = (u8)v[IM];
  c->q = (u8)v[Q];
  c->iff1 = (u8)v[IFF1];
  c->iff2 = (u8)v[IFF2];
}

void get_regs(const z80_t* c, unsigned* v) {
  v[PC] = c->pc;
  v[SP] = z80_pair(c, Z80_SP);
  v[A] = c->reg[Z80_REG_A];
  v[B] = c->reg[Z80_REG_B];
  v[C] = c->reg[Z80_REG_C];
  v[D] = c->reg[Z80_REG_D];
  v[E] = c->reg[Z80_REG_E];
  v[F] = c->reg[Z80_REG_F];
  v[H] = c->reg[Z80_REG_H];
  v[L] = c->reg[Z80_REG_L];
  v[I] = c->i;
  v[R] = c->r;
  v[EI] = c->ei;
  v[WZ] = c->wz;
  v[IX] = z80_pair(c, Z80_IX);
  v[IY] = z80_pair(c, Z80_IY);
  v[AF2] = c->af2;
  v[BC2] = c->bc2;
  v[DE2] = c->de2;
  v[HL2] = c->hl2;
  v[IM] = c->im;
  v[P] = 0;
  v[Q] = c->q;
  v[IFF1] = c->iff1;
  v[IFF2] = c->iff2;
}

// Runs one case clock by clock, or with runner = true through z80_run for
// exactly the case's clocks; returns what differs, empty when it passes.
std::string run_case(const vector_case& vc, bool runner) {
  auto m = std::make_unique<z80_machine>();
  set_regs(&m->cpu, vc.before);
  for (auto [a, v] : vc.ram_before) m->mem[a] = (u8)v;
  for (const auto& p : vc.ports)
    if (!p.write) m->port_in.push_back(p.value);

  int clocks = vc.clocks;
  if (runner) {
    m->run((u32)vc.clocks);
    if (!z80_between_instructions(&m->cpu)) clocks = -1;
  } else {
    clocks = m->step();
  }

  std::ostringstream diff;
  unsigned got[NREGS];
  get_regs(&m->cpu, got);
  for (int k = 0; k < NREGS; k++) {
    if (k == P) continue;  // the P latch is not modelled
    if (got[k] != vc.after[k])
      diff << " " << REG_NAMES[k] << "=" << std::hex << got[k] << " want " << vc.after[k];
  }
  for (auto [a, v] : vc.ram_after)
    if (m->mem[a] != v)
      diff << " ram[" << std::hex << a << "]=" << (unsigned)m->mem[a] << " want " << v;
  if (clocks != vc.clocks) diff << " clocks=" << std::dec << clocks << " want " << vc.clocks;
  if (m->io != vc.ports) diff << " port traffic differs (" << m->io.size() << " accesses)";
  return diff.str();
}

TEST(Z80Vectors, EveryOpcodeMatchesTheRealChip) {
  std::ifstream in(ORBT_TEST_DATA "/z80-steps.tsv");
  ASSERT_TRUE(in) << "missing test data";
  std::string line;
  int cases = 0, failures = 0;
  vector_case vc;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    ASSERT_TRUE(parse_case(line, vc)) << "bad line: " << line;
    cases++;
    for (bool runner : {false, true}) {
      const std::string diff = run_case(vc, runner);
      if (!diff.empty() && ++failures <= 40)
        ADD_FAILURE() << vc.name << (runner ? " (run)" : "") << ":" << diff;
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(cases, 9000);
}

}  // namespace
