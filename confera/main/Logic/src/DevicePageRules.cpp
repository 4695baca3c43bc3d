#include "confera_logic/DevicePageRules.h"

#include <QCoreApplication>

namespace confera {

QString getDefaultDevName() {
    static const QString text = QCoreApplication::translate("tabMic", "default device");
    return text;
}

QString unpluggedSuffix() {
    static const QString text = QCoreApplication::translate("tabMic", "(pulled out)");
    return text;
}

QString normaliseDevName(const QString& entry) {
    if (entry == getDefaultDevName())
        return QString();
    const QString suffix = unpluggedSuffix();
    if (entry.endsWith(suffix, Qt::CaseSensitive))
        return entry.left(entry.size() - suffix.size());
    return entry;
}

QString devNameForSys(const QString& entry) { return entry == getDefaultDevName() ? QString() : entry; }

DevListView buildDevList(const QStringList& devices, const QString& wanted) {
    DevListView view;
    if (!devices.isEmpty()) {
        view.entries << getDefaultDevName();
        view.entries << devices;
        view.selected = 0;
    }
    if (wanted.isEmpty())
        return view;
    const int found = view.entries.indexOf(wanted, devices.isEmpty() ? 0 : 1);
    if (found > 0) {
        view.selected = found;
        return view;
    }
    // Kept listed so the user sees what went; the default entry (now second) stays chosen, or the
    // kept entry alone when nothing is left.
    view.entries.prepend(wanted + unpluggedSuffix());
    view.selected = devices.isEmpty() ? 0 : 1;
    return view;
}

AudioChoice audioChoiceFromPage(int micIndex, const QString& micText, int speakerIndex,
                                const QString& speakerText, bool hifi) {
    AudioChoice choice;
    if (micIndex > 0)
        choice.mic = normaliseDevName(micText);
    if (speakerIndex > 0)
        choice.speaker = normaliseDevName(speakerText);
    choice.hifi = hifi;
    return choice;
}

int micVolumeForSlider(int value) { return value <= 0 ? 1 : value; }

int speakerSliderValue(bool muted, int deviceVolume) { return muted ? 0 : deviceVolume; }

SpeakerVolumeSteps speakerVolumeSteps(bool muted, int value) {
    SpeakerVolumeSteps steps;
    steps.unmute = muted && value != 0;
    steps.setVolume = !(muted && value == 0);
    return steps;
}

QString recordingText() {
    return QCoreApplication::translate(
        "tabMic", "Recording...(%1)\nTip: Please close to the microphone and speak loudly!");
}

QString playingBackText() { return QCoreApplication::translate("tabMic", "Playing...(%1)"); }

QString noSoundText() {
    return QCoreApplication::translate(
        "tabMic", "There is no sound, possible problems:\n1.Wrong microphone 2. No microphone");
}

QString micNormalText() { return QCoreApplication::translate("tabMic", "Microphone is normal!"); }

QString ringPlayingText() { return QCoreApplication::translate("tabMic", "Playing test tones..."); }

QString ringDoneText() {
    return QCoreApplication::translate("tabMic",
                                       "If no sound, possible problems:\n1. The speaker or headset does not "
                                       "be inserted \n2. Choose the wrong voice "
                                       "output device\n3. The speaker did not open or volume too small");
}

QString countdownText(const QString& desc, int count) { return desc.arg(count); }

QString cameraStateText(int state) {
    switch (state) {
    case 0: return QCoreApplication::translate("tabCamera", "Open the camera fails!");
    case 1: return QCoreApplication::translate("tabCamera", "Opening the camera...");
    case 2: return QCoreApplication::translate("tabCamera", "Open the camera successfully!");
    default: return QString();
    }
}

int cameraStateAfterBind(int devState) { return devState == 0 ? 1 : devState; }

int cameraStateAfterResult(bool ok) { return ok ? 2 : 0; }

}  // namespace confera
