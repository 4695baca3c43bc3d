// Decisions of the settings dialog's audio and camera pages without widgets: the device list shown
// in a combo box (with its default entry and an unplugged device kept under a suffix), the
// configuration the page hands to the engine, the volume rules and the texts of the device tests.
#pragma once

#include <QString>
#include <QStringList>

namespace confera {

// The first entry of both audio lists, translated once and kept for the process.
QString getDefaultDevName();
// The suffix of a chosen device that is no longer present.
QString unpluggedSuffix();

// A list entry as a device name: the default entry becomes empty, an unplugged entry loses its
// suffix (compared case-sensitively).
QString normaliseDevName(const QString& entry);
// A list entry as the system names it: the default entry is empty, any other is unchanged.
QString devNameForSys(const QString& entry);

struct DevListView {
    QStringList entries;
    int selected = -1;  // -1: nothing to select (empty list)
};

// The combo box of a device list: the default entry first when there are devices, then the
// devices; the wanted device (a name, empty for the default) selected. A wanted device that is
// missing is put first with the unplugged suffix and the default entry selected.
DevListView buildDevList(const QStringList& devices, const QString& wanted);

// What the page hands to the engine.
struct AudioChoice {
    QString mic;  // empty: the system default
    QString speaker;
    bool agc = false;
    bool hifi = false;
};

// The configuration from the page: the current entries of both lists (index 0, the default entry,
// gives an empty name) with the Hi-Fi box, names normalised as the engine takes them.
AudioChoice audioChoiceFromPage(int micIndex, const QString& micText, int speakerIndex,
                                const QString& speakerText, bool hifi);

// The microphone volume the engine gets for a slider value: at least 1.
int micVolumeForSlider(int value);
// The speaker slider for a device: 0 while muted.
int speakerSliderValue(bool muted, int deviceVolume);
struct SpeakerVolumeSteps {
    bool unmute = false;     // switch the device's mute off first
    bool setVolume = false;  // then set the volume
};
// A move of the speaker slider to value: a muted device is unmuted by any value but 0; moving a
// muted device to 0 changes nothing.
SpeakerVolumeSteps speakerVolumeSteps(bool muted, int value);

// Device tests: the microphone records for five seconds, plays the recording back for five when it
// heard something; the speaker test plays a ring tone for three.
inline constexpr int kMicRecordMs = 5000;
inline constexpr int kMicPlayMs = 5000;
inline constexpr int kRingMs = 3000;
inline constexpr int kCountdownStart = 6;  // counted down before the first text: 5, 4, ...
inline constexpr int kHeardLevel = 2;      // a microphone level above it counts as sound
inline constexpr int kMaxLevel = 9;
QString recordingText();  // with %1 for the seconds left
QString playingBackText();
QString noSoundText();
QString micNormalText();
QString ringPlayingText();
QString ringDoneText();
QString countdownText(const QString& desc, int count);

// The camera page's state text: 0 failed, 1 opening, 2 open, anything else empty.
QString cameraStateText(int state);
// The state shown after binding the preview to a device in the engine's device state (0 counts as
// opening), and after the engine's open result.
int cameraStateAfterBind(int devState);
int cameraStateAfterResult(bool ok);

}  // namespace confera
