// The pages of other folders the program registers with the main window, in their order.
#pragma once

#include <memory>
#include <vector>

#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"

namespace meeting_records {
class CRecordBook;
}

// services: the client's services the pages are handed (they outlive the main window);
// meetingRecords: the book the meeting records page fills (none: its own).
std::vector<MainWndPageMaker> MainWndPages(
    const ClientServices& services, std::shared_ptr<meeting_records::CRecordBook> meetingRecords = nullptr);
