// Visible top-level windows from the top of the z-order down, on the case's own X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QWidget>

#include <unistd.h>

#include "mirrana/ReflectManager.h"
#include "win/TopWindows.h"
#include "testing/EventLoop.h"

using vt::test::PumpUntil;

namespace {

std::vector<uint32_t> TopWindows() {
    ZArray<uint32_t> list;
    CReflectManager::EnumVisibleTopWindows(list);
    std::vector<uint32_t> out;
    for (int i = 0; i < list.GetSize(); ++i)
        out.push_back(list[i]);
    return out;
}

// Where w stands in the list; -1 when it is not there.
int Place(const std::vector<uint32_t>& list, const QWidget& w) {
    auto it = std::find(list.begin(), list.end(), static_cast<uint32_t>(w.winId()));
    return it == list.end() ? -1 : int(it - list.begin());
}

}  // namespace

TEST(TopWindowsTest, VisibleWindowsFromTheTopDownWithTheirProcess) {
    QWidget lower, upper, hidden;
    lower.setGeometry(10, 10, 100, 80);
    upper.setGeometry(50, 50, 100, 80);
    hidden.winId();  // a window that exists but is never shown
    lower.show();
    upper.show();
    upper.raise();
    ASSERT_TRUE(PumpUntil([&] {
        auto list = TopWindows();
        return Place(list, upper) >= 0 && Place(list, lower) > Place(list, upper);
    }));
    EXPECT_EQ(Place(TopWindows(), hidden), -1);

    lower.raise();
    EXPECT_TRUE(PumpUntil([&] {
        auto list = TopWindows();
        return Place(list, lower) >= 0 && Place(list, upper) > Place(list, lower);
    }));
    upper.hide();
    EXPECT_TRUE(PumpUntil([&] { return Place(TopWindows(), upper) == -1; }));

    EXPECT_EQ(TopWindowProcessId(static_cast<uint32_t>(lower.winId())), static_cast<uint32_t>(getpid()));
    EXPECT_EQ(TopWindowProcessId(0), 0u);
}
