// What the control bar and camera balloon tests share: a main window registered as the meeting's,
// a canvas that exists only as the live layout's hooks (its video items, screen item and calls), a
// microphone button answering from a table, and the local member as host.
#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "MeetingWindowsFixture.h"
#include "confera_services/LiveLayout.h"
#include "confera_services/UIInterface.h"
#include "plenova/VideoMgr.h"

namespace controlbartest {

class BarMainWindow : public UIInterface {
public:
    BarMainWindow() { setInstance(this); }
    ~BarMainWindow() override { setInstance(nullptr); }
    QWidget* mainWidget() override { return widget; }
    void showMainWnd() override {}
    void hideMainWnd() override {}
    void activateMainWnd() override {}
    void askExitMeeting() override {}
    void askExitMeeting2() override {}
    QWidget* widget = nullptr;
};

// The live layout as the bar and the balloon reach it.
struct FakeCanvas {
    bool exists = true;
    bool screenItem = false;
    float scale = 1.0f;
    QMap<Plenova::UsrCamID, bool> videos;  // camera -> full
    QStringList calls;
    QList<LiveTextInfo> texts;
    bool acceptText = false;
    int editorPointSize = 0;
};

class ControlBarTest : public meetingwindowstest::MeetingWindowsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The local member (term 5) with role bits and the terminal bound to it.
    static void makeLocal(char actor, short boundId = 0);

    BarMainWindow m_main;
    QWidget m_mainWidget;
    FakeCanvas m_canvas;
    QMap<short, int> m_micStates;
    int m_micClicks = 0;
};

}  // namespace controlbartest
