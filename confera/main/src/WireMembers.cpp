#include "WireMembers.h"

#include "confera_logic/ErrorTexts.h"
#include "confera_members_windows/MemberUI.h"
#include "confera_services/MemberPageServices.h"
#include "confera_services/MembersPageOpener.h"
#include "confera_windows/ActionMgr.h"
#include "confera_windows/ServerNoticeDialogs.h"
#include "confera_windows/VoiceProblemReport.h"

namespace confera {

namespace {

void showServerNotice(serverNotifyDlg* dialog) {
    if (!dialog)
        return;
    dialog->setModal(false);
    dialog->show();
}

}  // namespace

void wireMembersPage() {
    MemberPageServices& services = MemberPageServices::instance();
    services.rolesText = [](int roles, const QString& separator) { return getRolesText(roles, separator); };
    services.memberAction = [](int id, short termId) {
        return ActionMgr::instance()->getMemberAction(id, termId);
    };
    services.meetAction = [](int id) { return ActionMgr::instance()->getMeetAction(id); };
    services.showServerNoticeText = [](const QString& text) {
        showServerNotice(serverNotifyDlg::instance(text));
    };
    services.showServerNoticeCode = [](int code) {
        showServerNotice(serverNotifyDlg::instanceForCode(code));
    };
    services.makeVoiceProblemPrompts = [](QObject* parent) -> VoiceProblemPrompts* {
        return new VoiceProblemReport(parent);
    };
    MembersPageOpener::setFactory([](QWidget* parent) -> QWidget* { return new MemberUI(parent); });
}

}  // namespace confera
