// The document chooser of the meeting ("选择", modal over the meeting window): a file of this
// computer or one of the cloud; a supported kind is handed to the meeting window (0xA142). UI
// thread only.
#pragma once

#include <functional>
#include <string>

#include "Records/MeetingEvents.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CMeetingDocChooseWnd : public DuiLib::WindowImplBase {
public:
    static constexpr char kClassName[] = "VeltisMeetingDocChooseWnd";
    struct stPickers {
        // The chosen local path, "" when cancelled.
        std::function<std::string(HWND owner)> local;
        // The first chosen cloud file (name, local path when on this computer, address); false when
        // none was chosen.
        std::function<bool(HWND owner, stChosenDocument& file, bool& onComputer)> cloud;
        std::function<void(const std::string& text)> box;  // "提示"
    };
    // The system's pickers: the open-file dialog and the document module's.
    static stPickers SystemPickers(const ClientServices& services);
    static UINT Show(HWND meetingWnd, stPickers pickers);
    static CMeetingDocChooseWnd* Open(HWND meetingWnd, stPickers pickers);  // not modal (tests)

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    CMeetingDocChooseWnd(HWND meetingWnd, stPickers pickers);
    // True when the choice went to the meeting window.
    bool Hand(const std::string& path, int kind, stChosenDocument document);

    HWND m_meetingWnd;
    stPickers m_pickers;
};
