#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sp {

// The game's sounds, made by code: no recorded or downloaded audio.
namespace synth {

constexpr int kRate = 48000;

enum class Wave { Sine, Square, Triangle, Saw };

// A plain tone with short fades at both ends, so it starts and stops without a click.
std::shared_ptr<AudioClip> tone(float hz, float seconds, Wave wave = Wave::Sine, float gain = 0.5f);
// A bell: inharmonic partials, each dying away at its own rate.
std::shared_ptr<AudioClip> chime(float hz, float seconds);
// Noise through a low-pass that closes as the burst decays: a splash, a thud, a whoosh.
std::shared_ptr<AudioClip> noiseBurst(float seconds, float startCutoffHz, float endCutoffHz,
                                      float attackSeconds, unsigned seed);

// One note of a tune: a MIDI note number (60 is middle C; below 0 a rest) and its beats.
struct Note {
    int midi;
    float beats;
};
// A melody over a bass line, as long as the longer of the two; made to loop seamlessly
// (every note ends inside the clip).
std::shared_ptr<AudioClip> tune(const std::vector<Note>& melody, const std::vector<Note>& bass,
                                float beatsPerMinute);

// The sounds scenes can name: "chime", "splash", "click", "coin", "cheer", "hoof", "whoosh",
// "hit", "tune_park", "tune_menu", and "tone_<hz>" (one second of a sine tone).
std::shared_ptr<AudioClip> named(std::string_view name);
std::vector<std::string> names();

}  // namespace synth
}  // namespace sp
