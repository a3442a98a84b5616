// Descriptions under the battle lists: which ids have one, the edges of
// each table, and that every text is one line ending with a full stop.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/enhance/battledesc.h"

namespace {

using desc_fn = const char* (*)(int);

bool one_sentence(const char* s) {
  const size_t n = std::strlen(s);
  return n > 1 && s[n - 1] == '.' && !std::strchr(s, '\n');
}

TEST(BattleDescriptions, EdgesOfTheTables) {
  struct Case {
    desc_fn fn;
    int id;
    const char* text;  // null: none
  };
  const Case cases[] = {
      {battledesc_tech, 0, nullptr},
      {battledesc_tech, 1, "Fire damage to one enemy."},
      {battledesc_tech, 40, "Outside battle: warps the party out of the dungeon."},
      {battledesc_tech, 41, nullptr},
      {battledesc_tech, -1, nullptr},
      {battledesc_tech, 0x81, nullptr},  // the flag bit must be removed first
      {battledesc_skill, 0, nullptr},
      {battledesc_skill, 1, "Powerful weapon strike on one enemy; needs sword or dagger."},
      {battledesc_skill, 54, "Restores a large amount of the user's HP."},
      {battledesc_skill, 55, nullptr},
      {battledesc_item, 0, nullptr},
      {battledesc_item, 15, nullptr},
      {battledesc_item, 16, "Restores about 32 HP to one ally (not androids)."},
      {battledesc_item, 147, "Restores just 1-2 HP to one ally (not androids)."},
      {battledesc_item, 255, nullptr},
      {battledesc_item, 256, nullptr},
      {battledesc_item, 16 + 256, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const char* got = c.fn(c.id);
    if (c.text)
      EXPECT_STREQ(got, c.text);
    else
      EXPECT_EQ(got, nullptr);
  }
}

TEST(BattleDescriptions, EveryTechniqueAndSkillHasOneSentenceAndSomeItemsDo) {
  struct Table {
    desc_fn fn;
    int last;
    int described;
  };
  const Table tables[] = {{battledesc_tech, 40, 40}, {battledesc_skill, 54, 54},
                          {battledesc_item, 255, 28}};
  for (const Table& t : tables) {
    int described = 0;
    for (int id = 1; id <= t.last; id++) {
      const char* s = t.fn(id);
      if (!s) continue;
      described++;
      EXPECT_TRUE(one_sentence(s)) << id << ": " << s;
    }
    EXPECT_EQ(described, t.described);
  }
}

}  // namespace
