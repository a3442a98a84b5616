// The left side panel: one card per party member with portrait, name,
// level, state, HP, TP and the experience still needed for the next level.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/kernel/memory_map.h"
#include "runtime/enhance/panels_internal.h"
#include "runtime/ui/ui_data.h"
#include "runtime/ui/ui_text.h"

namespace {

u32 record(int id) { return CharStats + CHAR_RECORD * (u32)id; }

// One whole token of optional blanks, an optional sign, digits and
// optional blanks; 0 when the token is anything else or out of range.
int parse_number(const char* s, const char* end, long long* v) {
  while (s < end && std::isspace((unsigned char)*s)) s++;
  while (end > s && std::isspace((unsigned char)end[-1])) end--;
  if (s == end) return 0;
  char tmp[32];
  if ((size_t)(end - s) >= sizeof tmp) return 0;
  std::memcpy(tmp, s, (size_t)(end - s));
  tmp[end - s] = 0;
  const char* digits = tmp + (tmp[0] == '-' || tmp[0] == '+');
  if (!std::isdigit((unsigned char)*digits)) return 0;
  errno = 0;
  char* stop = nullptr;
  *v = std::strtoll(tmp, &stop, 10);
  return errno == 0 && *stop == 0;
}

u32 bar_colour(float f) { return f > 0.5f ? 0x4CD07D : f > 0.25f ? 0xF2C84B : 0xF0524F; }

float ratio(u32 a, u32 b) { return b == 0 ? 0.0f : (float)a / (float)b; }

}  // namespace

int panels_parse_party(const char* text, u8 out[PANELS_MAX_MEMBERS]) {
  int n = 0;
  const char* p = text;
  while (n < PANELS_MAX_MEMBERS) {
    const char* comma = std::strchr(p, ',');
    const char* end = comma ? comma : p + std::strlen(p);
    long long v;
    if (parse_number(p, end, &v)) out[n++] = (u8)(((v % PANELS_CHARACTERS) + PANELS_CHARACTERS) % PANELS_CHARACTERS);
    if (!comma) break;
    p = comma + 1;
  }
  return n;
}

int panels_members(u8 out[PANELS_MAX_MEMBERS]) {
  const char* env = std::getenv("ORBT_PANELS_PARTY");
  if (env && *env) return panels_parse_party(env, out);
  int n = 0;
  for (int i = 0; i < PANELS_MAX_MEMBERS; i++) {
    const u8 id = ui_ram8(Party_Members + (u32)i);
    if (id & 0x80) break;
    if (id < PANELS_CHARACTERS) out[n++] = id;
  }
  return n;
}

const char* panels_char_name(int id, char* buf, int size) {
  if (id < 0 || id >= PANELS_CHARACTERS) {
    if (size > 0) buf[0] = 0;
    return buf;
  }
  u8 src[CHAR_NAME_BYTES];
  for (int i = 0; i < CHAR_NAME_BYTES; i++) src[i] = ui_ram8(record(id) + (u32)i);
  return ui_decode_name(src, CHAR_NAME_BYTES, buf, size);
}

panels_exp panels_exp_of(int id) {
  const u32 rec = record(id);
  const u32 level = ui_ram16(rec + CHAR_LEVEL);
  const u32 first = ui_rom16(LEVEL_TABLE + 6 * (u32)id);
  const u32 table = ui_rom32(LEVEL_TABLE + 2 + 6 * (u32)id);
  if (level > LEVEL_LAST_WITH_NEXT || table == 0 || level < first) return {1, 0, 1.0f};
  const u32 exp = ui_ram32(rec + CHAR_EXP);
  const u32 next = ui_rom32(table + LEVEL_RECORD_BYTES * (level - first));
  const u32 prev = level > first ? ui_rom32(table + LEVEL_RECORD_BYTES * (level - first - 1)) : 0;
  panels_exp e{0, exp > next ? 0 : next - exp, 0.0f};
  if (next <= prev)
    e.fraction = 1.0f;
  else if (exp >= prev)
    e.fraction = (float)(exp - prev) / (float)(next - prev);
  return e;
}

void panels_draw_cards(const ui_canvas& c, float F, float H) {
  u8 ids[PANELS_MAX_MEMBERS];
  const int n = panels_members(ids);
  if (n == 0) return;
  const float g = 0.07f * F, r = 0.05f * F, a = 0.6f * g;
  const float J = (H - 2 * g - 4 * a) / 5;
  const float first_top = (H - ((float)n * J + (float)(n - 1) * a)) / 2;
  const float p = 0.7f * g;
  float s = std::min((F - 2 * g) / 2, 0.42f * J);
  if (s >= 96)
    s = 96;
  else if (s >= 46)
    s = 48;
  const float o = std::max(0.27f * s, 0.1f * F), q = 0.68f * o;
  const float b = std::max(0.045f * J, 2.0f);
  char text[48];
  for (int i = 0; i < n; i++) {
    const int id = ids[i];
    const u32 rec = record(id);
    const float t = first_top + (float)i * (J + a);
    ui_round_rect(c, 0x2E4C9A, 140, g, t, F - g, t + J, r);
    ui_round_rect(c, 0x12204A, 235, g + 1, t + 1, F - g - 1, t + J - 1, r);
    const u8 status = ui_ram8(rec + CHAR_STATUS);
    const bool down = (status & STATUS_DOWN) != 0;
    char name[24];
    panels_char_name(id, name, sizeof name);

    const float px = g + p, py = t + p;
    const ui_bitmap* portrait = ui_portrait(id);
    if (portrait) {
      ui_round_rect(c, 0x1C2C5E, 255, px, py, px + s, py + s, 0.16f * s);
      ui_image(c, *portrait, down, 255, px, py, s);
    } else {
      ui_round_rect(c, 0x2A3F7A, 255, px, py, px + s, py + s, 0.16f * s);
      const char letter[2] = {name[0], 0};
      ui_text(c, letter, 0xE8ECFF, 255, px + 0.3f * s, py + 0.72f * s, 0.45f * s);
    }

    const float tx = g + 2 * p + s;
    ui_text(c, name, down ? 0x8890A8 : 0xFFFFFF, 255, tx, py + 1.35f * o, o);
    std::snprintf(text, sizeof text, "Lv %u", (unsigned)ui_ram16(rec + CHAR_LEVEL));
    ui_text(c, text, 0x9FB4E8, 255, tx, py + 2.9f * o, 0.78f * o);
    const char* state = nullptr;
    u32 state_rgb = 0;
    if (down)
      state = "Down", state_rgb = 0xFF6B6B;
    else if (status & STATUS_POISON)
      state = "Poison", state_rgb = 0xC98CFF;
    else if (status & STATUS_PARALYSIS)
      state = "Paralyzed", state_rgb = 0xFFD65C;
    else if (status & STATUS_SLEEP)
      state = "Asleep", state_rgb = 0x8CD3FF;
    else if (status & STATUS_SEALED)
      state = "Sealed", state_rgb = 0xB8B8B8;
    if (state) ui_text(c, state, state_rgb, 255, tx, py + 4.2f * o, 0.72f * o);

    // HP, TP and EXP rows.
    const float y0 = py + s + 0.9f * p;
    const float d = (t + J - p - y0) / 3;
    const float lx = g + p, rx = F - g - p;
    const u32 hp = ui_ram16(rec + CHAR_HP), max_hp = ui_ram16(rec + CHAR_MAX_HP);
    const u32 tp = ui_ram16(rec + CHAR_TP), max_tp = ui_ram16(rec + CHAR_MAX_TP);
    const float hp_f = ratio(hp, max_hp);
    float y = y0;
    ui_text(c, "HP", 0x9FB4E8, 255, lx, y + 1.25f * q, q);
    std::snprintf(text, sizeof text, "%u/%u", (unsigned)hp, (unsigned)max_hp);
    ui_text_right(c, text, 0xFFFFFF, 255, rx, y + 1.25f * q, q);
    ui_bar(c, bar_colour(hp_f), 255, lx, y + 1.7f * q, rx, b, hp_f);
    y = y0 + d;
    ui_text(c, "TP", 0x9FB4E8, 255, lx, y + 1.25f * q, q);
    std::snprintf(text, sizeof text, "%u/%u", (unsigned)tp, (unsigned)max_tp);
    ui_text_right(c, text, 0xFFFFFF, 255, rx, y + 1.25f * q, q);
    ui_bar(c, 0x47A6F2, 255, lx, y + 1.7f * q, rx, b, ratio(tp, max_tp));
    y = y0 + 2 * d;
    const panels_exp e = panels_exp_of(id);
    ui_text(c, "EXP", 0x9FB4E8, 255, lx, y + 1.25f * q, q);
    if (e.max)
      std::snprintf(text, sizeof text, "max");
    else
      std::snprintf(text, sizeof text, "%lu to go", (unsigned long)e.to_go);
    ui_text_right(c, text, 0xFFFFFF, 255, rx, y + 1.25f * q, q);
    ui_bar(c, 0xE8B33B, 255, lx, y + 1.7f * q, rx, 0.7f * b, e.fraction);
  }
}
