/*
 * Builds the default chain of analysis steps and turns step ids, parameters and colour classes
 * into readable text. The chain is an ordered list owned by the caller, and its order matters
 * because later steps work on the rects and colour counts left by earlier ones. No function here
 * reads pixels or keeps changing state between calls.
 */
#include "core/AnalyzeSteps.h"

#include <cstdio>

namespace carvo {

const char* StepName(int id) {
    static const char* const names[] = {"GETDIFF_RECTS",         "SPLIT_RECTS",       "CLEAR_NO_CHANGE_RECT",
                                        "STATIC_RECT_COLORS",    "UNION_ONE_MAXRECT", "UNION_NEIGHBOR",
                                        "UNION_NEIGHBOR_SMALLS", "UNION_SAME_RECT_X", "UNION_SAME_RECT_Y",
                                        "UNION_NEAR_RECT_X",     "UNION_NEAR_RECT_Y", "UNION_SMALL_RECT",
                                        "CLEAR_RECT_EDGE"};
    // The id is the index into the table, so names must keep their places and the bound of 12 must
    // grow with the table.
    return id >= 0 && id <= 12 ? names[id] : "unknow";
}

const char* StepParamHelp(int id) {
    switch (id) {
    case 1: return "block size:blkW;blkH;minH";
    case 3: return "max colors(1~256):n";
    case 5: return ":timesID(e.g:1)";
    case 9: return "colors  (e.g:1;2;4)";
    case 10: return "colors; (e.g:1;2;4)";
    case 11: return "colors; (e.g:1;2;4)";
    case 12: return "[X][Y];[WHEN_NO_NEIGHBOR];";
    default: return "";
    }
}

void AnalyzeStepSplitRects::DescribeParams(std::string& out) const {
    // The fixed text takes 26 characters and four 32-bit ints at most 11 each, 70 in all, so 96
    // bytes are enough.
    char buf[96];
    std::snprintf(buf, sizeof buf, "blkW=%d, blkH=%d, minW=%d, minH=%d", blkW, blkH, minW, minH);
    out = buf;
}

void DescribeClasses(const ColorClasses& classes, std::string& out) {
    if (classes.empty()) {
        out = "NULL";
        return;
    }
    out.clear();
    int n = 0;
    for (const auto& [id, limit] : classes) {
        // The test comes before the append, so twenty limits are written and the twenty-first
        // entry ends the loop.
        if (n++ == 20)
            break;
        out += std::to_string(limit) + ";";
    }
}

void AnalyzeReduceBlk::DescribeParams(std::string& out) const {
    out.clear();
    // The flags are independent bits: 0x103 gives all three words, 0x2 only ReduceY.
    if (reduceFlags & 0x1)
        out += "ReduceX;";
    if (reduceFlags & 0x2)
        out += "ReduceY;";
    if (reduceFlags & 0x100)
        out += "ReduceWhenNoNeighbor;";
}

}  // namespace carvo

namespace carvo {

std::vector<std::unique_ptr<AnalyzeStepDef>> MakeDefaultSteps() {
    std::vector<std::unique_ptr<AnalyzeStepDef>> steps;
    // Each pair is an id and a colour limit. The largest limit equals the 4 given to
    // AnalyzeStaticColors; raising it alone would gain nothing, as sets with more than 4 colours
    // have already overflowed.
    const ColorClasses classes{{0, 1}, {1, 4}};
    steps.push_back(std::make_unique<AnalyzeStepSplitRects>(32, 24, 16));
    // Runs before the colour count so that unchanged blocks are gone and their pixels need no
    // counting.
    steps.push_back(std::make_unique<AnalyzeStepDef>(CLEAR_NO_CHANGE_RECT));
    steps.push_back(std::make_unique<AnalyzeStaticColors>(4));
    steps.push_back(std::make_unique<AnalyzeUnionOneMaxBlk>(10));
    steps.push_back(std::make_unique<AnalyzeStepDef>(UNION_SAME_RECT_X));
    steps.push_back(std::make_unique<AnalyzeStepDef>(UNION_SAME_RECT_Y));
    auto nearX = std::make_unique<AnalyzeUnionNearBlk>(UNION_NEAR_RECT_X);
    // Has to be set before the push, since std::move leaves nearX null.
    nearX->colorClasses = classes;
    steps.push_back(std::move(nearX));
    auto nearY = std::make_unique<AnalyzeUnionNearBlk>(UNION_NEAR_RECT_Y);
    nearY->colorClasses = classes;
    steps.push_back(std::move(nearY));
    auto small = std::make_unique<AnalyzeUnionSmallBlk>();
    small->colorClasses = classes;
    steps.push_back(std::move(small));
    // Repeats the two same-rect unions because the near and small unions may have formed rects
    // that can now be joined.
    steps.push_back(std::make_unique<AnalyzeStepDef>(UNION_SAME_RECT_X));
    steps.push_back(std::make_unique<AnalyzeStepDef>(UNION_SAME_RECT_Y));
    // Counts once more, as merging has changed the rects since the first count.
    steps.push_back(std::make_unique<AnalyzeStaticColors>(4));
    return steps;
}

}  // namespace carvo
