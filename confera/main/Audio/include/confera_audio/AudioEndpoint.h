// Mute state and master volume of the system's sound devices, named as the meeting engine names them
// (the device description); an empty name is the default device of the direction. Nothing is
// reported: a device or sound server that cannot be reached reads as not muted, leaves a read volume
// unchanged and ignores a change.
#pragma once

#include <QString>

namespace confera {

// Direction of a device: playback, anything else is recording.
inline constexpr int kAudioRender = 0;
inline constexpr int kAudioCapture = 1;

// Whether the playback device is muted.
bool getSpeakerMute(const QString& name);
void setSpeakerMute(bool mute, const QString& name);
// Volume 0 to 255 (the loudest channel; full scale is the device's normal volume, above it reads
// 255). volume is written only when the device was reached.
void getDevVolume(int& volume, const QString& name, int direction);
void setDevVolume(int volume, const QString& name, int direction);

}  // namespace confera
