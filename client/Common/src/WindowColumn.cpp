/*
 * Divides a work area into equal side-by-side columns and places a window in one of them. Text
 * such as "2/3" selects the column, and the chosen one is kept in a global that is read and
 * written without a lock. A count below 2 or an index out of range means no column layout.
 */
#include "Common/WindowColumn.h"

#include <algorithm>
#include <charconv>

namespace {

stWindowColumn g_column;

bool ToInt(const std::string& text, int* value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    // The whole text must be a number: "3x" stops early and is refused.
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Columns count from 1 in the text and from 0 in the struct, so "2/3" gives index 1, count 3. On
// failure the output is left untouched.
bool ParseWindowColumn(const std::string& text, stWindowColumn* column) {
    const size_t slash = text.find('/');
    int index = 0, count = 0;
    if (slash == std::string::npos || !ToInt(text.substr(0, slash), &index) ||
        !ToInt(text.substr(slash + 1), &count) || index < 1 || count < index || count > 16)
        return false;
    *column = stWindowColumn{index - 1, count};
    return true;
}

void SetWindowColumn(const stWindowColumn& column) { g_column = column; }

const stWindowColumn& GetWindowColumn() { return g_column; }

LONG WindowColumnRight(const stWindowColumn& column, const RECT& work) {
    if (column.count < 2 || column.index < 0 || column.index >= column.count)
        return work.right;
    // the last column takes what the division leaves
    if (column.index == column.count - 1)
        return work.right;
    // With a work area from 0 to 1000 and three columns, the first ends at 333 and the second at
    // 666.
    return work.left + (column.index + 1) * ((work.right - work.left) / column.count);
}

bool PlaceInWindowColumn(const stWindowColumn& column, const RECT& work, const RECT& frame, POINT* topLeft) {
    if (column.count < 2 || column.index < 0 || column.index >= column.count)
        return false;
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG columnWidth = (work.right - work.left) / column.count;
    LONG left = work.left + column.index * columnWidth + (columnWidth - width) / 2;
    LONG top = work.top + (work.bottom - work.top - height) / 2;
    // The left edge is applied last, so a frame wider than the work area starts at its left edge
    // and runs over on the right. The next line does the same for the top.
    left = std::max(work.left, std::min(left, work.right - width));
    top = std::max(work.top, std::min(top, work.bottom - height));
    *topLeft = POINT{left, top};
    return true;
}
