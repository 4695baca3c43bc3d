// The video control: one stream of 32-bit frames (a member's camera, the main video, a shared
// screen) with a name label, an audio mark and a frame-rate label over the picture. A frame
// handed in is copied; it is scaled once, into a picture of the shown size, when the paint
// managers' render hook runs, so that many frames between two paints cost one copy each and one
// scaling. Skin tag "Video" (CreateMeetingControl), class "VideoUI". UI thread.
#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "MeetingLogic/VideoFit.h"
#include "MeetingLogic/VideoFrames.h"
#include "dui/UIlib.h"

namespace DuiLib {

class CVideoUI : public CContainerUI, public IRenderEngine {
public:
    CVideoUI();
    ~CVideoUI() override;
    CVideoUI(const CVideoUI&) = delete;
    CVideoUI& operator=(const CVideoUI&) = delete;

    const char* GetClass() const override { return "VideoUI"; }
    void* GetInterface(const std::string& name) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    // Only the frame-rate timer; every other event stops here.
    void DoEvent(TEventUI& event) override;
    // "labelattr", "audioattr", "displaymode", "drawmode", "label", "audio", "fpslabel".
    void SetAttribute(const std::string& name, const std::string& value) override;

    virtual int GetDisplayMode() const { return m_displayMode; }
    virtual void SetDisplayMode(int mode) { m_displayMode = mode; }
    virtual int GetDrawMode() const { return m_drawMode; }
    virtual void SetDrawMode(int mode) { m_drawMode = mode; }

    // A frame: width x height pixels of 4 bytes (blue, green, red, unused), rows top-down. One
    // with a side below 1 or fewer bytes than that keeps the picture there was (still counted).
    void SetVideoFrame(const uint8_t* pixels, int bytes, int width, int height);
    // The picture goes at the next render.
    void ClearFrame();
    CLabelUI* GetNameLabel() const { return m_name; }
    COptionUI* GetAudioMark() const { return m_audio; }
    CLabelUI* GetFpsLabel() const { return m_fps; }

    // The render hook: the frame waiting scaled into the shown picture (or the picture removed).
    void Render() override;
    // Where the picture is shown, empty without one; and how many frames were scaled so far.
    RECT GetPictureRect() const;
    int GetRenderCount() const { return m_renders; }

protected:
    // The ordinary painting, then the picture (the children come after it).
    void PaintBorder(QPainter* painter) override;

private:
    meeting::VideoRect InnerArea() const;
    void RunFpsTimer();

    meeting::CVideoFrames m_frames;
    QImage m_picture;  // the last frame at the shown size
    int m_drawMode = 0;
    int m_displayMode = 0;
    int m_renders = 0;
    CLabelUI* m_name;
    COptionUI* m_audio;
    CLabelUI* m_fps;
};

}  // namespace DuiLib
