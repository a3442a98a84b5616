// Battle weather: rain and thunder pictures and sound.
#pragma once

int weather_sound_on();                        // non-zero when weather sound mixes this frame
void weather_mix(float* block, int frames);    // adds rain and thunder to a stereo block
void weather_battle_end();                     // back to clear weather

// Whether rain and thunder are heard with the weather (set before the level).
void weather_set_sound(int on);
int weather_get_sound();
// 0 off, 1 light, 2 heavy (stored clamped).
void weather_set_level(int level);
int weather_get_level();
