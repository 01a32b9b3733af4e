/*
 * Turns an asset name into a sound clip and registers that lookup as the AudioClip loader.
 * loadClip() tries the sounds added by the game, then the synthesiser's names, then .wav files in
 * the folders, so an earlier source hides a later one with the same name. The folder list and the
 * made sounds are read at every load, so a change affects only later loads.
 */
#include "platform/audio/AudioTypes.h"

#include <filesystem>
#include <map>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Wav.h"
#include "platform/core/Assets.h"

namespace sp {

namespace {
std::vector<std::string>& folders() {
    static std::vector<std::string> list{"."};
    return list;
}

std::map<std::string, std::function<std::shared_ptr<AudioClip>()>, std::less<>>& madeSounds() {
    // std::less<> lets loadClip() search with a string_view without building a string.
    static std::map<std::string, std::function<std::shared_ptr<AudioClip>()>, std::less<>> made;
    return made;
}

std::shared_ptr<void> loadClip(std::string_view name, std::string& error) {
    if (auto it = madeSounds().find(name); it != madeSounds().end()) {
        auto clip = it->second();
        if (clip) clip->name = std::string(name);
        return clip;
    }
    // A null here only means the synthesiser has no such name, so the search goes on.
    if (auto clip = synth::named(name)) return clip;
    if (name.ends_with(".wav")) {
        const std::filesystem::path file(name);
        for (const std::string& folder : folders()) {
            const auto path = file.is_absolute() ? file : std::filesystem::path(folder) / file;
            // The first folder that has the file decides: if reading it fails, later folders are
            // not tried.
            if (std::filesystem::exists(path)) return readWav(path.string(), error);
            if (file.is_absolute()) break;
        }
        error = "sound file " + std::string(name) + " not found in the sound folders";
        return nullptr;
    }
    std::string known;
    for (const auto& [n, make] : madeSounds()) known += (known.empty() ? "" : ", ") + n;
    for (const std::string& n : synth::names()) known += (known.empty() ? "" : ", ") + n;
    error = "unknown sound \"" + std::string(name) + "\": neither a made sound (" + known +
            ") nor a .wav file";
    return nullptr;
}
}  // namespace

// Replaces the whole list, the default "." included.
void setSoundFolders(std::vector<std::string> list) { folders() = std::move(list); }

void addMadeSound(std::string name, std::function<std::shared_ptr<AudioClip>()> make) {
    // Adding a name a second time replaces its maker.
    madeSounds()[std::move(name)] = std::move(make);
}

void registerAudioTypes() {
    registry().add<AudioSource>();
    assets().addLoader(std::string(AudioClip::kAssetType), &loadClip);
}

}  // namespace sp
