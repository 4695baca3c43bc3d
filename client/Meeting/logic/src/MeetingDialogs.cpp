/*
 * Prepares the rows, heights, choices and texts of the meeting's dialogs, without state of its
 * own. The userData of a picked device and its section's tag go to DecideDeviceChoice, which says
 * what to change.
 */
#include "MeetingLogic/MeetingDialogs.h"

namespace meeting_wnd {

std::vector<stDeviceRow> CameraRows(const std::vector<std::string>& ids, const std::string& current,
                                    const std::function<std::string(const std::string&)>& nameOf) {
    std::vector<stDeviceRow> rows;
    // Without a name lookup the id itself is shown.
    for (const std::string& id : ids)
        rows.push_back({id, nameOf ? nameOf(id) : id, id == current});
    return rows;
}

std::vector<stDeviceRow> AudioRows(const std::vector<std::string>& names, const std::string& chosen) {
    std::vector<stDeviceRow> rows;
    // With nothing chosen the first row is marked, as the list is still empty only then.
    for (const std::string& name : names)
        rows.push_back({name, name, chosen.empty() ? rows.empty() : name == chosen});
    return rows;
}

stDeviceSectionHeights DeviceSectionHeights(size_t rows) {
    const int list = static_cast<int>(rows) * kDeviceRowHeight;
    return {list, list + kDeviceSectionExtra};
}

stDeviceChoice DecideDeviceChoice(int tag, const std::string& userData,
                                  const IAudioManager::AudioCfg& current) {
    stDeviceChoice choice;
    if (userData.empty())
        return choice;
    if (tag == kCameraTag) {
        choice.kind = stDeviceChoice::Camera;
        choice.cameraId = userData;
        return choice;
    }
    choice.kind = stDeviceChoice::Audio;
    // Starts from the current settings so that the other audio device is kept; a tag that is
    // neither camera nor microphone changes the speaker.
    choice.audio = current;
    (tag == kMicrophoneTag ? choice.audio.mic : choice.audio.speaker) = userData;
    return choice;
}

std::string TelephoneSwitchQuestion(const std::string& loginUserName) {
    return "确定转到电话“" + loginUserName + "”参会吗？";
}

std::string TelephoneSwitchFailureTip(int code, bool isHost) {
    // A host gets the host's tip whatever the code, and code 33 gives it to anyone.
    return code == 33 || isHost ? kHostCannotSwitchTip : "切换电话参会失败，请尝试重新切换！";
}

}  // namespace meeting_wnd
