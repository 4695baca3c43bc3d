// The core's records of cameras and pictures, filled from the meeting SDK's records.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace CVT {

// One camera of a member.
struct CameraInfo {
    int cameraId = 0;
    std::string name;
    int width = 0;
    int height = 0;
};
using CameraInfoList = std::vector<CameraInfo>;

// One picture of a camera: top-down rows of 32-bit pixels. The bytes stay valid as long as this
// record or a copy of it lives.
struct VideoFrame {
    int bitsPerPixel = 0;
    int seq = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    long long time = 0;
    const char* data = nullptr;
    int size = 0;
    std::shared_ptr<const void> pixels;
};

// What a member's media does.
namespace MediaState {
constexpr int Playing = 0;
constexpr int Paused = 1;
constexpr int Stopped = 2;
}  // namespace MediaState

// What plays: the member who plays, the state and the file.
struct MediaInfo {
    std::string memberId;
    int state = MediaState::Stopped;
    std::string file;
};

// One frame of a member's media: 32-bit pixels, top-down rows, all bytes.
struct MediaFrame {
    int type = 0;
    std::string data;
    int width = 0;
    int height = 0;
    long long time = 0;
};

// Statistics of one stream; the values are the SDK's.
struct StreamStatistics {
    std::string memberId;
    short camera = 0;
    float rate = 0;
    int bytes = 0;
    short lost = 0;
};

}  // namespace CVT
