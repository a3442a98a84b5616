// Whole visits to a fake inn from the shop routine on: the greeting, the
// price, then the yes or no of the rest with its endings (paid and slept,
// too little money, declined), and the night scene at the inn whose flags
// select it.
#include "tests/game/field/town/shop_fixture.h"

namespace {

using shk::Lines;
using shk::st;

constexpr u32 kNightScene = 0x06D4A6, kPalFadeIn = 0x0421D4, kLoadSprites = 0x044954,
              kBuildSprites = 0x0447FE;
constexpr u8 kInnPrice = 40;  // per member; a party of two pays 80

class InnRestTest : public shk::ShopTest {
 protected:
  // The sound request of each frame, 0 for none.
  static inline std::vector<u8> sounds;

  // The two members every visit starts from: one hurt, one fallen.
  static void hurt_party() { mf::party({{0, 0, 1, 3, 20, 1, 4}, {2, 0x04, 1, 0, 30, 0, 5}}); }

  // A case of its own: the log, the sounds and the party fresh.
  void next_case() {
    st.log.clear();
    sounds.clear();
    hurt_party();
  }

  void SetUp() override {
    shk::ShopTest::SetUp();
    sounds.clear();
    for (auto [text, b] : {std::pair{Inn_SleepText, 0x30}, {Inn_SleepTextAlt, 0x31},
                           {Inn_MorningText, 0x40}, {Inn_MorningTextAlt, 0x41},
                           {Inn_DeclineText, 0x50}, {Inn_DeclineTextAlt, 0x51},
                           {Inn_NoMoneyText, 0x60}})
      cart.b(text, {0x53, (u8)b, 0xFF});
    hurt_party();
    inn(6, 0, kInnPrice);
    inn(5, 1, kInnPrice);
    wr8(Field_MusicID, 0x8C);
    wr8(Sound_Queue, 0);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u32 i = 0; i < 64; i++) {
      wr16(Palette_Target + 2 * i, (u16)(0x0200 + i));
      wr16(Palette_Buf + 2 * i, 0);
    }
    // Each frame notes and takes the sound request.
    m68k_set_double(mf::kPlaneAFrame, [] {
      sounds.push_back(rd8(Sound_Queue));
      wr8(Sound_Queue, 0);
      return pad_frame("plane A frame");
    });
    m68k_set_double(mf::kFrame, [] {
      sounds.push_back(rd8(Sound_Queue));
      wr8(Sound_Queue, 0);
      return pad_frame("frame");
    });
    m68k_set_double(kPalFadeIn, [] { return mf::note("fade in"); });
    m68k_set_double(kLoadSprites, [] { return mf::note("load sprites"); });
    m68k_set_double(kBuildSprites, [] { return mf::note("build sprites"); });
    // The night scene leaves its own palette and scratch in the words the
    // inn keeps, and sets its flag.
    m68k_set_double(kNightScene, [] {
      EXPECT_EQ(rd8(Window_Count), 3) << "the inn's windows open";
      for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, 0x0EEE);
      wr16(ShopMenu_InnPrice, 0x1111);
      wr16(Field_ShopNumber, 0x2222);
      wr16(ShopMenu_Variant, 0x3333);
      wr8(EventFlags + 0x46 / 8, rd8(EventFlags + 0x46 / 8) | (0x80 >> (0x46 % 8)));
      return mf::note("night scene");
    });
  }

  // A visit to inn n: A past the greeting, then `answer` on the yes or no
  // (after moving down to "no" when `no`), then A on the last message.
  void visit_inn(u8 n, u8 answer, bool no = false) {
    counter(kShopKind_Inn, n);
    std::vector<shk::Pad> script = imk::presses({imk::kA});
    if (no) script.push_back({0, imk::kDown}), script.insert(script.end(), 2, shk::Pad{});
    script.push_back({0, answer});
    script.insert(script.end(), 100, shk::Pad{});
    script.push_back({0, imk::kA});
    visit(script);
  }

  static int hp(u8 id) { return rd16(CharStats + CharStats_Size * id + 0x0E); }
  static int frames_with(u8 sound) {
    int n = 0;
    for (u8 s : sounds) n += s == sound;
    return n;
  }
};

// Paying: the party sleeps, recovers and pays; the money window shows the
// new sum before the morning; the field's song comes back.
TEST_F(InnRestTest, PayAndSleep) {
  struct Case {
    const char* name;
    u8 inn;
    u32 money, after;
    const char* sleep_text;
    const char* morning_text;
    const char* digits;
  };
  const Case cases[] = {
      {"plenty, variant 1", 5, 1234, 1154, "say 5331", "say 5341", "00000011111514"},
      {"exactly the price: nothing left", 5, 80, 0, "say 5331", "say 5341", "00000000000010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    wr32(Party_Money, c.money);
    visit_inn(c.inn, imk::kA);
    EXPECT_EQ(rd32(Party_Money), c.after);
    EXPECT_EQ(hp(0), 20);
    EXPECT_EQ(hp(2), 30) << "a fallen member too";
    EXPECT_EQ(shk::only({"say 53"}), (Lines{c.sleep_text, c.morning_text}));
    const Lines money = shk::only({"text FFE223"});
    ASSERT_EQ(money.size(), 2u) << "the greeting's money and the new sum";
    EXPECT_EQ(money[1], std::string("text FFE223 @25,3 C000 p0 d1 ") + c.digits);
    EXPECT_EQ(shk::only({"draw"}), (Lines{"draw 2 m1"}));
    EXPECT_EQ(shk::only({"night scene"}), Lines{});
    EXPECT_EQ(frames_with(0xF3), 1);
    EXPECT_EQ(frames_with(0xFB), 1);
    EXPECT_EQ(frames_with(0x8C), 1);
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), 0x0200 + i) << i;
  }
}

// Inn 6 plays the night scene while event flags 0x42 and 0x46 are clear,
// with the inn's palette and words kept around it; otherwise no scene.
TEST_F(InnRestTest, NightSceneAtItsInnOnly) {
  struct Case {
    const char* name;
    u8 inn;
    int flag;  // set beforehand, -1 none
    bool scene;
  };
  const Case cases[] = {
      {"inn 6, flags clear", 6, -1, true},
      {"inn 6 after flag 0x42", 6, 0x42, false},
      {"inn 6 after the scene", 6, 0x46, false},
      {"another inn", 5, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    if (c.flag >= 0) wr8(EventFlags + c.flag / 8, (u8)(0x80 >> (c.flag % 8)));
    for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, (u16)(0x0200 + i));
    wr32(Party_Money, 1000);
    visit_inn(c.inn, imk::kC);
    EXPECT_EQ(shk::only({"night scene"}).size(), c.scene ? 1u : 0u);
    EXPECT_EQ(rd32(Party_Money), 920u) << "the kept price paid";
    EXPECT_EQ(rd16(Field_ShopNumber), (u16)c.inn);
    for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), 0x0200 + i) << i;
    const Lines morning = shk::only({"say 534"});
    ASSERT_EQ(morning.size(), 1u);
    EXPECT_EQ(morning[0], c.inn == 6 ? "say 5340" : "say 5341") << "the kept variant";
  }
}

// Too little money, B on "yes", and A on "no": nothing is paid or healed;
// only a confirm plays the menu sound.
TEST_F(InnRestTest, NoRestWithoutPaying) {
  struct Case {
    const char* name;
    u32 money;
    u8 answer;
    bool to_no;
    const char* said;
    int menu_sounds;
  };
  const Case cases[] = {
      {"one short", 79, imk::kA, false, "say 5360", 1},
      {"B on yes", 5000, imk::kB, false, "say 5351", 0},
      {"A on no", 5000, imk::kA, true, "say 5351", 1},
      {"C on no", 5000, imk::kC, true, "say 5351", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    wr32(Party_Money, c.money);
    visit_inn(5, c.answer, c.to_no);
    EXPECT_EQ(rd32(Party_Money), c.money);
    EXPECT_EQ(hp(0), 3);
    EXPECT_EQ(shk::only({"say 53"}), (Lines{c.said}));
    EXPECT_EQ(frames_with(0xF3), c.menu_sounds);
    EXPECT_EQ(frames_with(0xFB), 0);
    EXPECT_EQ(shk::only({"fade", "draw"}), Lines{});
    EXPECT_EQ(rd8(Window_Choice2), 0);
    EXPECT_EQ(rd8(Window_Count), 0);
  }
}

}  // namespace
