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
    const std::pair<const char*, Make> sounds[] = {
        {"music/park", music::parkTune},  {"music/menu", music::menuTune},
        {"music/ride", music::rideTune},  {"sfx/coin", music::coinSound},
        {"sfx/click", music::clickSound}, {"sfx/splash", music::splashSound},
        {"sfx/cheer", music::cheerSound}, {"sfx/hoof", music::hoofSound},
        {"sfx/hit", music::hitSound},     {"sfx/win", music::winJingle},
        {"sfx/lose", music::loseJingle},  {"sfx/whoosh", music::whooshSound},
    };
    for (const auto& [name, make] : sounds)
        addMadeSound(name, [name = std::string(name), make]() -> std::shared_ptr<AudioClip> {
            // A mistake in a written part must cost that one sound, never the game.
            try {
                return make();
            } catch (const std::exception& e) {
                logError("sound " + name + " could not be made: " + e.what());
                return nullptr;
            }
        });
}

}  // namespace sp
