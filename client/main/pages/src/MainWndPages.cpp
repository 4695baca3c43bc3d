#include "Pages/MainWndPages.h"

#include "LiveClass/LiveClassPage.h"
#include "Moments/MomentsPage.h"
#include "Org/GroupBSHandler.h"

std::vector<MainWndPageMaker> MainWndPages(const ClientServices& services) {
    return {CLiveClassPage::Maker(services.liveClasses), CGroupBSHandler::Maker(services),
            CMomentsPage::Maker(services)};
}
