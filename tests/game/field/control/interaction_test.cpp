// Talking and examining as one call of FieldRoutine_Interaction: which
// target wins, what each outcome leaves for the next field routine, and the
// conversation's windows, frames and closing in order.
#include "tests/game/field/control/interaction_fixture.h"

namespace {

using namespace ia;
using Calls = std::vector<u32>;

// The leader facing down talks to slot 12 one step below.
constexpr u16 kInFrontX = kLeaderX, kInFrontY = kLeaderY + 16;

TEST_F(InteractionTest, AnAreaInFrontWinsOverAnObjectThere) {
  areas({area_in_front(kEvent, 1)});
  object(12, kInFrontX, kInFrontY, 0);
  bank({{'h', 'i'}});
  interact();
  EXPECT_EQ(rd16(Event_Request), 0x0022);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x000C);
  EXPECT_EQ(st.calls, (Calls{kPlaneAFrame})) << "no window, no turn";
  EXPECT_EQ(rd16(slot(12) + FieldObj_AnimOffset), kFacingLeft);
}

TEST_F(InteractionTest, AChunkInFrontWinsOverAnObjectAndPassesItsWholeLong) {
  areas({});
  chunks({{5, 0x00AABB01}, {7, kScript}});
  chunk_in_front(7);
  cart.text(kScript, "a sign\xFF");
  object(12, kInFrontX, kInFrontY, 0);
  bank({{'h', 'i'}});
  interact();
  EXPECT_EQ(st.printed, (std::vector<std::string>{"a sign"}));
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0000);
  EXPECT_EQ(rd16(slot(12) + FieldObj_AnimOffset), kFacingLeft) << "the object was not talked to";
  EXPECT_EQ(st.calls.back(), kPlaneAFrame);
}

TEST_F(InteractionTest, ACounterAtAListedPlaceStartsTheShopAtOnce) {
  areas({});
  chunks({});
  wr8(Field_AroundTypes + 2 + 4, kTileType_Counter);  // the cell below, facing down
  // Across the counter: the leader's place moved 32 pixels down, one more
  // step of 16 from there.
  wr32(kLeader + FieldObj_PosX, 0x01001234);
  wr32(kLeader + FieldObj_PosY, 0x0100ABCD);
  object(12, kShopX, kShopY, 0);
  interact();
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0018);
  EXPECT_EQ(rd16(Field_ShopNumber), kShopService);
  EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  EXPECT_EQ(rd8(Field_FrontType), kTileType_Counter);
  EXPECT_EQ(st.calls, (Calls{kServiceLookup, kPlaneAFrame})) << "no dialogue window";
  EXPECT_EQ(rd32(kLeader + FieldObj_PosX), 0x01001234u) << "fractions kept";
  EXPECT_EQ(rd32(kLeader + FieldObj_PosY), 0x0100ABCDu);
}

TEST_F(InteractionTest, ACounterAtAnotherPlaceTalksAsAnObjectInFront) {
  areas({});
  chunks({});
  wr8(Field_AroundTypes + 2 + 4, kTileType_Counter);
  object(12, kShopX + 4, kShopY + 4, 1);
  bank({{'x'}, {'c', 'l', 'e', 'r', 'k'}});
  interact();
  EXPECT_EQ(st.printed, (std::vector<std::string>{"clerk"}));
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0000);
  EXPECT_EQ(rd16(slot(12) + FieldObj_AnimOffset), kFacingUp) << "turned to the leader";
}

TEST_F(InteractionTest, AChestInFrontSetsTheFoundItemCells) {
  struct Case {
    u16 type;
    u8 money, flag, contents;
  };
  for (const Case& c : {Case{0x80A0, 0, 0x17, 0x2C}, Case{0x01D4, 3, 0x40, 9}}) {
    SCOPED_TRACE(c.type);
    SetUp();
    areas({});
    chunks({});
    object(12, kInFrontX, kInFrontY, 0, c.type);
    wr8(slot(12) + Chest_IsMoney, c.money);
    wr8(slot(12) + Chest_Flag, c.flag);
    wr8(slot(12) + Chest_Contents, c.contents);
    wr8(FoundItem_Source, 0x77);
    interact();
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0024);
    EXPECT_EQ(rd8(FoundItem_Flag), c.flag);
    EXPECT_EQ(rd8(FoundItem_Source), 0);
    EXPECT_EQ(rd32(FoundItem_Chest), slot(12));
    EXPECT_EQ(rd8(FoundItem_Contents), c.contents);
    EXPECT_EQ(rd8(FoundItem_FlagKind), 1);
    EXPECT_EQ(rd8(FoundItem_IsMoney), c.money);
    EXPECT_EQ(st.calls, (Calls{kPlaneAFrame})) << "no window";
  }
}

// The whole conversation: the object turns for one frame, the message
// window opens, the text prints, the wait runs until A, B or C (Start does
// not count), and everything closes in order.
TEST_F(InteractionTest, AConversationRunsToItsEndInsideTheCall) {
  for (u8 speaker : {0, 1}) {
    SCOPED_TRACE(speaker);
    SetUp();
    areas({});
    chunks({});
    object(12, kInFrontX, kInFrontY, 2);
    bank({{'a'}, {'b'}, {'h', 'e', 'l', 'l', 'o'}});
    st.speaker_left_open = speaker;
    st.pad = {0x00, 0x80, 0x80, 0x10};  // the turn's frame, then Start twice, then B
    interact();
    EXPECT_EQ(st.printed, (std::vector<std::string>{"hello"}));
    EXPECT_EQ(rd16(slot(12) + FieldObj_AnimOffset), kFacingUp);
    EXPECT_EQ(rd8(slot(12) + FieldObj_Frame), 0xFF);
    EXPECT_EQ(rd8(slot(12) + FieldObj_FrameTimer), 0);
    EXPECT_EQ(st.animated, slot(12));
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);
    EXPECT_EQ(rd8(Text_SpeakerOpen), 0);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0000);
    Calls want = {kAnimate, kLoadSprites, kBuildSprites, kAnimateTiles, kFrame,
                  kWindowCreate, kRunText, kPlaneAFrame, kFrame, kFrame, kFrame,
                  kPanelsClose, kWindowDestroy};
    if (speaker) want.push_back(kWindowDestroy);
    want.insert(want.end(), {kLoadChunks, kPlaneAFrame});
    EXPECT_EQ(st.calls, want);
    EXPECT_EQ(rd16(Window_Top), 1) << "the message window";
  }
}

// What the chosen string's first bytes do to an object's dialogue.
TEST_F(InteractionTest, TheStringPrefixesOfAnObjectsDialogue) {
  struct Case {
    const char* name;
    std::vector<std::vector<u8>> strings;  // the object talks with string 0
    bool flag_set;                         // event flag 0x21
    const char* printed;                   // nullptr: no window
    bool turned;
    u16 request, routine;
  };
  const Case cases[] = {
      {"no turn", {{0xF3, 'h', 'm'}}, false, "hm", false, 0xBEEF, 0},
      {"event", {{0xF6, 0x80, 0x05, 'x'}}, false, nullptr, false, 0x8005, 0x0C},
      {"flag clear", {{0xFA, 0x21, 2, 'n', 'o'}, {'x'}, {'y', 'e', 's'}}, false, "no", true, 0xBEEF, 0},
      {"flag set", {{0xFA, 0x21, 2, 'n', 'o'}, {'x'}, {'y', 'e', 's'}}, true, "yes", true, 0xBEEF, 0},
      {"flag set, then an event",
       {{0xFA, 0x21, 1, 'n'}, {0xF6, 0x00, 0x42}}, true, nullptr, false, 0x0042, 0x0C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    areas({});
    chunks({});
    object(12, kInFrontX, kInFrontY, 0);
    bank(c.strings);
    if (c.flag_set) set_flag(EventFlags, 0x21);
    interact();
    if (c.printed) {
      EXPECT_EQ(st.printed, (std::vector<std::string>{c.printed}));
      EXPECT_EQ(rd8(Sound_Queue), 0xF3);
    } else {
      EXPECT_TRUE(st.printed.empty());
      EXPECT_EQ(rd8(Sound_Queue), 0) << "no sound for an event";
      EXPECT_EQ(st.calls, (Calls{kPlaneAFrame}));
    }
    EXPECT_EQ(rd16(slot(12) + FieldObj_AnimOffset), c.turned ? kFacingUp : kFacingLeft);
    EXPECT_EQ(rd16(Event_Request), c.request);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), c.routine);
  }
}

TEST_F(InteractionTest, NothingInFrontGivesTheLeadersOwnRemarkWithoutASound) {
  for (u8 leader : {0, 1}) {
    SCOPED_TRACE(leader);
    SetUp();
    areas({});
    chunks({});
    object(12, kInFrontX + 9, kInFrontY, 0);  // one pixel out of reach
    wr8(Party_Members, leader);
    interact();
    EXPECT_EQ(st.printed, (std::vector<std::string>{leader ? "one" : "zero"}));
    EXPECT_EQ(rd8(Sound_Queue), 0);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0000);
    EXPECT_EQ(st.calls, (Calls{kWindowCreate, kRunText, kFrame, kPanelsClose, kWindowDestroy,
                               kLoadChunks, kPlaneAFrame}));
  }
}

// An area with a flag answers once; the walk then passes over it to the
// records behind it. Kind 0 with number 0 has no flag and always answers.
TEST_F(InteractionTest, AnAreaWithAFlagAnswersOnce) {
  areas({area_in_front(kEvent, 0, 2, 0x30), area_in_front(kEvent, 1, 0, 0),
         area_in_front(kEvent, 2)});
  interact();
  EXPECT_EQ(rd16(Event_Request), 0x0011);
  EXPECT_TRUE(flag(TempEveFlags, 0x30));
  EXPECT_EQ(rd8(FoundItem_Flag), 0x30);
  EXPECT_EQ(rd8(FoundItem_FlagKind), 2);
  for (int again = 0; again < 2; again++) {
    wr16(Event_Request, 0xBEEF);
    interact();
    EXPECT_EQ(rd16(Event_Request), 0x0022) << "the flagless record behind it, every time";
  }
}

}  // namespace
