// The step objects of the changed-rectangle analysis and the encoder settings that carry them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace carvo {

enum StepId {
    GETDIFF_RECTS = 0,
    SPLIT_RECTS = 1,
    CLEAR_NO_CHANGE_RECT = 2,
    STATIC_RECT_COLORS = 3,
    UNION_ONE_MAXRECT = 4,
    UNION_NEIGHBOR = 5,
    UNION_NEIGHBOR_SMALLS = 6,
    UNION_SAME_RECT_X = 7,
    UNION_SAME_RECT_Y = 8,
    UNION_NEAR_RECT_X = 9,
    UNION_NEAR_RECT_Y = 10,
    UNION_SMALL_RECT = 11,
    CLEAR_RECT_EDGE = 12,
};

const char* StepName(int id);
const char* StepParamHelp(int id);

// Class id to colour limit, read in ascending class id.
using ColorClasses = std::map<uint16_t, uint16_t>;

class AnalyzeStepDef {
public:
    explicit AnalyzeStepDef(int id) : stepId(id) {}
    virtual ~AnalyzeStepDef() = default;
    virtual void DescribeParams(std::string& out) const { out = "NULL"; }
    int stepId;
};

class AnalyzeStepSplitRects : public AnalyzeStepDef {
public:
    AnalyzeStepSplitRects(int w, int h, int minHeight)
        : AnalyzeStepDef(SPLIT_RECTS), blkW(w), blkH(h), minW(minHeight), minH(minHeight) {}
    void DescribeParams(std::string& out) const override;
    int blkW, blkH, minW, minH;
};

class AnalyzeStaticColors : public AnalyzeStepDef {
public:
    explicit AnalyzeStaticColors(int n) : AnalyzeStepDef(STATIC_RECT_COLORS), maxColors(n) {}
    void DescribeParams(std::string& out) const override { out = std::to_string(maxColors); }
    int maxColors;
};

class AnalyzeUnionOneMaxBlk : public AnalyzeStepDef {
public:
    explicit AnalyzeUnionOneMaxBlk(int n) : AnalyzeStepDef(UNION_ONE_MAXRECT), maxTimes(n) {}
    void DescribeParams(std::string& out) const override { out = std::to_string(maxTimes); }
    int maxTimes;
};

class AnalyzeNeighborBlk : public AnalyzeStepDef {
public:
    explicit AnalyzeNeighborBlk(int n) : AnalyzeStepDef(UNION_NEIGHBOR), timesID(n) {}
    void DescribeParams(std::string& out) const override { out = std::to_string(timesID); }
    int timesID;
};

void DescribeClasses(const ColorClasses& classes, std::string& out);

class AnalyzeUnionNearBlk : public AnalyzeStepDef {
public:
    explicit AnalyzeUnionNearBlk(int id) : AnalyzeStepDef(id) {}
    void DescribeParams(std::string& out) const override { DescribeClasses(colorClasses, out); }
    ColorClasses colorClasses;
};

class AnalyzeUnionSmallBlk : public AnalyzeStepDef {
public:
    AnalyzeUnionSmallBlk() : AnalyzeStepDef(UNION_SMALL_RECT) {}
    void DescribeParams(std::string& out) const override { DescribeClasses(colorClasses, out); }
    ColorClasses colorClasses;
};

class AnalyzeReduceBlk : public AnalyzeStepDef {
public:
    explicit AnalyzeReduceBlk(int flags) : AnalyzeStepDef(CLEAR_RECT_EDGE), reduceFlags(flags) {}
    void DescribeParams(std::string& out) const override;
    int reduceFlags;
};

// The capture thread's chain: split 32x24 (min 16), drop unchanged, 4 colours, the merges.
std::vector<std::unique_ptr<AnalyzeStepDef>> MakeDefaultSteps();

struct EncodeCfg {
    std::string midBmpPath;
    bool bSaveBlkLog = false;
    bool bShowStepTime = false;
    int bitsPixel = 24;
    bool bEncodeByH264 = false;
    int smallBlkJpgLv = 90;
    int bigBlkJpgLv = 70;
    int fps = 0;
    int crf = 0;
    int kbps = 0;
    std::string profile;
    std::vector<AnalyzeStepDef*> steps;  // not owned
};

}  // namespace carvo
