// A shape that effects move: its id comes first on the wire, then its rectangle and picture.
#pragma once

#include <cstdint>

#include "PPT_PicDat.h"

class PPT_Shape : public PPT_PicDat {
public:
    bool write(QDataStream& s) const override {
        s << shapeId;
        return PPT_PicDat::write(s);
    }
    bool read(QDataStream& s) override {
        s >> shapeId;
        PPT_PicDat::read(s);
        return readDone(s);
    }
    void reset() override { PPT_PicDat::reset(); }

    uint16_t shapeId = 0;
};
