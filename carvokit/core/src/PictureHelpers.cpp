#include "PictureHelpers.h"

#include <cstring>

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
#include <x264.h>
}

namespace carvo {

struct H264Encoder {
    x264_t* handle = nullptr;
    int width = 0;
    int height = 0;
    int submitted = 0;
    int64_t nextPts = 0;
    int64_t unused = 0;
};

int PictureSize(AVPixelFormat fmt, int width, int height) {
    return av_image_get_buffer_size(fmt, width, height, 1);
}

void PictureFill(Picture& pic, const uint8_t* buffer, AVPixelFormat fmt, int width, int height) {
    pic = Picture();
    av_image_fill_arrays(pic.data, pic.linesize, buffer, fmt, width, height, 1);
}

bool ScalePicture(const Picture& src, AVPixelFormat srcFmt, int sw, int sh, Picture& dst,
                  AVPixelFormat dstFmt, int dw, int dh) {
    SwsContext* ctx = sws_getContext(sw, sh, srcFmt, dw, dh, dstFmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!ctx)
        return false;
    sws_scale(ctx, src.data, src.linesize, 0, sh, dst.data, dst.linesize);
    sws_freeContext(ctx);
    return true;
}

bool ConvertPicture(AVPixelFormat srcFmt, const uint8_t* src, AVPixelFormat dstFmt, uint8_t* dst, int width,
                    int height) {
    Picture s, d;
    PictureFill(s, src, srcFmt, width, height);
    PictureFill(d, dst, dstFmt, width, height);
    SwsContext* ctx =
        sws_getContext(width, height, srcFmt, width, height, dstFmt, SWS_POINT, nullptr, nullptr, nullptr);
    if (!ctx)
        return true;
    sws_scale(ctx, s.data, s.linesize, 0, height, d.data, d.linesize);
    sws_freeContext(ctx);
    return true;
}

H264Encoder* OpenH264Encoder(int width, int height, int rcKind, float quality, int bitRate, int fps,
                             int keyIntervalSec, const char* preset, const char* tune, const char* profile) {
    x264_param_t p;
    x264_param_default(&p);
    if (x264_param_default_preset(&p, preset, tune) < 0)
        return nullptr;
    p.i_log_level = -1;
    p.i_width = width;
    p.i_height = height;
    p.i_fps_num = static_cast<uint32_t>(fps > 0 ? fps : 1);
    p.i_fps_den = 1;
    p.i_keyint_max = (fps > 0 ? fps : 1) * keyIntervalSec;
    p.i_scenecut_threshold = 0;
    p.i_bframe = 0;
    p.i_bframe_pyramid = 0;
    p.rc.i_qp_constant = static_cast<int>(quality);
    p.rc.i_qp_min = static_cast<int>(quality);
    p.rc.i_qp_max = 51;
    p.rc.f_rate_tolerance = 0.1f;
    p.i_threads = 1;
    const int kbit = bitRate / 1000;
    if (rcKind == 2) {
        p.rc.i_rc_method = X264_RC_ABR;
        p.rc.i_bitrate = kbit;
        p.rc.i_vbv_max_bitrate = kbit;
        p.rc.i_vbv_buffer_size = kbit;
        p.rc.f_ip_factor = 1.4f;
    } else if (rcKind == 1) {
        p.rc.i_rc_method = X264_RC_CRF;
        p.rc.f_rf_constant = quality;
        p.rc.f_rf_constant_max = 51.0f;
        p.rc.f_ip_factor = 5.0f;
        if (kbit != 0) {
            p.rc.i_vbv_max_bitrate = kbit;
            p.rc.i_vbv_buffer_size = kbit;
        }
    }
    x264_param_apply_fastfirstpass(&p);
    x264_param_apply_profile(&p, profile);
    x264_t* h = x264_encoder_open(&p);
    if (!h)
        return nullptr;
    auto* enc = new H264Encoder;
    enc->handle = h;
    enc->width = width;
    enc->height = height;
    return enc;
}

int EncodeH264Picture(H264Encoder* enc, AVPixelFormat fmt, const uint8_t* buffer, int width, int height,
                      int& frameType, uint8_t* out, int room, float& crf) {
    if (!enc || fmt != AV_PIX_FMT_YUV420P)
        return 0;
    x264_picture_t in, outPic;
    x264_picture_init(&in);
    in.img.i_csp = X264_CSP_I420;
    in.img.i_plane = 3;
    auto* base = const_cast<uint8_t*>(buffer);
    in.img.plane[0] = base;
    in.img.i_stride[0] = width;
    in.img.plane[1] = base + width * height;
    in.img.i_stride[1] = width / 2;
    in.img.plane[2] = base + width * height + (width * height) / 4;
    in.img.i_stride[2] = width / 2;
    in.i_pts = enc->nextPts++;
    in.i_type = enc->submitted == 0 ? X264_TYPE_AUTO : (frameType == 1 ? X264_TYPE_IDR : X264_TYPE_AUTO);
    ++enc->submitted;
    x264_nal_t* nals = nullptr;
    int nNal = 0;
    const int n = x264_encoder_encode(enc->handle, &nals, &nNal, &in, &outPic);
    if (n <= 0)
        return n;
    if (n > room)
        return 0;
    frameType = outPic.b_keyframe && outPic.i_type == X264_TYPE_IDR ? 1 : (outPic.b_keyframe ? 1 : 0);
    crf = outPic.prop.f_crf_avg;
    std::memcpy(out, nals[0].p_payload, static_cast<size_t>(n));
    return n;
}

void CloseH264Encoder(H264Encoder* enc) {
    if (!enc)
        return;
    x264_encoder_close(enc->handle);
    delete enc;
}

int H264EncoderWidth(const H264Encoder* enc) { return enc ? enc->width : 0; }

int H264EncoderHeight(const H264Encoder* enc) { return enc ? enc->height : 0; }

}  // namespace carvo
