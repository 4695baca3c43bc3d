// Where a shape stands for the frame being drawn.
#pragma once

#include <cstdint>

class PPT_Effect;
class PPT_Shape;

struct ShapeAnimState {
    enum State { UNTOUCHED = 0, SHOWN = 1, MOVING = 2, HIDDEN = 3 };

    const PPT_Shape* shape = nullptr;  // none for an effect naming no shape
    int state = UNTOUCHED;
    const PPT_Effect* effect = nullptr;  // the effect that decided the state
    uint32_t duration = 0;               // ms, while moving
    uint32_t elapsed = 0;
};
