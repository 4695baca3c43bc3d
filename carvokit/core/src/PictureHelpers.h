// Pixel-format conversion and scaling (libswscale) and the x264 wrapper.
#pragma once

#include <cstdint>

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace carvo {

struct Picture {
    uint8_t* data[8] = {};
    int linesize[8] = {};
};

int PictureSize(AVPixelFormat fmt, int width, int height);
void PictureFill(Picture& pic, const uint8_t* buffer, AVPixelFormat fmt, int width, int height);
bool ScalePicture(const Picture& src, AVPixelFormat srcFmt, int sw, int sh, Picture& dst,
                  AVPixelFormat dstFmt, int dw, int dh);
bool ConvertPicture(AVPixelFormat srcFmt, const uint8_t* src, AVPixelFormat dstFmt, uint8_t* dst, int width,
                    int height);

struct H264Encoder;
H264Encoder* OpenH264Encoder(int width, int height, int rcKind, float quality, int bitRate, int fps,
                             int keyIntervalSec, const char* preset, const char* tune, const char* profile);
// Bytes written; 0 when nothing was produced or it did not fit; negative on an x264 error.
// frameType: 1 asks for (and reports) an IDR picture.
int EncodeH264Picture(H264Encoder* enc, AVPixelFormat fmt, const uint8_t* buffer, int width, int height,
                      int& frameType, uint8_t* out, int room, float& crf);
void CloseH264Encoder(H264Encoder* enc);
int H264EncoderWidth(const H264Encoder* enc);
int H264EncoderHeight(const H264Encoder* enc);

}  // namespace carvo
