// A rectangle with a picture.
#pragma once

#include <QByteArray>

#include "PPT_RECT.h"

class PPT_PicDat : public PPT_RECT {
public:
    bool write(QDataStream& s) const override {
        PPT_RECT::write(s);
        pagelens::writeBytes(s, picture);
        return s.status() == QDataStream::Ok;
    }
    // The rectangle comes first on the wire. If it fails, the stream stays failed and readBytes
    // just leaves the picture empty.
    bool read(QDataStream& s) override {
        PPT_RECT::read(s);
        pagelens::readBytes(s, picture);
        return readDone(s);
    }
    // Clears the picture alone; the coordinates keep their values.
    void reset() override { picture.clear(); }

    QByteArray picture;
};
