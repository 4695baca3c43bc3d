/*
 * Shows schools, classes and members as trees and keeps them in step with the live-class service.
 * Clicks become service requests with the main window as target; the answers come back as posted
 * messages, and HandleCustomMessage takes each payload and gives it to the tree helper. InitPage
 * has to run before any of this, as it ties the helper to the window's controls and sets the
 * service's handlers, which the destructor clears again.
 */
#include "LiveClass/TavloUI.h"

#include "Common/MsgPayloads.h"
#include "LiveClassLogic/TavloInforms.h"
#include "LiveClassLogic/TavloPage.h"
#include "Services/ClientWindows.h"
#include "Services/LiveClassService.h"
#include "dui/ContainerUI.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr char kTreesName[] = "treeTavlo";
constexpr char kManageButton[] = "management_class_btn";

// The nearest ancestor of control whose class is cls, or null.
CControlUI* AncestorOfClass(CControlUI* control, const char* cls) {
    // The search starts at the parent, so the control itself is never the result.
    for (CControlUI* c = control ? control->GetParent() : nullptr; c; c = c->GetParent())
        if (c->GetClass() == std::string(cls))
            return c;
    return nullptr;
}

bool IsTavloNode(CControlUI* control) {
    const std::string cls = control->GetClass();
    return cls == CTavloTreeHelper::CSchoolNode::kClass || cls == CTavloTreeHelper::CClassNode::kClass ||
           cls == CTavloTreeHelper::CMemberNode::kClass;
}

}  // namespace

// liveClasses is dereferenced here without a check; Maker is what keeps a null one from getting
// this far. The default box only reorders the arguments for NimbrelMessageBox, and SetBox can
// replace it.
CTavloUI::CTavloUI(CPageHost& host, const ClientServices& services)
    : m_host(host),
      m_services(services),
      m_liveClasses(*services.liveClasses),
      m_box([](HWND parent, const std::string& text, const std::string& caption) {
          NimbrelMessageBox(text, parent, caption);
      }) {
    m_host.SetSlot(MainWndSlot::LiveClass, this);
}

CTavloUI::~CTavloUI() {
    // The service keeps a plain pointer to m_informs, so the handlers go before the members are
    // destroyed. Without InitPage there is nothing to take back.
    if (m_informs) {
        m_liveClasses.SetInformHandler(nullptr);
        m_liveClasses.SetNoticeHandler(nullptr);
    }
    m_host.Remove(this);
}

MainWndPageMaker CTavloUI::Maker(const ClientServices& services) {
    // The services are captured by value, so the maker can run after the caller's object is gone.
    return [services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.liveClasses)
            return nullptr;
        return std::make_unique<CTavloUI>(host, services);
    };
}

void CTavloUI::InitPage() {
    CPaintManagerUI* manager = m_host.Manager();
    // Without a manager, or when the control is missing or no container, trees is null and is
    // passed to Init as such.
    auto* trees = manager ? dynamic_cast<CContainerUI*>(manager->FindControl(kTreesName)) : nullptr;
    m_trees.Init(trees, manager, m_services);
    ShowTavloNoticesIn(m_liveClasses, m_host.Window());
    m_informs = std::make_unique<CTavloInforms>(m_host.Window(), m_liveClasses);
    m_liveClasses.SetInformHandler(m_informs.get());
    // the members' pictures the organisation page hears of
    m_host.Subscribe(MSG_UPDATEAVATAR, this);
    // the stored schools at once, the service's when they come
    if (auto stored = m_liveClasses.SyncSchools(m_host.Window()))
        PostPayloadMessage<MSG_TAVLO_SCHOOLS_SYNCED>(m_host.Window(), std::move(stored));
}

LRESULT CTavloUI::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) {
    // The payload is only peeked at and handled stays FALSE, so the message goes on to the page
    // that takes it. The member's key is the owner key with "@z" added: "u1" looks for "u1@z".
    if (msg == MSG_UPDATEAVATAR) {
        // read only: the organisation page takes the picture's record
        if (const stAvatarRequest* picture = PeekMessagePayload<MSG_UPDATEAVATAR>(wParam))
            m_trees.UpdateMemberPicture(picture->ownerKey + "@z", picture->extra);
        *handled = FALSE;
        return 0;
    }
    *handled = TRUE;
    // In the calls that use get(), the taken payload lives until the end of the statement, so the
    // helper can count on the pointer only during the call; it is null when the message carried
    // nothing.
    switch (msg) {
    case MSG_TAVLO_SCHOOLS_SYNCED:
        m_trees.ApplySchools(TakeMessagePayload<MSG_TAVLO_SCHOOLS_SYNCED>(wParam).get());
        break;
    case MSG_TAVLO_CLASSES_SYNCED:
        m_trees.ApplyClasses(TakeMessagePayload<MSG_TAVLO_CLASSES_SYNCED>(wParam).get());
        break;
    case MSG_TAVLO_MEMBERS_SYNCED:
        m_trees.ApplyMembers(TakeMessagePayload<MSG_TAVLO_MEMBERS_SYNCED>(wParam).get(),
                             CTavloTreeHelper::kLiveClassPage);
        break;
    case MSG_TAVLO_SCHOOL_LOGO:
        if (auto logo = TakeMessagePayload<MSG_TAVLO_SCHOOL_LOGO>(wParam))
            m_trees.UpdateSchoolLogo(logo->first, logo->second);
        break;
    case MSG_TAVLO_SCHOOL_REFRESHED:
        m_trees.UpdateSchool(TakeMessagePayload<MSG_TAVLO_SCHOOL_REFRESHED>(wParam).get());
        break;
    case MSG_TAVLO_CLASS_REFRESHED:
        m_trees.UpdateClass(TakeMessagePayload<MSG_TAVLO_CLASS_REFRESHED>(wParam).get());
        break;
    case MSG_TAVLO_CLASS_LEFT:
        if (auto leave = TakeMessagePayload<MSG_TAVLO_CLASS_LEFT>(wParam))
            OnClassLeft(*leave);
        break;
    default: break;  // the slot's other messages: the queue frees them
    }
    return 0;
}

void CTavloUI::OnClassLeft(const stTavloLeave& leave) {
    // A set error means the leave failed, even if its text is empty: the user is told and the
    // trees stay as they are.
    if (leave.error) {
        m_box(m_host.Window(), LeaveFailureText(*leave.error), "提示");
        return;
    }
    if (CTreeNodeUI* node = m_trees.FindNode(leave.classId, CTavloTreeHelper::CClassNode::kClass)) {
        // The tree is fetched before the removal, since the node can't be relied on afterwards.
        CTreeViewUI* tree = node->GetTreeView();
        m_trees.RemoveNode(leave.classId, CTavloTreeHelper::CClassNode::kClass);
        // The count is taken after the removal. A school row with one closed class counts 2 before
        // and 1 now, so the schools are synced again; with two closed classes, 2 rows remain and
        // nothing is asked.
        if (tree && SyncSchoolsAfterLeave(tree->GetCount()))
            if (auto stored = m_liveClasses.SyncSchools(m_host.Window()))
                PostPayloadMessage<MSG_TAVLO_SCHOOLS_SYNCED>(m_host.Window(), std::move(stored));
    }
    m_trees.UpdateTreeHeights();
}

bool CTavloUI::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    // A school or class node carries its id as its control name, which is what the requests are
    // made with. Clicks on anything else, member nodes included, are left unhandled.
    if (msg.sType == DUI_MSGTYPE_ITEMCLICK) {
        const std::string cls = sender->GetClass();
        if (cls == CTavloTreeHelper::CSchoolNode::kClass) {
            AskForSchool(m_liveClasses, sender->GetName(), m_host.Window());
            return true;
        }
        if (cls == CTavloTreeHelper::CClassNode::kClass) {
            AskForClass(m_liveClasses, sender->GetName(), m_host.Window());
            return true;
        }
        return false;
    }
    // Opening or closing a node changes how many rows show, so the heights are worked out anew.
    // The result stays false, leaving the event open to others.
    if (msg.sType == DUI_MSGTYPE_TREENODEEXPANDED && IsTavloNode(sender))
        m_trees.UpdateTreeHeights();
    return false;
}

bool CTavloUI::OnClick(TNotifyUI& msg) {
    if (!msg.pSender || msg.pSender->GetName() != kManageButton)
        return false;
    // Every class's button has the same name, so the class is found through the enclosing node.
    // Its id is read from the node's user data here, not from its name as for clicks.
    CControlUI* cls = AncestorOfClass(msg.pSender, CTavloTreeHelper::CClassNode::kClass);
    const std::string address =
        ClassPageAddress(m_liveClasses.ServiceAddress(), cls ? cls->GetUserData() : std::string());
    // An unknown service address gives an empty string and opens nothing, yet the click still
    // counts as handled.
    if (m_services.windows && !address.empty())
        m_services.windows->OpenPage(address);
    return true;
}
