/*
 * Paints the emulator's decoded canvas into a label and paces its requests for frames. Tick
 * compares the number of frames received with two marks, one for the next request and one for the
 * next repaint, which works because that list only grows.
 */
#include "DemoBoxScreen.h"

#include <QImage>
#include <QPixmap>

namespace {

// The canvas leaves the top byte zero, so it is set to opaque: 0x00112233 becomes 0xFF112233.
QImage DemoBoxPicture(const vt::test::FrameDecoder& screen) {
    QImage image(screen.width, screen.height, QImage::Format_RGB32);
    for (int y = 0; y < screen.height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < screen.width; ++x)
            line[x] = 0xFF000000u | screen.Pixel(x, y);
    }
    return image;
}

}  // namespace

void ConfigureDemoBox(vt::test::BoxEmulator& box, const QString& code) {
    box.discoveryAnswer = {{"DispName", QString::fromUtf8("演示投屏盒子")}, {"BoxID", "DEMO-BOX"}};
    box.connectAnswer = {{"RspCode", 0}, {"SessionID", 1}};
    box.codeOnlyWhenBusy = true;
    box.codeAnswers.insert(code, QVariantMap{{"RspCode", 0}});
}

DemoBoxScreen::DemoBoxScreen(vt::test::BoxEmulator& box, const QString& code) : m_box(box), m_code(code) {
    m_view.setWindowTitle(QString::fromUtf8("演示投屏盒子 — 连接码 %1").arg(code));
    m_view.setAlignment(Qt::AlignCenter);
    m_view.setMinimumSize(640, 360);
    ShowWaiting();
}

void DemoBoxScreen::ShowWaiting() {
    m_view.setText(QString::fromUtf8("等待投屏…  连接码 %1").arg(m_code));
    m_picture = false;
    // Frames already received count as shown, so the next share does not start by repainting the
    // old picture.
    m_shown = m_box.frames.size();
}

void DemoBoxScreen::Tick() {
    if (!m_box.sharing()) {
        if (m_sharing || m_picture)
            ShowWaiting();
        m_sharing = false;
        return;
    }
    // A new share asks at once. After that, with 5 frames received m_asked is 6, so nothing more
    // is asked until the sixth arrives.
    if (!m_sharing || m_box.frames.size() >= m_asked) {
        m_box.Send(81, QVariantMap{{"SN", ++m_sn}, {"IFrame", m_sharing ? 0 : 1}});
        m_asked = m_box.frames.size() + 1;
    }
    m_sharing = true;
    if (m_box.frames.size() == m_shown || m_box.screen.width <= 0 || m_box.screen.height <= 0)
        return;
    m_shown = m_box.frames.size();
    const QPixmap picture = QPixmap::fromImage(DemoBoxPicture(m_box.screen));
    m_view.setPixmap(picture.scaled(m_view.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_picture = true;
}
