// An animation effect: a shape entering from the left, or leaving to the right (exitFlag -1).
#pragma once

#include <cstdint>

#include "PPT_Timing.h"

class PPT_Effect : public PPT_OBJ {
public:
    bool write(QDataStream& s) const override {
        s << order << shapeId << param1 << param2 << exitFlag;
        return timing.write(s);
    }
    bool read(QDataStream& s) override {
        s >> order >> shapeId >> param1 >> param2 >> exitFlag;
        timing.read(s);
        return readDone(s);
    }
    void reset() override { timing.reset(); }

    bool isExit() const { return exitFlag == -1; }

    uint16_t order = 0;
    uint16_t shapeId = 0;
    uint16_t param1 = 0;
    uint16_t param2 = 0;
    int8_t exitFlag = 0;
    PPT_Timing timing;
};
