// The face chooser: a popup with the face grid ("FaceCtrl1" in skin/FaceSelDlg.xml). A click on a
// face stores it as the choice, posts WM_USER + 1 to the owner and hides the popup, which also
// hides when it loses activation. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "FaceLogic/FaceList.h"
#include "dui/PopupWnd.h"

namespace DuiLib {
class CFaceCtrl;
}

class CFaceSelDlg : public DuiLib::CPopupWnd {
public:
    static constexpr UINT kChosenMessage = 0x0401;  // WM_USER + 1

    CFaceSelDlg();
    // A chooser of the process-wide face table, made as a popup of owner (hidden until shown).
    static std::unique_ptr<CFaceSelDlg> CreateFor(HWND owner);

    // The list to show; set before the window is created.
    void SetFaceList(CFaceList* list) { m_pFaceList = list; }
    int GetSelFaceId() const { return m_nSelFaceId; }
    int GetSelFaceIndex() const { return m_nSelFaceIndex; }
    std::string GetSelFaceFile() const { return m_sSelFaceFile; }
    DuiLib::CFaceCtrl* GetFaceCtrl() const { return m_pFaceCtrl; }

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    DuiLib::CControlUI* CreateControl(const std::string& className) override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void ClearChoice();

    DuiLib::CFaceCtrl* m_pFaceCtrl = nullptr;
    CFaceList* m_pFaceList = nullptr;
    int m_nSelFaceId = -1;
    int m_nSelFaceIndex = -1;
    std::string m_sSelFaceFile;
};
