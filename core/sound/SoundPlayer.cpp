/*
 * Starts the placed sound on contact, either directly or through a delayed call to PlaySound by
 * its registered name.
 */
#include "core/sound/SoundPlayer.h"

namespace sp {

void SoundPlayer::describe(TypeBuilder<SoundPlayer>& t) {
    t.field("Audio", &SoundPlayer::Audio);
    t.field("delayTime", &SoundPlayer::delayTime);
    t.field("timer", &SoundPlayer::timer);
    t.op("PlaySound", &SoundPlayer::PlaySound);
}

void SoundPlayer::onTriggerEnter(Collider&) {
    // Each contact schedules its own delayed call.
    if (delayTime)
        invoke("PlaySound", timer);
    else
        PlaySound();
}

void SoundPlayer::PlaySound() {
    if (AudioSource* a = Audio.get()) a->play();
}

}  // namespace sp
