// Text style bits beyond those the public DT_ names give.
#pragma once

#include "dui/UIDefine.h"

namespace DuiLib::detail {

// DrawText's DT_PATH_ELLIPSIS: a single line too long for its box loses its middle to "…" (a
// path keeps its root and its last folder). Labels set it with "pathellipsis".
inline constexpr UINT kPathEllipsis = 0x4000;

}  // namespace DuiLib::detail
