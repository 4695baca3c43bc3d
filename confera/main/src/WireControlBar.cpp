#include "WireControlBar.h"

#include "confera_members_windows/MemberList.h"
#include "confera_services/ControlBarOpener.h"
#include "confera_services/LocalMicButton.h"
#include "confera_share_windows/MainControlWidget.h"

namespace confera {

void wireControlBar() {
    ControlBarOpener::setEntry([](QWidget* parent) -> QWidget* { return new MainControlWidget(parent); });
    LocalMicButton& mic = LocalMicButton::instance();
    mic.click = [] {
        if (MemberList* list = MemberList::current())
            list->myAudioBtnClicked();
    };
    mic.audioStateJob = [](short termId) {
        MemberList* list = MemberList::current();
        return list ? list->audioIconJob(termId) : 0;
    };
    mic.audioBtnJob = [](short termId) {
        MemberList* list = MemberList::current();
        return list ? list->calcAudioBtnJob(termId) : int(MemberList::JOB_NO_ACTION);
    };
    mic.jobTip = [](int job) { return MemberList::btnJobTip(job); };
    mic.attach = [] {
        if (MemberList* list = MemberList::current())
            QObject::connect(list, &MemberList::s_audioBtnStateChanged, &LocalMicButton::instance(),
                             &LocalMicButton::notifyStateChanged, Qt::UniqueConnection);
    };
}

}  // namespace confera
