// One click's worth of effects: groups played one after another.
#pragma once

#include <cstdint>
#include <vector>

#include "AnimGroup.h"

struct AnimStep {
    int32_t number = 0;  // from 1
    int16_t kind = 2;    // trigger of the first effect of the last group; 1 waits for a click
    std::vector<AnimGroup> groups;
    uint32_t total = 0;  // ms
};
