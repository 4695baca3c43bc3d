// Helpers of the core's tests: a hash for painting pictures that are the same on every run, and
// step chains that merge rects in the ways the analysis can be set up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/AnalyzeSteps.h"

namespace carvo::test {

inline uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

struct MergeChain {
    int firstColors;       // maxColors of the count after the split
    int lastColors;        // of the count that ends the chain
    bool pairs;            // UNION_NEIGHBOR and UNION_NEIGHBOR_SMALLS instead of UNION_ONE_MAXRECT
    ColorClasses classes;  // of the near-rect merges (and of the small-rect merge)
    bool smallRects;       // UNION_SMALL_RECT after the near-rect merges
    int reduce;            // CLEAR_RECT_EDGE flags before the last count, 0: none
};

// Split, drop unchanged blocks, count, merge, count again.
inline std::vector<std::unique_ptr<AnalyzeStepDef>> MakeSteps(const MergeChain& c) {
    std::vector<std::unique_ptr<AnalyzeStepDef>> steps;
    steps.push_back(std::make_unique<AnalyzeStepSplitRects>(32, 24, 16));
    steps.push_back(std::make_unique<AnalyzeStepDef>(CLEAR_NO_CHANGE_RECT));
    steps.push_back(std::make_unique<AnalyzeStaticColors>(c.firstColors));
    if (c.pairs) {
        steps.push_back(std::make_unique<AnalyzeNeighborBlk>(1));
        steps.push_back(std::make_unique<AnalyzeNeighborBlk>(2));
        steps.push_back(std::make_unique<AnalyzeStepDef>(UNION_NEIGHBOR_SMALLS));
    } else {
        steps.push_back(std::make_unique<AnalyzeUnionOneMaxBlk>(10));
    }
    steps.push_back(std::make_unique<AnalyzeStepDef>(UNION_SAME_RECT_X));
    steps.push_back(std::make_unique<AnalyzeStepDef>(UNION_SAME_RECT_Y));
    for (int id : {UNION_NEAR_RECT_X, UNION_NEAR_RECT_Y}) {
        auto near = std::make_unique<AnalyzeUnionNearBlk>(id);
        near->colorClasses = c.classes;
        steps.push_back(std::move(near));
    }
    if (c.smallRects) {
        auto small = std::make_unique<AnalyzeUnionSmallBlk>();
        small->colorClasses = c.classes;
        steps.push_back(std::move(small));
    }
    if (c.reduce)
        steps.push_back(std::make_unique<AnalyzeReduceBlk>(c.reduce));
    steps.push_back(std::make_unique<AnalyzeStaticColors>(c.lastColors));
    return steps;
}

}  // namespace carvo::test
