#include "runtime/enhance/rumble_pulses.h"

const rumble_sound SOUNDS[RUMBLE_SOUND_COUNT] = {
    {0xB9, "enemy destroyed", {{0.7f, 0.35f, 0, 0, 150, 600}}},
    {0xC0, "Rurad", {{0.75f, 0.4f, 0, 30, 600, 650}}},
    {0xC3, "Ruded", {{0.8f, 0.5f, 0, 30, 550, 250}}},
    {0xC7, "Grov", {{0.65f, 0.15f, 0, 0, 120, 120}}},
    {0xEA, "black wave", {{0.7f, 0.3f, 0, 380, 150, 500}}},
    {0xEC,
     "lightning",
     {{0.15f, 0.3f, 100, 300, 100, 100},
      {0.45f, 0.85f, 550, 0, 80, 150},
      {0.35f, 0.6f, 650, 50, 700, 550}}},
    {0xC2, "fire breath", {{0.45f, 0.35f, 50, 100, 150, 100}}},
    {0xD4, "war cry", {{0.55f, 0.2f, 0, 40, 550, 150}}},
    {0xAD, "explosion", {{1.0f, 0.7f, 0, 200, 300, 600}, {0.55f, 0.25f, 400, 300, 1800, 1000}}},
    {0xE6, "barrier broken", {{0.8f, 0.9f, 0, 0, 60, 60}, {0.5f, 0.7f, 200, 0, 80, 450}}},
    {0xE3, "ship's engines", {{0.6f, 0.3f, 0, 100, 400, 700}}},
    {0xDD, "stone slab", {{0.5f, 0.2f, 0, 30, 300, 800}}},
    {0xE4, "power down", {{0.45f, 0.1f, 0, 50, 1300, 800}}},
    {0xE0, "elevator ride", {{0.3f, 0.08f, 0, 100, 550, 200}}},
    {0xE5, "elevator doors", {{0.35f, 0.15f, 0, 0, 120, 100}}},
    {0xE2, "door", {{0.3f, 0.12f, 0, 50, 850, 400}}},
    {0xEE, "ice broken", {{0.4f, 0.6f, 0, 0, 150, 500}}},
    {0xEF, "falling", {{0.35f, 0.25f, 0, 100, 450, 120}}},
    {0xE1, "chest", {{0.1f, 0.35f, 0, 0, 60, 150}}},
    {0xDE, "teleport", {{0.08f, 0.3f, 0, 200, 250, 600}}},
    {0xF0, "ziradova", {{0.08f, 0.3f, 0, 150, 300, 550}}},
};

const rumble_sound* rumble_sound_for(u8 id) {
  for (const rumble_sound& s : SOUNDS)
    if (s.id == id) return &s;
  return nullptr;
}

const rumble_shape SAMPLE = {0.8f, 0.6f, 0, 0, 90, 260};
const rumble_shape CRITICAL = {1.0f, 1.0f, 0, 0, 110, 300};
const rumble_shape ENEMY_HIT = {0.4f, 0.85f, 0, 0, 45, 110};
const rumble_shape PARTY_HIT = {0.9f, 0.45f, 0, 0, 70, 200};
const rumble_shape PARTY_DOWN = {1.0f, 0.7f, 0, 0, 200, 550};
const rumble_shape BOSS_DOWN = {1.0f, 0.6f, 0, 0, 800, 1800};
