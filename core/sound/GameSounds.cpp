/*
 * Pairs each asset name with the function that makes its sound and hands addMadeSound a wrapper
 * for every pair. The wrapper calls that function and turns a standard exception into an error
 * line and an empty pointer, so a failure stays with its own sound.
 */
#include "core/sound/GameSounds.h"

#include <exception>
#include <string>

#include "core/sound/music/ParkEffects.h"
#include "core/sound/music/ParkMusic.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"

namespace sp {

void registerGameSounds() {
    using Make = std::shared_ptr<AudioClip> (*)();
    // Each maker is a plain function pointer; the hoof lambdas capture nothing, so they convert to
    // one. Hoof names count from 1 and variants from 0: "sfx/hoof1" is hoofStep(0).
    const std::pair<const char*, Make> sounds[] = {
        {"music/park", music::parkTune},
        {"music/menu", music::menuTune},
        {"music/ride", music::rideTune},
        {"sfx/coin", music::coinSound},
        {"sfx/click", music::clickSound},
        {"sfx/splash", music::splashSound},
        {"sfx/cheer", music::cheerSound},
        {"sfx/hoof", music::hoofSound},
        {"sfx/hit", music::hitSound},
        {"sfx/win", music::winJingle},
        {"sfx/lose", music::loseJingle},
        {"sfx/whoosh", music::whooshSound},
        {"sfx/hoof1", [] { return music::hoofStep(0); }},
        {"sfx/hoof2", [] { return music::hoofStep(1); }},
        {"sfx/hoof3", [] { return music::hoofStep(2); }},
        {"sfx/hoof4", [] { return music::hoofStep(3); }},
        {"sfx/hoof5", [] { return music::hoofStep(4); }},
    };
    // Not a structured binding: clang before 16 cannot capture one in a lambda.
    for (const auto& sound : sounds)
        addMadeSound(
            sound.first,
            [name = std::string(sound.first), make = sound.second]() -> std::shared_ptr<AudioClip> {
                // A mistake in a written part must cost that one sound, never the game.
                try {
                    // The wrapper holds its own copies of name and make, so it does not depend on
                    // the local table.
                    return make();
                } catch (const std::exception& e) {
                    logError("sound " + name + " could not be made: " + e.what());
                    return nullptr;
                }
            });
}

}  // namespace sp
