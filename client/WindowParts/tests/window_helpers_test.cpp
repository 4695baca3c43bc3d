// The window helpers: the centred crop of a picture to a box and the nearest named ancestor.
#include <gtest/gtest.h>

#include "WindowParts/WindowHelpers.h"

TEST(ImageCrop, CentredCrop) {
    const struct {
        int bw, bh, iw, ih;
        RECT r;
    } cases[] = {
        {50, 50, 100, 200, {0, 50, 100, 150}},  // portrait image in a square box
        {50, 50, 200, 100, {50, 0, 150, 100}},  // landscape image in a square box
        {100, 50, 100, 100, {0, 25, 100, 75}},  // wide box
        {50, 100, 100, 100, {25, 0, 75, 100}},  // tall box
        {100, 50, 100, 50, {0, 0, 100, 50}},    // already the box's shape
    };
    for (const auto& c : cases) {
        RECT r = CropSourceRect(c.bw, c.bh, c.iw, c.ih);
        EXPECT_EQ(r.left, c.r.left);
        EXPECT_EQ(r.top, c.r.top);
        EXPECT_EQ(r.right, c.r.right);
        EXPECT_EQ(r.bottom, c.r.bottom);
    }
}

TEST(FindParentByName, NearestNamedAncestor) {
    DuiLib::CVerticalLayoutUI root;
    root.SetName("MomentView");
    auto* middle = new DuiLib::CHorizontalLayoutUI;
    middle->SetName("MomentView");
    auto* row = new DuiLib::CHorizontalLayoutUI;
    row->SetName("MomentFile");
    auto* button = new DuiLib::CButtonUI;
    button->SetName("OpenFile");
    root.Add(middle);
    middle->Add(row);
    row->Add(button);
    EXPECT_EQ(FindParentByName(button, "MomentFile"), row);
    EXPECT_EQ(FindParentByName(button, "MomentView"), middle);  // the nearest one
    EXPECT_EQ(FindParentByName(middle, "MomentView"), &root);   // never the control itself
    EXPECT_EQ(FindParentByName(button, "OpenFile"), nullptr);
    EXPECT_EQ(FindParentByName(button, "none"), nullptr);
    EXPECT_EQ(FindParentByName(nullptr, "MomentView"), nullptr);
}
