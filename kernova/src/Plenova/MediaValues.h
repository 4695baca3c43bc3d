// Conversions between the meeting SDK's camera values (terminal ids, ZString, ZArray) and the
// core's (member ids, std types); member ids go through the installed meeting side.
#pragma once

#include <string>
#include <vector>

#include "bridgeon/BridgeonRecords.h"
#include "bridgeon/VideoRecords.h"
#include "kernova_records/MediaRecords.h"
#include "kernova_records/MeetingRecords.h"

namespace kernova::media {

Bridgeon::UsrCamID toSdkCamera(const CVT::UserCameraID& camera);
CVT::UserCameraID fromSdkCamera(const Bridgeon::UsrCamID& camera);
CVT::UserCameraIDList fromSdkCameras(const ZArray<Bridgeon::UsrCamID>& cameras);
ZArray<Bridgeon::UsrCamID> toSdkCameras(const std::vector<CVT::UserCameraID>& cameras);
std::string fromZString(const ZString& text);
ZString toZString(const std::string& text);
std::vector<std::string> fromSdkTexts(const ZArray<ZString>& texts);
void fromSdkCameraInfos(const ZArray<Bridgeon::CameraInfo>& from, CVT::CameraInfoList& to);
void fromSdkVideoFrame(const Bridgeon::RawFrame& from, CVT::VideoFrame& to);

}  // namespace kernova::media
