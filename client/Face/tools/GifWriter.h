// Writes GIF89a files from 8-bit indexed frames, each with its delay; looping when there are
// several. Used by the face-data generator and the tests that need animated pictures.
#pragma once

#include <vector>

#include <QByteArray>
#include <QImage>

namespace gifwriter {

struct Frame {
    QImage image;         // any format; converted to 256 colours, with an alpha channel to 255 and
                          // a transparent one for the pixels at most half opaque
    int delayHundredths;  // how long it shows
};

// An empty array when there are no frames or they differ in size.
QByteArray WriteGif(const std::vector<Frame>& frames);

}  // namespace gifwriter
