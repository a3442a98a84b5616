// The trigger entries that are one rule each (flag tests, the ground under
// the leader, compares of the leader's position, the request word), and
// the entries without a rule, which never fire.
#include "game/field/control/event_triggers.h"

using namespace trigger;

// Entry 0: no rule.
ORBT_ROUTINE(0560E8, loc_560E8) { return not_fired(); }

// Entry 1: no rule.
ORBT_ROUTINE(0560EC, loc_560EC) { return not_fired(); }

// Entry 2: no rule.
ORBT_ROUTINE(0560F0, loc_560F0) { return not_fired(); }

// Entry 3: story event 0x03.
ORBT_ROUTINE(0560F4, loc_560F4) {
  return run_trigger(SELF, placed({e_clear(0x08)}, {y_min(0x00F0), x_eq(0x0260)}, 0x0003, Load::EachInD0));
}

// Entry 4: no rule.
ORBT_ROUTINE(0560F8, loc_560F8) { return not_fired(); }

// Entry 5: no rule.
ORBT_ROUTINE(0560FC, loc_560FC) { return not_fired(); }

// Entry 6: story event 0x06.
ORBT_ROUTINE(056100, loc_56100) {
  return run_trigger(SELF, placed({e_clear(0x43), e_set(0x42)}, {y_eq(0x0AD0), x_in(0x0710, 0x0750)}, 0x0006, Load::EachInD0));
}

// Entry 7: no rule.
ORBT_ROUTINE(056104, loc_56104) { return not_fired(); }

// Entry 8: story event 0x0C.
ORBT_ROUTINE(056108, loc_56108) {
  return run_trigger(SELF, flags_only({e_clear(0x0D)}, 0x000C));
}

// Entry 9: story event 0x0D.
ORBT_ROUTINE(05610C, loc_5610C) {
  return run_trigger(SELF, flags_only({e_set(0x12)}, 0x000D));
}

// Entry 10: story event 0x0F.
ORBT_ROUTINE(056110, loc_56110) {
  return run_trigger(SELF, flags_only({e_set(0x09), e_clear(0x0E)}, 0x000F));
}

// Entry 11: no rule.
ORBT_ROUTINE(056114, loc_56114) { return not_fired(); }

// Entry 12: story event 0x12.
ORBT_ROUTINE(056118, loc_56118) {
  return run_trigger(SELF, placed({t_clear(0x08)}, {y_eq(0x0180)}, 0x0012, Load::EachInD0));
}

// Entry 18: story event 0x21. The leader has just arrived on ground of type 2.
ORBT_ROUTINE(056130, loc_56130) {
  Rule r;
  r.ground = 2;
  r.request = 0x0021;
  return run_trigger(SELF, r);
}

// Entry 19: story event 0x25.
ORBT_ROUTINE(056134, loc_56134) {
  return run_trigger(SELF, flags_only({e_clear(0x0F), e_set(0x0B)}, 0x0025));
}

// Entry 20: cutscene 0x04.
ORBT_ROUTINE(056138, loc_56138) {
  return run_trigger(SELF, flags_only({e_clear(0x30), e_set(0x36)}, 0x8004));
}

// Entry 21: cutscene 0x05.
ORBT_ROUTINE(05613C, loc_5613C) {
  return run_trigger(SELF, flags_only({e_clear(0x33), e_set(0x32)}, 0x8005));
}

// Entry 22: story event 0x0D.
ORBT_ROUTINE(056140, loc_56140) {
  return run_trigger(SELF, placed({e_clear(0x12)}, {y_max(0x0280)}, 0x000D));
}

// Entry 23: cutscene 0x06.
ORBT_ROUTINE(056144, loc_56144) {
  return run_trigger(SELF, flags_only({e_clear(0x37), e_set(0x33)}, 0x8006));
}

// Entry 24: story event 0x28.
ORBT_ROUTINE(056148, loc_56148) {
  return run_trigger(SELF, flags_only({e_clear(0x32), c_set(0x08)}, 0x0028));
}

// Entry 25: story event 0x2E.
ORBT_ROUTINE(05614C, loc_5614C) {
  return run_trigger(SELF, placed({e_clear(0x62)}, {x_min(0x03C0)}, 0x002E));
}

// Entry 26: cutscene 0x07.
ORBT_ROUTINE(056150, loc_56150) {
  return run_trigger(SELF, placed({e_clear(0x34)}, {y_eq(0x01A0)}, 0x8007, Load::EachInD0));
}

// Entry 27: story event 0x2B.
ORBT_ROUTINE(056154, loc_56154) {
  return run_trigger(SELF, placed({e_clear(0x44), c_set(0x0A)}, {y_min(0x01C0)}, 0x002B));
}

// Entry 28: cutscene 0x08.
ORBT_ROUTINE(056158, loc_56158) {
  return run_trigger(SELF, placed({e_clear(0x42)}, {y_eq(0x0170)}, 0x8008, Load::EachInD0));
}

// Entry 29: cutscene 0x09.
ORBT_ROUTINE(05615C, loc_5615C) {
  return run_trigger(SELF, flags_only({e_set(0x42), e_clear(0x47)}, 0x8009));
}

// Entry 30: cutscene 0x0A.
ORBT_ROUTINE(056160, loc_56160) {
  return run_trigger(SELF, flags_only({c_set(0x09), e_clear(0x67)}, 0x800A));
}

// Entry 31: story event 0x34.
ORBT_ROUTINE(056164, loc_56164) {
  return run_trigger(SELF, placed({e_clear(0x65)}, {y_eq(0x01E0)}, 0x0034, Load::EachInD0));
}

// Entry 32: cutscene 0x0B.
ORBT_ROUTINE(056168, loc_56168) {
  return run_trigger(SELF, flags_only({e_clear(0x68), e_set(0x65)}, 0x800B));
}

// Entry 33: cutscene 0x0D.
ORBT_ROUTINE(05616C, loc_5616C) {
  return run_trigger(SELF, placed({}, {x_in(0x01E0, 0x01F0), y_eq(0x0120)}, 0x800D));
}

// Entry 35: cutscene 0x0D.
ORBT_ROUTINE(056174, loc_56174) {
  return run_trigger(SELF, placed({}, {y_eq(0x02F0)}, 0x800D));
}

// Entry 36: cutscene 0x0D.
ORBT_ROUTINE(056178, loc_56178) {
  return run_trigger(SELF, placed({}, {y_eq(0x0370)}, 0x800D));
}

// Entry 37: cutscene 0x0D.
ORBT_ROUTINE(05617C, loc_5617C) {
  return run_trigger(SELF, placed({}, {y_eq(0x0120)}, 0x800D));
}

// Entry 38: story event 0x3B.
ORBT_ROUTINE(056180, loc_56180) {
  return run_trigger(SELF, flags_only({t_clear(0x18)}, 0x003B));
}

// Entry 39: story event 0x3C.
ORBT_ROUTINE(056184, loc_56184) {
  return run_trigger(SELF, flags_only({t_set(0x18)}, 0x003C));
}

// Entry 40: cutscene 0x0E.
ORBT_ROUTINE(056188, loc_56188) {
  return run_trigger(SELF, placed({e_clear(0x71), e_set(0x70), e_set(0x72)}, {y_eq(0x02F0)}, 0x800E));
}

// Entry 41: cutscene 0x0F.
ORBT_ROUTINE(05618C, loc_5618C) {
  return run_trigger(SELF, flags_only({e_set(0x71)}, 0x800F));
}

// Entry 42: story event 0x2F.
ORBT_ROUTINE(056190, loc_56190) {
  return run_trigger(SELF, placed({e_clear(0x69)}, {y_eq(0x01B0), x_in(0x01E0, 0x01F0)}, 0x002F));
}

// Entry 43: cutscene 0x10.
ORBT_ROUTINE(056194, loc_56194) {
  return run_trigger(SELF, placed({e_set(0x84), e_clear(0x82)}, {y_eq(0x0520), x_in(0x01A0, 0x01B0)}, 0x8010));
}

// Entry 44: story event 0x3D.
ORBT_ROUTINE(056198, loc_56198) {
  return run_trigger(SELF, flags_only({e_clear(0x86)}, 0x003D));
}

// Entry 45: story event 0x3E.
ORBT_ROUTINE(05619C, loc_5619C) {
  return run_trigger(SELF, placed({e_clear(0x87)}, {y_eq(0x0200)}, 0x003E));
}

// Entry 46: story event 0x3F.
ORBT_ROUTINE(0561A0, loc_561A0) {
  return run_trigger(SELF, placed({e_clear(0x83)}, {y_eq(0x00D0)}, 0x003F));
}

// Entry 47: story event 0x41.
ORBT_ROUTINE(0561A4, loc_561A4) {
  return run_trigger(SELF, flags_only({e_set(0x41), e_clear(0x48)}, 0x0041));
}

// Entry 48: story event 0x27.
ORBT_ROUTINE(0561A8, loc_561A8) {
  return run_trigger(SELF, flags_only({e_set(0x11), e_clear(0x13)}, 0x0027));
}

// Entry 49: story event 0x43.
ORBT_ROUTINE(0561AC, loc_561AC) {
  return run_trigger(SELF, flags_only({e_clear(0x80)}, 0x0043));
}

// Entry 50: cutscene 0x11.
ORBT_ROUTINE(0561B0, loc_561B0) {
  return run_trigger(SELF, flags_only({e_clear(0x89), e_set(0x83)}, 0x8011));
}

// Entry 51: story event 0x48.
ORBT_ROUTINE(0561B4, loc_561B4) {
  return run_trigger(SELF, flags_only({e_clear(0xD1)}, 0x0048));
}

// Entry 52: cutscene 0x1C.
ORBT_ROUTINE(0561B8, loc_561B8) {
  return run_trigger(SELF, flags_only({e_clear(0xD6), e_set(0xD5), e_set(0xD3)}, 0x801C));
}

// Entry 54: story event 0x47.
ORBT_ROUTINE(0561C0, loc_561C0) {
  return run_trigger(SELF, placed({e_clear(0x9C), e_set(0x9B)}, {y_max(0x00E0), x_in(0x0B80, 0x0BB0)}, 0x0047));
}

// Entry 55: story event 0x4E.
ORBT_ROUTINE(0561C4, loc_561C4) {
  return run_trigger(SELF, placed({e_clear(0x9E)}, {y_eq(0x0100)}, 0x004E));
}

// Entry 56: cutscene 0x17.
ORBT_ROUTINE(0561C8, loc_561C8) {
  return run_trigger(SELF, flags_only({e_clear(0xA1), e_set(0x9E)}, 0x8017));
}

// Entry 57: cutscene 0x14.
ORBT_ROUTINE(0561CC, loc_561CC) {
  return run_trigger(SELF, placed({e_clear(0x97)}, {x_in(0x01E0, 0x0210), y_in(0x01D0, 0x01F0)}, 0x8014));
}

// Entry 58: cutscene 0x19.
ORBT_ROUTINE(0561D0, loc_561D0) {
  return run_trigger(SELF, placed({e_clear(0xC1)}, {x_eq(0x0770), y_eq(0x09B0)}, 0x8019));
}

// Entry 59: cutscene 0x1A.
ORBT_ROUTINE(0561D4, loc_561D4) {
  return run_trigger(SELF, flags_only({c_set(0x0D), e_clear(0xC5)}, 0x801A));
}

// Entry 60: story event 0x50.
ORBT_ROUTINE(0561D8, loc_561D8) {
  return run_trigger(SELF, flags_only({e_set(0xC5), e_clear(0xC6)}, 0x0050));
}

// Entry 61: story event 0x53.
ORBT_ROUTINE(0561DC, loc_561DC) {
  return run_trigger(SELF, flags_only({e_clear(0x8B)}, 0x0053));
}

// Entry 62: story event 0x54.
ORBT_ROUTINE(0561E0, loc_561E0) {
  return run_trigger(SELF, flags_only({e_clear(0x92), e_clear(0x9E)}, 0x0054));
}

// Entry 63: story event 0x55.
ORBT_ROUTINE(0561E4, loc_561E4) {
  return run_trigger(SELF, flags_only({e_set(0x92), e_clear(0xA4), e_clear(0x9E)}, 0x0055));
}

// Entry 64: story event 0x56.
ORBT_ROUTINE(0561E8, loc_561E8) {
  return run_trigger(SELF, placed({e_clear(0x93), e_clear(0x9E)}, {y_eq(0x00F0)}, 0x0056));
}

// Entry 65: story event 0x57.
ORBT_ROUTINE(0561EC, loc_561EC) {
  return run_trigger(SELF, flags_only({e_set(0x93), e_clear(0xA5), e_clear(0x9E)}, 0x0057));
}

// Entry 66: cutscene 0x15.
ORBT_ROUTINE(0561F0, loc_561F0) {
  return run_trigger(SELF, flags_only({e_set(0x98), e_clear(0x99)}, 0x8015));
}

// Entry 67: story event 0x58.
ORBT_ROUTINE(0561F4, loc_561F4) {
  return run_trigger(SELF, flags_only({e_clear(0x9F)}, 0x0058));
}

// Entry 68: story event 0x59.
ORBT_ROUTINE(0561F8, loc_561F8) {
  return run_trigger(SELF, placed({e_clear(0x9A)}, {x_in(0x01D0, 0x0220), y_max(0x0220)}, 0x0059));
}

// Entry 69: story event 0x5A.
ORBT_ROUTINE(0561FC, loc_561FC) {
  return run_trigger(SELF, flags_only({e_clear(0xA6), c_set(0x0C)}, 0x005A));
}

// Entry 70: story event 0x5D.
ORBT_ROUTINE(056200, loc_56200) {
  return run_trigger(SELF, flags_only({e_clear(0x9B), e_set(0xA6)}, 0x005D));
}

// Entry 71: cutscene 0x16.
ORBT_ROUTINE(056204, loc_56204) {
  return run_trigger(SELF, flags_only({e_set(0x9B)}, 0x8016));
}

// Entry 72: cutscene 0x18.
ORBT_ROUTINE(056208, loc_56208) {
  return run_trigger(SELF, placed({e_clear(0x9D)}, {x_in(0x01E0, 0x01F0), y_max(0x0180)}, 0x8018));
}

// Entry 73: story event 0x5E.
ORBT_ROUTINE(05620C, loc_5620C) {
  return run_trigger(SELF, flags_only({e_clear(0xE2)}, 0x005E));
}

// Entry 74: story event 0x5F.
ORBT_ROUTINE(056210, loc_56210) {
  return run_trigger(SELF, flags_only({e_clear(0xE3)}, 0x005F));
}

// Entry 75: story event 0x64.
ORBT_ROUTINE(056214, loc_56214) {
  return run_trigger(SELF, flags_only({e_clear(0xE5), e_set(0xD4)}, 0x0064));
}

// Entry 76: story event 0x65.
ORBT_ROUTINE(056218, loc_56218) {
  return run_trigger(SELF, flags_only({e_clear(0xE6), e_set(0xD2)}, 0x0065));
}

// Entry 78: story event 0x63.
ORBT_ROUTINE(056220, loc_56220) {
  return run_trigger(SELF, flags_only({e_set(0xE4), e_clear(0xE1)}, 0x0063));
}

// Entry 79: cutscene 0x1D.
ORBT_ROUTINE(056224, loc_56224) {
  return run_trigger(SELF, flags_only({e_set(0xD6), e_clear(0xD8)}, 0x801D));
}

// Entry 80: cutscene 0x1F.
ORBT_ROUTINE(056228, loc_56228) {
  return run_trigger(SELF, flags_only({e_set(0xD9), e_clear(0xDA)}, 0x801F));
}

// Entry 81: story event 0x69.
ORBT_ROUTINE(05622C, loc_5622C) {
  return run_trigger(SELF, placed({e_clear(0xE4)}, {x_in(0x01C0, 0x01D0), y_in(0x0250, 0x0260)}, 0x0069, Load::XInD0YInD1));
}

// Entry 82: story event 0x6A.
ORBT_ROUTINE(056230, loc_56230) {
  return run_trigger(SELF, placed({e_clear(0xE7)}, {y_eq(0x0260), x_in(0x01A0, 0x01B0)}, 0x006A, Load::XInD0YInD1));
}

// Entry 83: cutscene 0x20.
ORBT_ROUTINE(056234, loc_56234) {
  return run_trigger(SELF, placed({e_clear(0xE8)}, {y_eq(0x0160)}, 0x8020, Load::YInD1));
}

// Entry 84: cutscene 0x21.
ORBT_ROUTINE(056238, loc_56238) {
  return run_trigger(SELF, flags_only({e_set(0xE8)}, 0x8021));
}

// Entry 85: story event 0x2A.
ORBT_ROUTINE(05623C, loc_5623C) {
  return run_trigger(SELF, placed({e_set(0x70), e_clear(0x73), c_clear(0x0B)}, {y_eq(0x0310), x_in(0x01E0, 0x01F0)}, 0x002A, Load::XInD0YInD1));
}

// Entry 86: story event 0x99.
ORBT_ROUTINE(056240, loc_56240) {
  return run_trigger(SELF, flags_only({e_clear(0xE0)}, 0x0099));
}

// Entry 87: story event 0x9A.
ORBT_ROUTINE(056244, loc_56244) {
  return run_trigger(SELF, flags_only({e_clear(0xC2)}, 0x009A));
}

// Entry 88: story event 0x9B.
ORBT_ROUTINE(056248, loc_56248) {
  return run_trigger(SELF, flags_only({e_clear(0xC3)}, 0x009B));
}

// Entry 89: story event 0x9C.
ORBT_ROUTINE(05624C, loc_5624C) {
  return run_trigger(SELF, flags_only({e_clear(0xC4)}, 0x009C));
}

// Entry 90: story event 0x9D.
ORBT_ROUTINE(056250, loc_56250) {
  return run_trigger(SELF, flags_only({e_clear(0xC8), c_set(0x0D)}, 0x009D));
}

// Entry 91: story event 0x9E. The flag number fills D0.
ORBT_ROUTINE(056254, loc_56254) {
  Rule r = flags_only({e_clear(0x0C)}, 0x009E);
  r.whole_d0 = true;
  return run_trigger(SELF, r);
}

// Entry 113: story event 0x7C.
ORBT_ROUTINE(0562AC, loc_562AC) {
  return run_trigger(SELF, flags_only({e_clear(0x2E)}, 0x007C));
}

// Entry 114: story event 0x7E.
ORBT_ROUTINE(0562B0, loc_562B0) {
  return run_trigger(SELF, flags_only({e_set(0x2F), e_clear(0x3E)}, 0x007E));
}

// Entry 115: story event 0x89.
ORBT_ROUTINE(0562B4, loc_562B4) {
  return run_trigger(SELF, flags_only({e_clear(0xBA), e_set(0xAF)}, 0x0089));
}

// Entry 116: story event 0x8A.
ORBT_ROUTINE(0562B8, loc_562B8) {
  return run_trigger(SELF, flags_only({e_clear(0xB2), e_set(0xB1)}, 0x008A));
}

// Entry 117: story event 0x8D.
ORBT_ROUTINE(0562BC, loc_562BC) {
  return run_trigger(SELF, flags_only({e_clear(0xB4), e_set(0xB3)}, 0x008D));
}

// Entry 118: story event 0x8E.
ORBT_ROUTINE(0562C0, loc_562C0) {
  return run_trigger(SELF, flags_only({e_clear(0xB5), e_set(0xB4)}, 0x008E));
}

// Entry 119: story event 0x91.
ORBT_ROUTINE(0562C4, loc_562C4) {
  return run_trigger(SELF, flags_only({e_clear(0xBB), e_set(0xB6)}, 0x0091));
}

// Entry 120: story event 0x92.
ORBT_ROUTINE(0562C8, loc_562C8) {
  return run_trigger(SELF, flags_only({e_clear(0xC7)}, 0x0092));
}

// Entry 121: story event 0x94.
ORBT_ROUTINE(0562CC, loc_562CC) {
  return run_trigger(SELF, placed({t_clear(0x1B)}, {y_max(0x0240), x_in(0x01E0, 0x0270)}, 0x0094));
}

// Entry 122: story event 0x95.
ORBT_ROUTINE(0562D0, loc_562D0) {
  return run_trigger(SELF, flags_only({t_set(0x1B)}, 0x0095));
}

// Entry 124: story event 0xA0. The flag number fills D0.
ORBT_ROUTINE(0562D8, loc_562D8) {
  Rule r = flags_only({e_clear(0x15)}, 0x00A0);
  r.whole_d0 = true;
  return run_trigger(SELF, r);
}

// Entry 125: no rule.
ORBT_ROUTINE(0562DC, loc_562DC) { return not_fired(); }

// Entry 126: no rule.
ORBT_ROUTINE(0562E0, loc_562E0) { return not_fired(); }

// Entry 127: no rule.
ORBT_ROUTINE(0562E4, loc_562E4) { return not_fired(); }
