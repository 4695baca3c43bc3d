// The meeting window's small dialogs: the device settings (camera, microphone, speaker lists and
// what a choice applies) and moving the own audio to a telephone (the question and the failure
// tip). Texts are UTF-8.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kernova/IAudioManager.h"

namespace meeting_wnd {

// The option tags of the three device lists.
enum DeviceTag { kCameraTag = 0, kMicrophoneTag = 1, kSpeakerTag = 2 };

inline constexpr int kDeviceRowHeight = 32;
inline constexpr int kDeviceSectionExtra = 30;

struct stDeviceRow {
    std::string userData;  // the camera id, or the audio device's name
    std::string text;      // shown, and its tooltip
    bool selected = false;
};

// Cameras in the core's order, named by nameOf, the current one selected.
std::vector<stDeviceRow> CameraRows(const std::vector<std::string>& ids, const std::string& current,
                                    const std::function<std::string(const std::string&)>& nameOf);
// Microphones or speakers: the chosen one selected, or the first when none is chosen.
std::vector<stDeviceRow> AudioRows(const std::vector<std::string>& names, const std::string& chosen);

struct stDeviceSectionHeights {
    int list = 0;
    int section = 0;
};
stDeviceSectionHeights DeviceSectionHeights(size_t rows);

// What a newly selected option applies: the camera by id, or the audio record with the new name.
struct stDeviceChoice {
    enum Kind { None, Camera, Audio } kind = None;
    std::string cameraId;
    IAudioManager::AudioCfg audio;
};
stDeviceChoice DecideDeviceChoice(int tag, const std::string& userData,
                                  const IAudioManager::AudioCfg& current);

// Moving the own audio to a telephone.
std::string TelephoneSwitchQuestion(const std::string& loginUserName);
inline constexpr char kHostCannotSwitchTip[] = "您当前已是主持人，不可切换电话参会！";
std::string TelephoneSwitchFailureTip(int code, bool isHost);

}  // namespace meeting_wnd
