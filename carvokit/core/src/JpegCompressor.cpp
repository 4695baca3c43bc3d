#include <csetjmp>
#include <cstdio>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "core/RectEncoder.h"

namespace carvo {

struct StandardJpegCompressor::Impl {
    jpeg_compress_struct cinfo;
    struct Err {
        jpeg_error_mgr mgr;
        jmp_buf jump;
    } err;
    jpeg_destination_mgr dest;
    uint8_t* out = nullptr;
    int room = 0;
    int result = 0;
    bool overflow = false;
};

namespace {

void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<StandardJpegCompressor::Impl*>(cinfo->client_data);
    longjmp(err->err.jump, 1);
}

void OutputMessage(j_common_ptr) {}

void InitDest(j_compress_ptr cinfo) {
    auto* impl = static_cast<StandardJpegCompressor::Impl*>(cinfo->client_data);
    impl->dest.next_output_byte = impl->out;
    impl->dest.free_in_buffer = static_cast<size_t>(impl->room);
}

boolean EmptyBuffer(j_compress_ptr cinfo) {
    // The caller's buffer is all there is: more output is a failure, never a wait.
    auto* impl = static_cast<StandardJpegCompressor::Impl*>(cinfo->client_data);
    impl->overflow = true;
    longjmp(impl->err.jump, 1);
    return FALSE;
}

void TermDest(j_compress_ptr cinfo) {
    auto* impl = static_cast<StandardJpegCompressor::Impl*>(cinfo->client_data);
    impl->result = impl->room - static_cast<int>(impl->dest.free_in_buffer);
}

}  // namespace

StandardJpegCompressor::StandardJpegCompressor() : impl_(new Impl) {
    Impl& m = *impl_;
    m.cinfo.err = jpeg_std_error(&m.err.mgr);
    m.err.mgr.error_exit = ErrorExit;
    m.err.mgr.output_message = OutputMessage;
    jpeg_CreateCompress(&m.cinfo, JPEG_LIB_VERSION, sizeof(jpeg_compress_struct));
    m.cinfo.client_data = &m;
    m.dest.init_destination = InitDest;
    m.dest.empty_output_buffer = EmptyBuffer;
    m.dest.term_destination = TermDest;
    m.cinfo.dest = &m.dest;
    m.cinfo.input_components = 3;
    m.cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&m.cinfo);
    m.cinfo.dct_method = JDCT_IFAST;
}

StandardJpegCompressor::~StandardJpegCompressor() { jpeg_destroy_compress(&impl_->cinfo); }

int StandardJpegCompressor::CompressJpeg(const uint8_t* first, int width, int height, int stride,
                                         uint8_t* out, int room) {
    Impl& m = *impl_;
    m.out = out;
    m.room = room;
    m.result = 0;
    m.overflow = false;
    m.cinfo.image_width = static_cast<JDIMENSION>(width);
    m.cinfo.image_height = static_cast<JDIMENSION>(height);
    // The library reads the three input layouts itself (its own SIMD colour conversion); rows go
    // in straight from the source. An unknown layout feeds black rows.
    const bool known = format_ >= 1 && format_ <= 3;
    static const J_COLOR_SPACE kSpace[] = {JCS_RGB, JCS_EXT_BGR, JCS_EXT_XRGB, JCS_EXT_BGRX};
    m.cinfo.in_color_space = kSpace[known ? format_ : 0];
    m.cinfo.input_components = format_ == 1 || !known ? 3 : 4;
    std::vector<uint8_t> black(known ? 0 : static_cast<size_t>(width) * 3);
    if (setjmp(m.err.jump)) {
        jpeg_abort_compress(&m.cinfo);
        return -1;
    }
    jpeg_set_quality(&m.cinfo, quality_, TRUE);
    m.cinfo.dct_method = JDCT_IFAST;
    jpeg_start_compress(&m.cinfo, TRUE);
    const uint8_t* src = first;
    while (m.cinfo.next_scanline < m.cinfo.image_height) {
        const int left = static_cast<int>(m.cinfo.image_height - m.cinfo.next_scanline);
        const int n = left < 8 ? left : 8;
        JSAMPROW ptrs[8];
        for (int r = 0; r < n; ++r) {
            ptrs[r] = known ? const_cast<JSAMPROW>(src) : black.data();
            src += stride;
        }
        jpeg_write_scanlines(&m.cinfo, ptrs, static_cast<JDIMENSION>(n));
    }
    jpeg_finish_compress(&m.cinfo);
    return m.result;
}

}  // namespace carvo
