// The records of the white-board interface (IWhiteBoard, IWhiteBoardCallback).
#pragma once

#include <cstdint>

#include "bridgeon/BridgeonRecords.h"

namespace Bridgeon {

// The engine's values, unchanged.
typedef int WB_SCALE_TYPE;
typedef int WB_ROTATE_TYPE;
typedef int WB_ELEMENT_ZPOS;

// A board.
struct TabID {
    short id1 = 0;
    short id2 = 0;
};

// A drawing element.
struct ElementID {
    short id1 = 0;
    short id2 = 0;
};

// An element's new position.
struct ElementPos {
    ElementID id;
    int x = 0;
    int y = 0;
};

// An element; data holds any bytes (zeros too, or none), by its length.
struct ElementData {
    ElementID id;
    int values[5] = {0, 0, 0, 0, 0};
    ZString data;
};

// A page with its elements; text is UTF-8.
struct PageData {
    int index = 0;
    int kind = 2;
    ZString text;
    ZArray<ElementData> elements;
};

// A board as it is created and listed.
struct WhiteBoardDescribe {
    TabID id;
    int i1 = 0;
    int i2 = 0;
    ZString name;
    ZString text;
    int values[8] = {0, 0, 1, 0, 0, 0, 0, 0};
    uint8_t b1 = 0;
    uint8_t b2 = 1;
    ZArray<short> terms;
};

}  // namespace Bridgeon
