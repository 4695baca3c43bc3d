/*
 * Runs the popup in which the user picks a face, and tells the owner window through a posted
 * kChosenMessage. InitWindow hands the face list and its grid to the CFaceCtrl made for the skin;
 * a click there stores the face's id, index and file, posts the message and hides the popup. The
 * message itself carries no data, so the choice must stay in the members until the owner has read
 * it.
 */
#include "Face/FaceSelDlg.h"

#include <QString>

#include "Face/FaceCtrl.h"

using namespace DuiLib;

CFaceSelDlg::CFaceSelDlg() : CPopupWnd("VeltisFACESELDLG", "skin\\FaceSelDlg.xml") {
    SetDeactivateAction(OnDeactivate::Hide);
}

std::unique_ptr<CFaceSelDlg> CFaceSelDlg::CreateFor(HWND owner) {
    auto chooser = std::make_unique<CFaceSelDlg>();
    // The list has to be set before the window is created, because InitWindow takes the grid and
    // the faces from it.
    chooser->SetFaceList(&g_faceList);
    chooser->CreatePopup(owner);
    return chooser;
}

CControlUI* CFaceSelDlg::CreateControl(const std::string& className) {
    // Lets the skin file name the face control in any letter case; other class names go to the
    // base class.
    if (QString::fromStdString(className).compare("FaceCtrl", Qt::CaseInsensitive) == 0)
        return new CFaceCtrl;
    return CPopupWnd::CreateControl(className);
}

void CFaceSelDlg::InitWindow() {
    // The cast is unchecked: the skin must give the name FaceCtrl1 to a FaceCtrl element and to
    // nothing else.
    m_pFaceCtrl = static_cast<CFaceCtrl*>(m_PaintManager.FindControl("FaceCtrl1"));
    if (m_pFaceCtrl) {
        m_pFaceCtrl->SetLineColor(0xF6E6DF);
        m_pFaceCtrl->SetHoverBorderColor(0xFF0000);
        m_pFaceCtrl->SetZoomBorderColor(0xFF8A00);
        // A list that could not be read has no grid: the control keeps its own, empty.
        if (m_pFaceList && m_pFaceList->row > 0 && m_pFaceList->col > 0) {
            m_pFaceCtrl->SetRowCol(m_pFaceList->row, m_pFaceList->col);
            m_pFaceCtrl->SetItemSize(m_pFaceList->itemWidth, m_pFaceList->itemHeight);
            m_pFaceCtrl->SetZoomSize(m_pFaceList->zoomWidth, m_pFaceList->zoomHeight);
        }
        m_pFaceCtrl->SetFaceList(m_pFaceList);
        // Comes last, since SetPage works out which faces to load from the grid size and the list.
        m_pFaceCtrl->SetPage(0);
    }
    ClearChoice();
}

// The owner reads the choice when it gets the chosen message; a chooser shown again must not hand
// it the face of an earlier time.
void CFaceSelDlg::ClearChoice() {
    m_nSelFaceId = -1;
    m_nSelFaceIndex = -1;
    m_sSelFaceFile.clear();
}

void CFaceSelDlg::Notify(TNotifyUI& msg) {
    if (msg.sType == "click" && m_pFaceCtrl && msg.pSender == m_pFaceCtrl) {
        ClearChoice();
        if (auto face = m_pFaceCtrl->GetFaceInfoAt(int(msg.lParam))) {
            m_nSelFaceId = face->id;
            m_nSelFaceIndex = face->index;
            m_sSelFaceFile = face->file;
        }
        ::PostMessage(GetOwner(), kChosenMessage, 0, 0);
        // Hiding keeps the window and the stored choice alive for the owner, which handles the
        // posted message later.
        ShowWindow(false, false);
        return;
    }
    CPopupWnd::Notify(msg);
}

LRESULT CFaceSelDlg::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    // Closing also posts the message, with the id at -1, so the owner learns that nothing was
    // chosen.
    ClearChoice();
    ::PostMessage(GetOwner(), kChosenMessage, 0, 0);
    return CPopupWnd::OnClose(uMsg, wParam, lParam, bHandled);
}
