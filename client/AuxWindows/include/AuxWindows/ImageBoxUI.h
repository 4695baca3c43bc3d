// A picture control that scales its picture into its rectangle, turns it in steps of 90 degrees
// and plays GIF animations. Skin tag "ImageBox" (made by the windows that use it). UI thread.
#pragma once

#include <memory>
#include <string>

#include "dui/UIlib.h"

class QMovie;

class CImageBoxUI : public DuiLib::CControlUI {
public:
    CImageBoxUI();
    ~CImageBoxUI() override;
    const char* GetClass() const override { return "ImageBoxUI"; }
    void* GetInterface(const std::string& name) override;

    // The picture file shown; "" shows nothing.
    void SetImageFile(const std::string& path);
    const std::string& GetImageFile() const { return m_file; }
    int GetRotation() const { return m_rotation; }
    void SetRotation(int degrees);
    // Turns the picture 90 degrees clockwise.
    void Rotate90();

    void DoPaint(QPainter* painter, const RECT& rcPaint) override;

private:
    std::string m_file;
    int m_rotation = 0;
    std::unique_ptr<QMovie> m_movie;
};
