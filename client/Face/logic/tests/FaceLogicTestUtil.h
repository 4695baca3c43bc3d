// A face list written into a temporary folder, for the chat input's tests.
#pragma once

#include <string>

#include "FaceLogic/FaceList.h"

namespace facetest {

// Faces 1 "微笑" smile.gif, 2 "Cry" cry.gif, 12 "大笑" laugh.gif in an 8 x 15 grid of 28-pixel cells.
inline std::string SmallFaceConfig() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<faces item_width="28" item_height="28" zoom_width="84" zoom_height="84" row="8" col="15">
  <face id="1" value="微笑" file="smile.gif"/>
  <face id="2" value="Cry" file="cry.gif"/>
  <face id="12" value="大笑" file="laugh.gif"/>
</faces>
)";
}

}  // namespace facetest
