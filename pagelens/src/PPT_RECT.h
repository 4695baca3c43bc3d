// A rectangle in the pixel space of the page picture.
#pragma once

#include "PPT_OBJ.h"
#include "PptStream.h"

class PPT_RECT : public PPT_OBJ {
public:
    // Four doubles, 32 bytes, in the order x, y, width, height; read must use the same order.
    bool write(QDataStream& s) const override {
        for (float v : {x, y, width, height})
            pagelens::writeReal(s, v);
        return s.status() == QDataStream::Ok;
    }
    bool read(QDataStream& s) override {
        // Goes through pointers so that the loop fills the fields themselves.
        for (float* v : {&x, &y, &width, &height})
            pagelens::readReal(s, *v);
        return readDone(s);
    }

    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};
