// The playback device's mute switch as the panels reach it: the plug-in installs the audio
// endpoint functions at start-up. GUI thread.
#pragma once

#include <functional>

#include <QString>

namespace confera {

class PlaybackMute {
public:
    using Setter = std::function<void(bool mute, const QString& deviceName)>;

    static void install(Setter setter);
    // Mutes or unmutes the named playback device; false when no setter is installed.
    static bool set(bool mute, const QString& deviceName);
};

}  // namespace confera
