// The recording doubles' bodies, built once rather than in every test
// that records calls.
#include "tests/kit/recording_doubles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <utility>

namespace kit {

std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << c.name << "(" << c.regs << ")@" << c.frame;
}

std::string format_regs(const std::string& list) {
  std::istringstream in(list);
  std::string r, out;
  while (in >> r) {
    if (r.size() < 2) continue;
    const int n = r[1] - '0';
    if (n < 0 || n > 7) continue;
    char buf[32];
    if (r[0] == 'a') {
      std::snprintf(buf, sizeof buf, "a%d=%06X", n, m68k.A[n] & 0xFFFFFF);
    } else {
      const char size = r.size() > 3 ? r[3] : 'l';
      const u32 v = m68k.D[n];
      if (size == 'b')
        std::snprintf(buf, sizeof buf, "d%d=%02X", n, v & 0xFF);
      else if (size == 'w')
        std::snprintf(buf, sizeof buf, "d%d=%04X", n, v & 0xFFFF);
      else
        std::snprintf(buf, sizeof buf, "d%d=%08X", n, v);
    }
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

Recorder::Recorder() { active() = this; }

Recorder::~Recorder() {
  if (active() == this) active() = nullptr;
  // Only the doubles still ours: a test may have cleared or replaced them.
  for (size_t i = 0; i < registered_.size(); i++)
    if (m68k_double_for(registered_[i]) == trampolines()[i]) m68k_set_double(registered_[i], nullptr);
}

Recorder& Recorder::on(u32 addr, const std::string& name, const std::string& regs, Effect effect,
                       int frames) {
  for (Entry& e : entries_)
    if (e.addr == addr) {
      e = Entry{addr, name, regs, std::move(effect), frames};
      return *this;
    }
  const size_t i = entries_.size();
  if (i >= kMaxDoubles) {
    ADD_FAILURE() << "too many recording doubles";
    return *this;
  }
  entries_.push_back(Entry{addr, name, regs, std::move(effect), frames});
  m68k_set_double(addr, trampolines()[i]);
  if (m68k_double_for(addr) != trampolines()[i])
    ADD_FAILURE() << "the machine holds no further doubles: " << name << " not registered";
  registered_.push_back(addr);
  return *this;
}

void Recorder::wait_frame() {
  frames_++;
  orbt_wait_vblank();
}

std::vector<std::string> Recorder::names() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) out.push_back(c.name);
  return out;
}

std::vector<std::string> Recorder::names_of(const std::vector<std::string>& wanted) const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    for (const std::string& w : wanted)
      if (c.name == w) out.push_back(c.name);
  return out;
}

std::vector<Call> Recorder::of(const std::string& name) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

std::vector<std::string> Recorder::regs_of(const std::string& name) const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    if (c.name == name) out.push_back(c.regs);
  return out;
}

Recorder*& Recorder::active() {
  static Recorder* r = nullptr;
  return r;
}

u32 Recorder::invoke(size_t i) {
  Recorder* r = active();
  if (!r || i >= r->entries_.size()) {
    ADD_FAILURE() << "recording double called without its recorder";
    return RTS();
  }
  Entry& e = r->entries_[i];
  r->calls_.push_back(Call{e.name, format_regs(e.regs), r->frames_});
  if (e.effect) e.effect();
  for (int f = 0; f < e.frames; f++) r->wait_frame();
  return RTS();
}

template <size_t... I>
std::array<m68k_func*, sizeof...(I)> Recorder::make(std::index_sequence<I...>) {
  return {+[]() -> u32 { return invoke(I); }...};
}

const std::array<m68k_func*, Recorder::kMaxDoubles>& Recorder::trampolines() {
  static const auto t = make(std::make_index_sequence<kMaxDoubles>{});
  return t;
}

}  // namespace kit
