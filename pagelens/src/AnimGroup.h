// Effects of a step that start together; the group lasts as long as its longest effect.
#pragma once

#include <cstdint>
#include <vector>

class PPT_Effect;

struct AnimGroup {
    std::vector<const PPT_Effect*> effects;
    uint32_t duration = 0;  // ms
};
