// A picture as plain bytes: a format number (0 unset, 1 32-bit RGB, 2 32-bit ARGB), width, height
// and a copy of the pixel bytes. Header only, like ZString.
#pragma once

#include "zutils/ZString.h"

class ZImage {
public:
    enum Format { FormatUnset = 0, FormatRGB32 = 1, FormatARGB32 = 2 };

    void setFormat(int format) { m_format = format; }
    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }
    // Copies length bytes; an empty or null payload leaves no pixels.
    void setData(const char* data, int length) {
        m_data.Assign(length > 0 ? data : nullptr, length > 0 ? length : 0);
    }

    int getFormat() const { return m_format; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const char* getData() const { return m_data.data(); }
    int getDataSize() const { return m_data.size(); }

private:
    int m_format = FormatUnset;
    int m_width = 0;
    int m_height = 0;
    ZString m_data;
};
