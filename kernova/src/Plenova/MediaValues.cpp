/*
 * Translates camera ids, texts, camera descriptions and video frames field by field between the
 * SDK's records and the core's. The list functions loop over their input in order and reuse the
 * single-value ones, so how an id or a text is turned over is decided in one place. Each id
 * conversion asks meetingSide() again, so its result depends on the side installed at that moment.
 */
#include "MediaValues.h"

#include "IMeetingSide.h"

namespace kernova::media {

Bridgeon::UsrCamID toSdkCamera(const CVT::UserCameraID& camera) {
    Bridgeon::UsrCamID sdk;
    // While no side is installed this gives terminal id 0; the camera number passes through
    // unchanged either way.
    sdk.termID = meetingSide().terminalOf(camera.memberId);
    sdk.camID = camera.camera;
    return sdk;
}

CVT::UserCameraID fromSdkCamera(const Bridgeon::UsrCamID& camera) {
    CVT::UserCameraID core;
    core.memberId = meetingSide().memberOf(camera.termID);
    core.camera = camera.camID;
    return core;
}

CVT::UserCameraIDList fromSdkCameras(const ZArray<Bridgeon::UsrCamID>& cameras) {
    CVT::UserCameraIDList list;
    list.reserve(cameras.size());
    for (int i = 0; i < cameras.size(); ++i)
        list.push_back(fromSdkCamera(cameras[i]));
    return list;
}

ZArray<Bridgeon::UsrCamID> toSdkCameras(const std::vector<CVT::UserCameraID>& cameras) {
    ZArray<Bridgeon::UsrCamID> array;
    for (const CVT::UserCameraID& camera : cameras)
        array.push_back(toSdkCamera(camera));
    return array;
}

// The length is passed explicitly, so an embedded zero does not end the text: the bytes 'a', 0,
// 'b' give a string of size 3.
std::string fromZString(const ZString& text) { return std::string(text.data(), text.length()); }

ZString toZString(const std::string& text) { return ZString(text.data(), static_cast<int>(text.size())); }

std::vector<std::string> fromSdkTexts(const ZArray<ZString>& texts) {
    std::vector<std::string> list;
    for (int i = 0; i < texts.size(); ++i)
        list.push_back(fromZString(texts[i]));
    return list;
}

void fromSdkCameraInfos(const ZArray<Bridgeon::CameraInfo>& from, CVT::CameraInfoList& to) {
    // The caller's list is replaced, not extended.
    to.clear();
    for (int i = 0; i < from.size(); ++i)
        to.push_back({from[i].cameraId, fromZString(from[i].name), from[i].width, from[i].height});
}

void fromSdkVideoFrame(const Bridgeon::RawFrame& from, CVT::VideoFrame& to) {
    to.bitsPerPixel = from.bitsPerPixel;
    to.seq = from.seq;
    to.width = from.width;
    to.height = from.height;
    to.stride = from.stride;
    to.time = from.time;
    to.data = from.data;
    to.size = from.size;
    to.pixels = from.pixels;
}

}  // namespace kernova::media
