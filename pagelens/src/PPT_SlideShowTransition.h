// The transition of a page: carried through reading and writing, not played.
#pragma once

#include <cstdint>

#include "PPT_OBJ.h"
#include "PptStream.h"

class PPT_SlideShowTransition : public PPT_OBJ {
public:
    // Takes 1 + 1 + 8 + 2 + 1 + 1 = 14 bytes, the 14 counted in kMinPageBytes. A field added here
    // must be added there and in read, or page counts are bounded wrongly.
    bool write(QDataStream& s) const override {
        s << value1 << value2;
        pagelens::writeReal(s, value3);
        s << value4 << value5 << value6;
        return s.status() == QDataStream::Ok;
    }
    bool read(QDataStream& s) override {
        s >> value1 >> value2;
        pagelens::readReal(s, value3);
        s >> value4 >> value5 >> value6;
        return readDone(s);
    }

    int8_t value1 = 0;
    int8_t value2 = 0;
    float value3 = 0;
    uint16_t value4 = 0;
    int8_t value5 = 0;
    int8_t value6 = 0;
};
