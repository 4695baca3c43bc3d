// The demo box's screen: while no PC shares, its waiting text with the connection code; while a PC
// shares, the picture it receives, asking for one frame after another (the first of a share a key
// frame). A share that ends, from either side or with the PC gone, brings the waiting text back.
#pragma once

#include <QLabel>
#include <QString>

#include "boxemu/BoxEmulator.h"

// The demo's box: its name, and its code asked for only while another PC holds it.
void ConfigureDemoBox(vt::test::BoxEmulator& box, const QString& code);

class DemoBoxScreen {
public:
    DemoBoxScreen(vt::test::BoxEmulator& box, const QString& code);

    QLabel& view() { return m_view; }
    // One step: asks for the next frame and shows what arrived (the demo runs it every 100 ms).
    void Tick();
    bool ShowsPicture() const { return m_picture; }

private:
    void ShowWaiting();

    vt::test::BoxEmulator& m_box;
    QString m_code;
    QLabel m_view;
    bool m_sharing = false;
    bool m_picture = false;
    int m_shown = 0;  // frames shown so far
    int m_asked = 0;  // the frame count that asks for the next frame
    int m_sn = 0;
};
