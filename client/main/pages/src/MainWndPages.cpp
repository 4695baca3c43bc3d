/*
 * Builds the list of makers from which the page host later creates the main window's pages,
 * handing each maker the same client services.
 */
#include "Pages/MainWndPages.h"

#include "Calls/CallUI.h"
#include "Contacts/ContactBSHandler.h"
#include "Contacts/SearchBSHandler.h"
#include "LiveClass/TavloUI.h"
#include "Meeting/MeetingPage.h"
#include "Meeting/MeetingRecordUI.h"
#include "Moments/MomentsPage.h"
#include "Notices/ReliableNoticeUI.h"
#include "Org/GroupBSHandler.h"
#include "Rooms/MUCRoomPage.h"

// The order matters: the host starts the pages and offers them notifications from first to last,
// and destroys them from last to first. The record book is moved because only one page takes it.
std::vector<MainWndPageMaker> MainWndPages(const ClientServices& services,
                                           std::shared_ptr<meeting_records::CRecordBook> meetingRecords) {
    // one page a line
    // clang-format off
    return {CTavloUI::Maker(services),
            CGroupBSHandler::Maker(services),
            CContactBSHandler::Maker(services),
            CSearchBSHandler::Maker(services),
            CMomentsPage::Maker(services),
            CReliableNoticeUI::Maker(services),
            CMeetingPage::Maker(services),
            CMeetingRecordUI::Maker(services, std::move(meetingRecords)),
            CMUCRoomPage::Maker(services),
            CCallUI::Maker(services)};
    // clang-format on
}
