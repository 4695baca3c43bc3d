#include "Profile/SelDefaultAvaWnd.h"

#include <filesystem>

#include "Common/IClientCore.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "DragControlUI.h"
#include "Profile/PersonalInfoServices.h"
#include "ProfileLogic/AvatarChooser.h"
#include "ProfileLogic/PersonalInfo.h"
#include "Records/AvatarRecords.h"
#include "Services/AccountService.h"
#include "Services/FileService.h"
#include "Services/OrgService.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix/TimeUtil.h"
#include "utilix_ui/FileDialog.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr UINT_PTR kAskListTimer = 0x204D;
constexpr UINT_PTR kCutConfirmed = 1;

}  // namespace

CSelDefaultAvaWnd::CSelDefaultAvaWnd(int kind, const std::string& target, const ClientServices& services,
                                     IPersonalInfoServices& info)
    : WindowImplBase("VeltisSELDEFTAVAWND", "skin\\selDeftAvaWnd.xml", true),
      m_kind(kind),
      m_target(target),
      m_services(services),
      m_info(info) {}

HWND CSelDefaultAvaWnd::CreateOver(HWND parent) {
    return CreateSelfDeleting(this, parent, "选择头像", 0x10080000, 0x00060000, 0, 0, 460, 420);
}

void CSelDefaultAvaWnd::InitWindow() {
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    m_tile = static_cast<CContainerUI*>(Find("selAva_DefaultTile"));
    m_confirm = Find("selAva_Confirm");
    m_clip = static_cast<CContainerUI*>(Find("clipRect"));
    SelectPage(0);
    // the list is asked for once the window has appeared
    SetTimer(m_hWnd, kAskListTimer, 5);
}

void CSelDefaultAvaWnd::OnFinalMessage(HWND hwnd) {
    KillTimer(hwnd, kAskListTimer);
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hwnd);
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

void CSelDefaultAvaWnd::SelectPage(int page) {
    if (auto* tab = static_cast<CTabLayoutUI*>(Find("viewTab")))
        tab->SelectItem(page);
    if (CControlUI* back = Find("defaultBtn"))
        back->SetEnabled(page == 1);
}

void CSelDefaultAvaWnd::AddDefaultAvatarItem(const std::string& address, const std::string& localPath) {
    if (!m_tile)
        return;
    CDialogBuilder builder;
    CControlUI* item = builder.Create("skin\\defaultAvatar.xml", nullptr, nullptr, &m_PaintManager);
    if (!item)
        return;
    item->SetName(address);
    std::error_code error;
    const bool there = !localPath.empty() && std::filesystem::exists(localPath, error);
    if (!there && !address.empty() && m_services.files)
        m_services.files->DownloadAvatar(std::string(), address, MSG_DEFAULT_AVATAR_LOADED);
    if (CControlUI* option = m_PaintManager.FindSubControlByName(item, "deftAva")) {
        option->SetForeImage(DefaultAvatarTileImage(localPath, there));
        option->SetUserData(address);
    }
    m_tile->Add(item);
}

void CSelDefaultAvaWnd::OpenLocalPicture() {
    std::string path;
    if (!GetOpenFileNameUtil(path, kAvatarPictureFilter, m_hWnd))
        return;
    QImage picture(QString::fromStdString(path));
    if (picture.isNull() || !m_clip)
        return;
    m_picture = picture;
    m_file = path;
    SelectPage(1);
    const PictureFit fit =
        FitPicture(picture.width(), picture.height(), {0, 0, kAvatarAreaWidth, kAvatarAreaHeight});
    m_clip->SetFixedWidth(fit.width);
    m_clip->SetFixedHeight(fit.height);
    m_clip->SetPadding({0, fit.topPadding, 0, 0});
    if (!m_frame) {
        m_frame = new CDragControlUI;
        m_frame->SetName("cutFrame");
        m_frame->SetBkImage("file='clipBorder.png' corner='10,10,10,10'");
        m_clip->Add(m_frame);
    }
    m_frame->SetDragRange(0, 0, fit.width, fit.height);
    m_frame->Place(0, 0, kAvatarFirstCut);
    if (CControlUI* shown = Find("customPic")) {
        shown->SetBkImage("file='" + path + "'");
        shown->SetUserData(path);
    }
}

bool CSelDefaultAvaWnd::CutPicture() {
    if (!m_frame || !m_clip || m_picture.isNull())
        return false;
    const CutRect cut = CutOnPicture(m_frame->Frame(), m_clip->GetFixedWidth(), m_clip->GetFixedHeight(),
                                     m_picture.width(), m_picture.height());
    if (cut.width <= 0)
        return false;
    const std::filesystem::path folder = m_info.AvatarFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string file = (folder / (GetCurTimeForFilename() + ".png")).string();
    if (!m_picture.copy(cut.x, cut.y, cut.width, cut.height).save(QString::fromStdString(file), "PNG"))
        return false;
    m_file = file;
    return true;
}

void CSelDefaultAvaWnd::Confirm() {
    if (!m_services.account || !m_services.account->IsOnline()) {
        NimbrelMessageBox(kCardOfflineText, m_hWnd, "提示", 0);
        return;
    }
    const bool cut = m_confirm && m_confirm->GetTag() == kCutConfirmed;
    const std::string chosen = m_tile ? m_tile->GetUserData() : std::string();
    auto* tab = static_cast<CTabLayoutUI*>(Find("viewTab"));
    const AvatarConfirm action = DecideAvatarConfirm(m_kind, cut, chosen, tab ? tab->GetCurSel() : 0);
    switch (action) {
    case AvatarConfirm::Upload:
        if (!CutPicture()) {
            NimbrelMessageBox(kAvatarUploadFailed, m_hWnd, "提示", 0);
            return;
        }
        m_info.UploadAvatar(m_kind, m_target, m_file);
        break;
    case AvatarConfirm::RoomAvatar: m_info.ApplyAvatar(m_kind, m_target, chosen); break;
    case AvatarConfirm::OwnAvatar:
        m_file = m_services.files ? m_services.files->GetAvatarPath(chosen) : std::string();
        m_info.ApplyAvatar(m_kind, m_target, chosen);
        break;
    case AvatarConfirm::Nothing: break;
    }
    const std::string own = JidUserPart(m_services.account->OwnJid());
    std::shared_ptr<stMemberSummary> member = m_services.org ? m_services.org->FindMember(own) : nullptr;
    if (m_kind == AvatarKeeper::User && action != AvatarConfirm::Nothing && member) {
        if (m_services.files)
            m_services.files->SetAvatarPath(member->avatar, m_file, false);
        stAvatarRequest changed;
        changed.ownerKey = own;
        changed.avatarUrl = member->avatar;
        changed.extra = m_file;
        changed.msg = MSG_UPDATEAVATAR;
        if (auto notify = m_services.notify)
            notify->PostCopiesToEnabledWnds<MSG_UPDATEAVATAR>(changed, 1);
    }
    Close(1);
}

void CSelDefaultAvaWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "deftAva") {
        if (m_tile)
            m_tile->SetUserData(msg.pSender->GetUserData());
        if (m_confirm)
            m_confirm->SetTag(0);
    } else if (name == "selAva_LocalPhotoBtn") {
        OpenLocalPicture();
        if (m_confirm)
            m_confirm->SetTag(kCutConfirmed);
    } else if (name == "defaultBtn") {
        if (m_confirm)
            m_confirm->SetTag(0);
        SelectPage(0);
    } else if (name == "selAva_Confirm") {
        Confirm();
    } else {
        WindowImplBase::OnClick(msg);
    }
}

LRESULT CSelDefaultAvaWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    switch (msg) {
    case WM_TIMER:
        if (wParam != kAskListTimer)
            break;
        KillTimer(m_hWnd, kAskListTimer);
        m_info.QueryDefaultAvatars(m_hWnd, m_kind);
        handled = TRUE;
        return 0;
    case MSG_DEFAULT_AVATAR_RESULT:
        if (auto list = TakeMessagePayload<MSG_DEFAULT_AVATAR_RESULT>(wParam)) {
            if (m_tile)
                m_tile->RemoveAll();
            for (const std::shared_ptr<stDefaultAvatar>& avatar : *list)
                if (avatar)
                    AddDefaultAvatarItem(avatar->url, avatar->localPath);
        }
        handled = TRUE;
        return 0;
    case MSG_DEFAULT_AVATAR_LIST:
        if (auto avatar = TakeMessagePayload<MSG_DEFAULT_AVATAR_LIST>(wParam)) {
            if (lParam == 1) {
                AddDefaultAvatarItem(avatar->url, avatar->localPath);
            } else if (CControlUI* item = Find(avatar->url.c_str()); item && m_tile) {
                m_tile->Remove(item);
            }
        }
        handled = TRUE;
        return 0;
    case MSG_DEFAULT_AVATAR_LOADED:
        if (auto loaded = TakeMessagePayload<MSG_DEFAULT_AVATAR_LOADED>(wParam))
            if (CControlUI* item = Find(loaded->avatarUrl.c_str()))
                if (CControlUI* option = m_PaintManager.FindSubControlByName(item, "deftAva"))
                    option->SetForeImage("file='" + loaded->extra + "' dest='3,3,53,53'");
        handled = TRUE;
        return 0;
    default: break;
    }
    return WindowImplBase::HandleCustomMessage(msg, wParam, lParam, handled);
}
