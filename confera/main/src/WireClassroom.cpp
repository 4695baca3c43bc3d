#include "WireClassroom.h"

#include "confera_classroom_windows/CheckInDlg.h"
#include "confera_classroom_windows/NoticeUI.h"
#include "confera_classroom_windows/RollCallUI.h"
#include "confera_logic/ErrorTexts.h"
#include "confera_windows/userStatusWidget.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/MemberStatusOpener.h"
#include "confera_services/RollCallOpener.h"

namespace confera {

void wireClassroomOpeners() {
    EngineTexts::setErrorTextSource([](int code) { return getSDKErrDesc(code); });
    RollCallOpener::setEntries([](QWidget* parent) { RollCallUI::instance(parent); },
                               [](QWidget* parent, short starterId, int elapsedSeconds) {
                                   CheckInDlg::runCheckIn(parent, starterId, elapsedSeconds);
                               },
                               [](QWidget* parent) { NoticeUI::instance(parent); });
    MemberStatusOpener::setEntry(
        [](QWidget* parent, short memberId) { userStatusWidget::showMemberStatus(parent, memberId); });
}

}  // namespace confera
