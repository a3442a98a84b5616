// Descriptions of techniques, skills and items for the modern battle
// lists: one short sentence per id, shown under the list for the entry
// under the cursor. The game has no such texts; these are the port's own.
#include "runtime/enhance/battledesc.h"

namespace {
// By id; entry 0 has no text.
const char* const kTech[41] = {
    nullptr,
    "Fire damage to one enemy.",
    "Strong fire damage to one enemy.",
    "Very strong fire damage to one enemy.",
    "Ice damage to one enemy.",
    "Strong ice damage to one enemy.",
    "Very strong ice damage to one enemy.",
    "Light-element damage to one enemy.",
    "Strong light-element damage to one enemy.",
    "Very strong light-element damage to one enemy.",
    "Wind damage to all enemies (physical).",
    "Strong wind damage to all enemies (physical).",
    "Very strong wind damage to all enemies (physical).",
    "Gravity damage to all enemies.",
    "Strong gravity damage to all enemies.",
    "Very strong gravity damage to all enemies.",
    "Massive light-element damage to all enemies.",
    "May instantly destroy all enemies; works best on machines.",
    "May instantly defeat one enemy (bio).",
    "May instantly defeat all enemies (bio).",
    "May lower all enemies' attack power (bio).",
    "May lower all enemies' agility (bio).",
    "May seal all enemies' techniques (psychic).",
    "May put all enemies to sleep (psychic).",
    "Restores some HP to one ally (not androids).",
    "Restores a good amount of HP to one ally (not androids).",
    "Restores a large amount of HP to one ally (not androids).",
    "Restores some HP to all allies (not androids).",
    "Restores a good amount of HP to all allies (not androids).",
    "Restores a large amount of HP to all allies (not androids).",
    "Raises one ally's attack power (not androids).",
    "Raises the whole party's agility.",
    "Raises the whole party's defense.",
    "Makes the whole party resistant to psychic effects.",
    "Cures one ally of poison.",
    "Cures one ally of paralysis.",
    "Revives one fallen ally at 1/4 max HP (not androids).",
    "Fully restores one ally, reviving if fallen (not androids).",
    "Wakes up all sleeping allies.",
    "Outside battle: warps the party to a visited town.",
    "Outside battle: warps the party out of the dungeon.",
};

// By id; entry 0 has no text.
const char* const kSkill[55] = {
    nullptr,
    "Powerful weapon strike on one enemy; needs sword or dagger.",
    "Light-element strike on one enemy; needs sword or dagger.",
    "Powerful weapon strike on one enemy; needs a claw.",
    "Fire damage to one enemy.",
    "Very strong energy damage to one enemy.",
    "Focuses a slasher throw on one enemy for extra damage.",
    "Very strong energy damage to one enemy.",
    "Weapon attack on all enemies; needs sword or dagger.",
    "Weapon attack on all enemies; needs a claw.",
    "Strong wind damage to all enemies (physical).",
    "Very strong lightning damage to all enemies.",
    "Very strong holy damage to all enemies.",
    "Massive energy damage to all enemies.",
    "Very strong physical damage to all enemies.",
    "Massive energy damage to all enemies.",
    "Weapon attack on all enemies; needs an axe.",
    "Very strong physical damage to all enemies.",
    "Very strong holy damage to all enemies.",
    "Very strong physical damage to all enemies.",
    "May instantly destroy one enemy.",
    "May instantly defeat one enemy (bio); needs a dagger.",
    "May instantly defeat one enemy (bio).",
    "May instantly destroy one enemy (mechanical).",
    "May instantly defeat one enemy (bio); needs a slasher.",
    "May instantly exorcise one enemy.",
    "May instantly defeat one enemy (bio).",
    "May instantly destroy all enemies.",
    "May lower all enemies' agility (psychic).",
    "May lower all enemies' attack power (psychic).",
    "May lower all enemies' agility (psychic).",
    "May put one enemy to sleep (psychic); needs sword or dagger.",
    "May put all enemies to sleep (mechanical).",
    "May put all enemies to sleep (psychic); needs a slasher.",
    "May instantly destroy one enemy; needs an axe.",
    "May put one enemy to sleep (psychic).",
    "May put all enemies to sleep (psychic).",
    "May put all enemies to sleep (psychic).",
    "Raises the whole party's defense against techniques.",
    "Raises the user's attack power.",
    "Raises the whole party's defense.",
    "Raises the whole party's defense.",
    "Restores a large amount of the user's HP.",
    "Restores a good amount of HP to one ally, androids too.",
    "Restores a good amount of HP to all allies, androids too.",
    "Revives, cures and heals all allies (not androids).",
    "Restores TP to all allies.",
    "Slightly raises all allies' dexterity (not androids).",
    "May instantly defeat one enemy (bio); needs a claw.",
    "Fire damage to one enemy.",
    "Strong wind damage to all enemies (physical).",
    "Very strong lightning damage to all enemies.",
    "May instantly destroy one enemy (mechanical).",
    "Raises the whole party's defense against techniques.",
    "Restores a large amount of the user's HP.",
};

// Only the ids listed hold a text.
struct item_text {
  int id;
  const char* text;
};
const item_text kItems[] = {
    {16, "Restores about 32 HP to one ally (not androids)."},
    {57, "Cancels all enemies' stat changes and protective effects."},
    {78, "Fire damage to one enemy."},
    {79, "Lightning damage to one enemy."},
    {80, "Wind damage to one enemy (physical)."},
    {81, "May put all enemies to sleep (psychic)."},
    {94, "Restores about 64 HP to all allies (not androids)."},
    {98, "Holy damage to all enemies."},
    {100, "Raises the user's agility (not androids)."},
    {101, "May put all enemies to sleep (psychic)."},
    {102, "Raises the user's attack power (not androids)."},
    {113, "Fire damage to one enemy."},
    {125, "Restores about 48 HP to one ally (not androids)."},
    {126, "Restores about 96 HP to one ally (not androids)."},
    {127, "Restores about 320 HP to one ally (not androids)."},
    {128, "Cures one ally of poison."},
    {129, "Cures one ally of paralysis."},
    {130, "Revives one fallen ally at 1/4 max HP (not androids)."},
    {131, "Restores about 128 HP to all allies (not androids)."},
    {132, "Outside battle: warps the party to a visited town."},
    {133, "Outside battle: warps the party out of the dungeon."},
    {134, "Revives one fallen ally at full HP (not androids)."},
    {136, "Raises the user's defense."},
    {139, "Blasts one enemy with fire damage."},
    {142, "Holy damage to all enemies."},
    {144, "Fully restores one android ally, even if broken down."},
    {145, "Restores about 11 HP to one ally (not androids)."},
    {147, "Restores just 1-2 HP to one ally (not androids)."},
};

}  // namespace

const char* battledesc_tech(int id) { return id >= 1 && id <= 40 ? kTech[id] : nullptr; }

const char* battledesc_skill(int id) { return id >= 1 && id <= 54 ? kSkill[id] : nullptr; }

const char* battledesc_item(int id) {
  if (id < 1 || id > 255) return nullptr;
  for (const item_text& t : kItems)
    if (t.id == id) return t.text;
  return nullptr;
}
