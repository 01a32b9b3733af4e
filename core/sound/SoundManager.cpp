/*
 * Keeps one music player alive across scenes and turns sound names into clips. Playing by name
 * looks the clip up first, then takes the same path as playing a clip directly.
 */
#include "core/sound/SoundManager.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

Ref<SoundManager> SoundManager::instance;

void SoundManager::describe(TypeBuilder<SoundManager>& t) {
    t.field("audioSource", &SoundManager::audioSource);
    t.op<std::string>("PlaySound", &SoundManager::PlaySound);
}

void SoundManager::onCreate() {
    if (instance) {
        // Switched off at once too, so the copy's own music never sounds for its last frame.
        object().setActive(false);
        world().destroy(object());
        return;
    }
    // Reached by the surviving copy alone, since a duplicate has returned above; the mark keeps
    // its object through scene loads.
    instance = this;
    object().markSurvive();
}

void SoundManager::PlaySound(std::shared_ptr<AudioClip> audioClip) {
    AudioSource* source = audioSource.get();
    if (!source) return;
    source->setClip(std::move(audioClip));
    source->play();
}

void SoundManager::PlaySound(std::string audioClip) {
    // An unknown name leaves the current clip playing.
    if (auto clip = soundClip(audioClip)) PlaySound(std::move(clip));
}

std::shared_ptr<AudioClip> soundClip(const std::string& name) {
    std::string error;
    auto clip = assets().load<AudioClip>(name, error);
    if (!clip) logError("no sound \"" + name + "\": " + error);
    return clip;
}

}  // namespace sp
