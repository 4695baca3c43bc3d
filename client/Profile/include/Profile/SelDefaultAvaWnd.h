// The avatar chooser ("选择头像") of the own account or of a room (an AvatarKeeper): one of the
// service's default avatars, applied by its address, or a square cut from a local picture, saved
// as a PNG in the avatar folder and uploaded before it is applied. For the own account the other
// windows hear of the new picture at once (MSG_UPDATEAVATAR). The object deletes itself when its
// window ends. UI thread.
#pragma once

#include <memory>
#include <string>

#include <QImage>

#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class IPersonalInfoServices;
class CDragControlUI;

class CSelDefaultAvaWnd : public DuiLib::WindowImplBase {
public:
    // target: the room's identifier (AvatarKeeper::Room); for the own account whatever the opener
    // passes.
    CSelDefaultAvaWnd(int kind, const std::string& target, const ClientServices& services,
                      IPersonalInfoServices& info);

    // Makes the window over parent (460 × 420); the caller centres and shows it.
    HWND CreateOver(HWND parent);

    void InitWindow() override;
    void OnFinalMessage(HWND hwnd) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

    // The chosen picture shown for cutting and the saved cut (tests).
    const QImage& Picture() const { return m_picture; }
    const std::string& File() const { return m_file; }

private:
    DuiLib::CControlUI* Find(const char* name) { return m_PaintManager.FindControl(name); }
    void AddDefaultAvatarItem(const std::string& address, const std::string& localPath);
    void OpenLocalPicture();
    bool CutPicture();
    void Confirm();
    void SelectPage(int page);

    int m_kind;
    std::string m_target;
    const ClientServices& m_services;
    IPersonalInfoServices& m_info;
    DuiLib::CContainerUI* m_tile = nullptr;   // "selAva_DefaultTile"; user data: the chosen address
    DuiLib::CControlUI* m_confirm = nullptr;  // "selAva_Confirm"; tag 1: a cut picture is confirmed
    DuiLib::CContainerUI* m_clip = nullptr;   // "clipRect": the picture area
    CDragControlUI* m_frame = nullptr;        // made on the first local picture
    QImage m_picture;
    std::string m_file;  // the chosen avatar's local file
};
