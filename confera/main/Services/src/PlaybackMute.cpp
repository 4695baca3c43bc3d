/*
 * Passes mute requests for a named playback device to one installed setter function.
 */
#include "confera_services/PlaybackMute.h"

namespace confera {

namespace {

PlaybackMute::Setter& PlaybackMuteSetter() {
    static PlaybackMute::Setter setter;
    return setter;
}

}  // namespace

void PlaybackMute::install(Setter setter) { PlaybackMuteSetter() = std::move(setter); }

bool PlaybackMute::set(bool mute, const QString& deviceName) {
    if (!PlaybackMuteSetter())
        return false;
    PlaybackMuteSetter()(mute, deviceName);
    // True means that a setter ran; the setter returns nothing, so its success is not known here.
    return true;
}

}  // namespace confera
