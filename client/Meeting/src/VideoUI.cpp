/*
 * Shows a video picture inside a container, with child labels laid over it. Frames come in through
 * SetVideoFrame and wait in m_frames; Render takes the pending one, scales it into m_picture and
 * invalidates, and PaintBorder then draws that ready-made picture. The constructor registers the
 * control with the paint manager as an extra render engine, and the destructor has to undo it.
 * ClearFrame and the layout code meet the drawing path only through m_frames and InnerArea.
 */
#include "Meeting/VideoUI.h"

#include <QPainter>

namespace DuiLib {

namespace {

constexpr UINT kFpsTimer = 100;

}  // namespace

CVideoUI::CVideoUI() : m_name(new CLabelUI), m_audio(new COptionUI), m_fps(new CLabelUI) {
    Add(m_name);
    Add(m_audio);
    Add(m_fps);
    m_fps->SetText("0fps:0fps");
    m_fps->SetTextColor(0xFFFFFFFF);
    m_fps->SetAttribute("align", "center");
    // Hidden until the "fpslabel" attribute is "true", so RunFpsTimer starts no timer for a
    // control that never asks for one.
    m_fps->SetVisible(false);
    m_fps->SetFixedWidth(100);
    m_fps->SetFixedHeight(30);
    CPaintManagerUI::AddExtRenderEngine(this);
}

CVideoUI::~CVideoUI() {
    CPaintManagerUI::RemoveExtRenderEngine(this);
    // The manager is null when the control was never attached to a window.
    if (m_pManager)
        m_pManager->KillTimer(this);
}

void* CVideoUI::GetInterface(const std::string& name) {
    if (name == "Video")
        return this;
    return CContainerUI::GetInterface(name);
}

void CVideoUI::SetPos(RECT rc, bool needInvalidate) {
    // The base call comes first because the corner is computed from the stored position: an item
    // of 0,0,640,360 puts the 100x30 label at 540,0,640,30.
    CContainerUI::SetPos(rc, needInvalidate);
    const RECT& item = GetPos();
    m_fps->SetPos(
        {item.right - m_fps->GetFixedWidth(), item.top, item.right, item.top + m_fps->GetFixedHeight()},
        needInvalidate);
}

void CVideoUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_TIMER && event.wParam == kFpsTimer)
        m_fps->SetText(m_frames.TakeFpsText());
}

// Hiding needs the exact word "hidden" and showing the frame rate the exact word "true". A change
// of "fpslabel" reaches the timer only with the next SetVideoFrame.
void CVideoUI::SetAttribute(const std::string& name, const std::string& value) {
    if (name == "labelattr")
        m_name->ApplyAttributeList(value);
    else if (name == "audioattr")
        m_audio->ApplyAttributeList(value);
    else if (name == "displaymode")
        m_displayMode = static_cast<int>(meeting::DisplayModeFromText(value));
    else if (name == "drawmode")
        m_drawMode = value == "normal" ? 1 : 0;
    else if (name == "label")
        m_name->SetVisible(value != "hidden");
    else if (name == "audio")
        m_audio->SetVisible(value != "hidden");
    else if (name == "fpslabel")
        m_fps->SetVisible(value == "true");
    else
        CContainerUI::SetAttribute(name, value);
}

void CVideoUI::SetVideoFrame(const uint8_t* pixels, int bytes, int width, int height) {
    // A negative byte count becomes 0, as the cast alone would turn it into a huge size.
    m_frames.Hand(pixels, bytes > 0 ? static_cast<size_t>(bytes) : 0u, width, height);
    RunFpsTimer();
}

void CVideoUI::RunFpsTimer() {
    if (!m_pManager)
        return;
    // the label's tag says whether its timer runs
    if (m_fps->IsVisible() && m_fps->GetTag() == 0) {
        m_pManager->SetTimer(this, kFpsTimer, 1000);
        m_fps->SetTag(1);
    } else if (!m_fps->IsVisible() && m_fps->GetTag() == 1) {
        m_pManager->KillTimer(this, kFpsTimer);
        m_fps->SetTag(0);
    }
}

void CVideoUI::ClearFrame() { m_frames.Clear(); }

meeting::VideoRect CVideoUI::InnerArea() const {
    const RECT& item = GetPos();
    const RECT inset = GetInset();
    return {item.left + inset.left, item.top + inset.top, item.right - inset.right,
            item.bottom - inset.bottom};
}

void CVideoUI::Render() {
    // Without a new frame or a clearing there is nothing to scale or repaint.
    if (!m_frames.TakePending())
        return;
    if (m_frames.HasFrame() && m_pManager) {
        const auto mode = static_cast<meeting::VideoDisplayMode>(m_displayMode);
        const meeting::VideoRect shown =
            meeting::FrameRect(InnerArea(), m_frames.Width(), m_frames.Height(), mode);
        if (shown.Width() > 0 && shown.Height() > 0) {
            // The picture is allocated again only when the shown size changes.
            if (m_picture.width() != shown.Width() || m_picture.height() != shown.Height())
                m_picture = QImage(shown.Width(), shown.Height(), QImage::Format_RGB32);
            // This QImage wraps the stored pixels without copying them, at 4 bytes a pixel, so
            // they must stay unchanged until drawImage is done.
            const QImage frame(m_frames.Pixels().data(), m_frames.Width(), m_frames.Height(),
                               m_frames.Width() * 4, QImage::Format_RGB32);
            QPainter painter(&m_picture);
            // "normal" draws unsmoothed, the others with fast smoothing
            painter.setRenderHint(QPainter::SmoothPixmapTransform, m_drawMode != 1);
            painter.drawImage(QRect(0, 0, shown.Width(), shown.Height()), frame);
            ++m_renders;
        } else {
            m_picture = QImage();
        }
    } else if (!m_frames.HasFrame()) {
        m_picture = QImage();  // the background alone
    }
    Invalidate();
}

RECT CVideoUI::GetPictureRect() const {
    if (m_picture.isNull())
        return {0, 0, 0, 0};
    // The picture already has its shown size, so it is fitted as if it were the frame, and its own
    // width and height are used to draw it unscaled.
    const meeting::VideoRect rect = meeting::FrameRect(InnerArea(), m_picture.width(), m_picture.height(),
                                                       static_cast<meeting::VideoDisplayMode>(m_displayMode));
    return {rect.left, rect.top, rect.left + m_picture.width(), rect.top + m_picture.height()};
}

void CVideoUI::PaintBorder(QPainter* painter) {
    CContainerUI::PaintBorder(painter);
    if (m_picture.isNull())
        return;
    const RECT at = GetPictureRect();
    painter->drawImage(QPoint(at.left, at.top), m_picture);
    // Counted only when a picture was really drawn; a bare background does not count.
    m_frames.CountPaint();
}

}  // namespace DuiLib
