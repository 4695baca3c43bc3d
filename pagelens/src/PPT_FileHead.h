// The head of slide-animation data: magic, version and the slide's size.
#pragma once

#include <cstdint>

#include "PPT_OBJ.h"
#include "PptStream.h"

class PPT_FileHead : public PPT_OBJ {
public:
    static constexpr uint32_t kMagic = 0x5054414D;  // "MATP" in memory, 50 54 41 4D on the wire
    static constexpr uint32_t kVersion = 2;

    bool write(QDataStream& s) const override {
        s << magic << version;
        pagelens::writeReal(s, slideWidth);
        pagelens::writeReal(s, slideHeight);
        return s.status() == QDataStream::Ok;
    }
    bool read(QDataStream& s) override {
        s >> magic >> version;
        pagelens::readReal(s, slideWidth);
        pagelens::readReal(s, slideHeight);
        return readDone(s);
    }

    uint32_t magic = kMagic;
    uint32_t version = kVersion;
    float headValue = 72.0f;  // in memory only
    float slideWidth = 0;
    float slideHeight = 0;
};
