// A size and a rectangle in pixels. Header only, like ZString.
#pragma once

struct ZSize {
    int width = 0;
    int height = 0;
};

// right and bottom are one past the last pixel.
struct ZRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
