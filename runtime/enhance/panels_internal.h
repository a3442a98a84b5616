// The side panels' pieces, shared by their files and the tests: who is
// shown, the texts built from the game's state, and the two panels.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"
#include "runtime/ui/ui_draw.h"

inline constexpr int PANELS_MAX_MEMBERS = 5;
inline constexpr int PANELS_CHARACTERS = 11;  // character ids 0-10
inline constexpr int PANELS_BAG_SIZE = 40;

// Offsets in a character's statistics record.
inline constexpr u32 CHAR_LEVEL = 0x08;   // word
inline constexpr u32 CHAR_EXP = 0x0A;     // long
inline constexpr u32 CHAR_HP = 0x0E;      // word
inline constexpr u32 CHAR_MAX_HP = 0x10;  // word
inline constexpr u32 CHAR_TP = 0x12;      // word
inline constexpr u32 CHAR_MAX_TP = 0x14;  // word
inline constexpr u32 CHAR_STATUS = 0x16;  // byte
inline constexpr u32 CHAR_RECORD = 0x80;
// The record starts with the character's name in the game's text code.
inline constexpr int CHAR_NAME_BYTES = 6;

// Status bits of a character.
inline constexpr u8 STATUS_POISON = 0x01;
inline constexpr u8 STATUS_PARALYSIS = 0x02;
inline constexpr u8 STATUS_DOWN = 0x04 | 0x40;
inline constexpr u8 STATUS_SLEEP = 0x08 | 0x20;
inline constexpr u8 STATUS_SEALED = 0x10;

// The cartridge's level table: per character id a word (the first level
// of its records) and a long (the address of its 22-byte level records,
// each starting with the experience total that ends that level).
inline constexpr u32 LEVEL_TABLE = 0x4074;
inline constexpr u32 LEVEL_RECORD_BYTES = 22;
inline constexpr int LEVEL_LAST_WITH_NEXT = 98;

// Parses a debugging party list: comma-separated decimal numbers, each
// taken modulo 11 (never negative); anything else is skipped. At most five
// ids go into out; returns how many.
int panels_parse_party(const char* text, u8 out[PANELS_MAX_MEMBERS]);

// The members to show: the game's party order, or ORBT_PANELS_PARTY when
// it is set and not empty. Every id is 0-10. Returns how many.
int panels_members(u8 out[PANELS_MAX_MEMBERS]);

// Character id's name as its record holds it ("" for an id outside 0-10).
const char* panels_char_name(int id, char* buf, int size);

// The money in decimal with a comma between groups of three digits.
void panels_money_text(u32 money, char* buf, size_t size);

// How far a character is towards its next level.
struct panels_exp {
  int max;         // 1: no next level ("max", full bar)
  u32 to_go;       // experience still needed, 0 once reached
  float fraction;  // of the current level's span, for the bar
};
panels_exp panels_exp_of(int id);

// The right panel's item lines for `lines` available lines: the bag's
// items in order, the last available line "+N more" when more than one
// item would still follow (then *more is 1). Returns how many lines were
// written.
int panels_bag_texts(int lines, char texts[][32], int* more);

// The two panels; sizes in device pixels (F = margin width).
void panels_draw_cards(const ui_canvas& c, float F, float height);
void panels_draw_bag(const ui_canvas& c, float x0, float x1, float F, float height);
