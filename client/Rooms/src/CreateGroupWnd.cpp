/*
 * Runs the dialog that creates a group: it checks the name, lets the user pick people in a second
 * window and hands both to the room service. The window lives on the heap and deletes itself on
 * its final message, so it must be made through Create or ShowModalOver.
 */
#include "Rooms/CreateGroupWnd.h"

#include "MemberRow.h"
#include "RoomsLogic/CreateGroup.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/RoomService.h"
#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

namespace {

constexpr DWORD kCreateGroupStyle = 0x96C80000;

}  // namespace

CCreateGroupWnd::CCreateGroupWnd(const ClientServices& services)
    : WindowImplBase(kCreateGroupWndClass, "skin\\CreateGroupWnd.xml", false), m_services(services) {}

CCreateGroupWnd* CCreateGroupWnd::Create(HWND parent, const ClientServices& services) {
    auto* wnd = new CCreateGroupWnd(services);
    if (!CreateSelfDeleting(wnd, parent, "创建群", kCreateGroupStyle, 0))
        return nullptr;
    wnd->CenterWindow();
    return wnd;
}

UINT CCreateGroupWnd::ShowModalOver(HWND parent, const ClientServices& services) {
    CCreateGroupWnd* wnd = Create(parent, services);
    // The window has deleted itself by the time the modal loop ends, so wnd must not be used after
    // this call. A window that could not be created gives 0.
    return wnd ? wnd->ShowModal() : 0;
}

void CCreateGroupWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

void CCreateGroupWnd::Notify(TNotifyUI& msg) {
    // The hint is real text in the edit: it is taken out on focus and put back if the field is
    // left empty. A typed name is not touched.
    if (msg.pSender && msg.pSender->GetName() == "GroupNameEdit") {
        if (msg.sType == "setfocus" && msg.pSender->GetText() == kGroupNameHint)
            msg.pSender->SetText("");
        else if (msg.sType == "killfocus" && msg.pSender->GetText().empty())
            msg.pSender->SetText(kGroupNameHint);
    }
    WindowImplBase::Notify(msg);
}

void CCreateGroupWnd::OnClick(TNotifyUI& msg) {
    if (msg.pSender->GetName() == "CeateGroupBtn") {
        CreateGroup();
        return;
    }
    WindowImplBase::OnClick(msg);
}

void CCreateGroupWnd::CreateGroup() {
    CControlUI* edit = m_PaintManager.FindControl("GroupNameEdit");
    const std::string name = edit ? edit->GetText() : std::string();
    if (GroupNameMissing(name)) {
        box(GetActiveWindow(), kGroupNameMissing, "提示", false, 0);
        return;
    }
    if (!m_services.windows || !m_services.rooms)
        return;
    const std::string own = m_services.account ? m_services.account->OwnJid() : std::string();
    auto param = CreateGroupSelectorRequest(rooms::BareOf(own));
    int result = 0;
    // The result is read right after this call, so the callback has to run before the call
    // returns; it also captures a local variable by reference.
    m_services.windows->ShowSelectUserWnd(m_hWnd, param, [&result](int r) { result = r; });
    // Anything but 6, including the initial 0 when the callback never ran, leaves the dialog open
    // and creates nothing.
    if (result != 6 || !param->selection)
        return;
    auto* ack = static_cast<COptionUI*>(m_PaintManager.FindControl("needAck"));
    m_services.rooms->CreateRoom(ChosenPeople(*param->selection), name, kCreateRoomType,
                                 ack && ack->IsSelected());
    // Reached only once the request has been handed over; the earlier returns keep the dialog open
    // with the typed name.
    Close(1);
}
