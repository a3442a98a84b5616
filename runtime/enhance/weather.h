// Battle weather: rain and thunder pictures and sound.
#pragma once

int weather_sound_on();                        // non-zero when weather sound mixes this frame
void weather_mix(float* block, int frames);    // adds rain and thunder to a stereo block
void weather_battle_end();                     // back to clear weather
