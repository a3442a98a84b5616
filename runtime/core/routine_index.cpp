// The routine index: a perfect hash over the table's addresses. An address
// picks a bucket by one hash; the bucket's displacement, chosen when the
// index is built so that no two addresses share a slot, turns a second
// hash into the one slot the address can be in. A lookup reads the
// displacement and that slot and compares, hit or miss, with no search.
#include "runtime/core/routine_index.h"

#include <algorithm>
#include <vector>

#include "runtime/core/m68k.h"

namespace {

constexpr u32 kEmpty = RoutineIndex::kEmpty;

// One free slot and two buckets stand in for an empty table.
const RoutineIndex::Slot kNoSlot[1] = {{kEmpty, nullptr}};
const u32 kNoDisp[2] = {0, 0};

}  // namespace

RoutineIndex routine_index = {kNoSlot, kNoDisp, 0, 31, 0};

namespace {

std::vector<RoutineIndex::Slot> slots;  // a power of two, at least twice the routines
std::vector<u32> disp;                  // a quarter as many as slots

void use_empty() {
  routine_index = RoutineIndex{kNoSlot, kNoDisp, 0, 31, 0};
}

// Places every address, largest buckets first, each bucket at the first
// displacement that finds all its slots free. False when a bucket fits
// nowhere (two of its addresses share their slot bits): another seed then.
bool place(const RoutineIndex& ix, const std::vector<RoutineIndex::Slot>& entries) {
  std::vector<std::vector<u32>> buckets(disp.size());
  for (u32 i = 0; i < entries.size(); i++) buckets[ix.bucket(entries[i].address)].push_back(i);
  std::vector<u32> order(disp.size());
  for (u32 b = 0; b < order.size(); b++) order[b] = b;
  std::stable_sort(order.begin(), order.end(),
                   [&](u32 a, u32 b) { return buckets[a].size() > buckets[b].size(); });
  std::fill(slots.begin(), slots.end(), RoutineIndex::Slot{kEmpty, nullptr});
  std::vector<u32> want;
  for (u32 b : order) {
    const std::vector<u32>& keys = buckets[b];
    if (keys.empty()) break;
    for (u32 d = 0;; d++) {
      if (d > ix.slot_mask) return false;
      want.clear();
      bool fits = true;
      for (u32 k : keys) {
        const u32 s = (ix.mix(entries[k].address) ^ d) & ix.slot_mask;
        if (slots[s].address != kEmpty || std::find(want.begin(), want.end(), s) != want.end()) {
          fits = false;
          break;
        }
        want.push_back(s);
      }
      if (!fits) continue;
      disp[b] = d;
      for (size_t k = 0; k < keys.size(); k++) slots[want[k]] = entries[keys[k]];
      break;
    }
  }
  return true;
}

}  // namespace

void routine_index_build(const M68kRoutine* table, u32 count) {
  // One entry per address; should the table hold two, the last is the one
  // found, as by a search of the sorted table. The placement below never
  // ends with one address twice, so a table that is not sorted (a caller's
  // fault) is sorted here rather than left to hang the build.
  std::vector<RoutineIndex::Slot> all;
  all.reserve(count);
  for (u32 i = 0; i < count; i++) all.push_back({table[i].address & M68K_ADDR_MASK, table[i].routine});
  std::stable_sort(all.begin(), all.end(),
                   [](const RoutineIndex::Slot& a, const RoutineIndex::Slot& b) {
                     return a.address < b.address;
                   });
  std::vector<RoutineIndex::Slot> entries;
  for (const RoutineIndex::Slot& e : all) {
    if (!entries.empty() && entries.back().address == e.address)
      entries.back().routine = e.routine;
    else
      entries.push_back(e);
  }
  if (entries.empty()) {
    slots.clear();
    disp.clear();
    use_empty();
    return;
  }
  int bits = 3;  // two buckets at least
  while ((1u << bits) < 2 * entries.size()) bits++;
  slots.assign(1u << bits, RoutineIndex::Slot{kEmpty, nullptr});
  disp.assign(1u << (bits - 2), 0);
  RoutineIndex ix{nullptr, nullptr, (1u << bits) - 1, 32 - (bits - 2), 0};
  while (!place(ix, entries)) ix.seed += 0x9E3779B9u;
  ix.slots = slots.data();
  ix.disp = disp.data();
  routine_index = ix;
}
