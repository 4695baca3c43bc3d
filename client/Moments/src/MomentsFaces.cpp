// The moments window's faces and pasted text: the face chooser of the composer ("emoji") and of a
// message's reply input ("msg_emoji"), the face it hands back (WM_USER + 1) and the text the
// picture control pastes into the composer (WM_NOTIFY 0x800).
#include "Face/FaceSelDlg.h"
#include "Face/RichEditEx.h"
#include "Face/RichEditUtil.h"
#include "FaceLogic/FaceList.h"
#include "Moments/MomentsWnd.h"
#include "MomentsLogic/MomentComposer.h"

using namespace DuiLib;

void CMomentsWnd::OpenFaceChooser(CControlUI* button, const char* targetName) {
    CControlUI* holder = button->GetParent();
    for (int up = 0; holder && up < 2; ++up)
        holder = holder->GetParent();
    auto* target = dynamic_cast<CRichEditEx*>(Sub(holder, targetName));
    if (!target)
        return;
    target->SetFocus();
    m_faceTarget = target;
    if (!m_faceChooser)
        m_faceChooser = CFaceSelDlg::CreateFor(m_hWnd);
    if (g_faceList.col > 0 && g_faceList.row > 0)
        ::SetWindowPos(m_faceChooser->GetHWND(), nullptr, 0, 0, g_faceList.col * g_faceList.itemWidth + 12,
                       g_faceList.row * g_faceList.itemHeight + 12,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT rc = button->GetPos();
    POINT at{rc.left - 10, rc.top + 25};
    ClientToScreen(m_hWnd, &at);
    m_faceChooser->ShowAt(at);
}

CRichEditEx* CMomentsWnd::LiveFaceTarget() const {
    if (!m_faceTarget)
        return nullptr;
    if (m_faceTarget == Find("richEditContent"))
        return m_faceTarget;
    // a reply input goes with its message's row
    for (int i = 0; m_messageList && i < m_messageList->GetCount(); ++i)
        if (Sub(m_messageList->GetItemAt(i), "msg_richEditContent") == m_faceTarget)
            return m_faceTarget;
    return nullptr;
}

void CMomentsWnd::InsertChosenFace() {
    CRichEditEx* target = LiveFaceTarget();
    if (!m_faceChooser || !target || m_faceChooser->GetSelFaceFile().empty())
        return;
    // a full text takes no face; the composer's counter follows its text
    if (Utf16Length(target->GetText()) >= kMaxMomentText)
        return;
    RichEditUI_InsertFace(target, m_faceChooser->GetSelFaceFile(), m_faceChooser->GetSelFaceId(),
                          m_faceChooser->GetSelFaceIndex(), TRUE);
    target->SetFocus();
}

bool CMomentsWnd::InsertPastedText(LPARAM lParam) {
    auto* composer = dynamic_cast<CRichEditEx*>(Find("richEditContent"));
    const std::optional<std::string> text = PastedTextOf(lParam, composer);
    if (!text)
        return false;
    if (text->find("/c[") == std::string::npos)
        composer->AppendFaceText(*text, std::string(), true);
    return true;
}
