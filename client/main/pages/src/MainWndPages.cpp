#include "Pages/MainWndPages.h"

#include "LiveClass/LiveClassPage.h"

std::vector<MainWndPageMaker> MainWndPages(const ClientServices& services) {
    return {CLiveClassPage::Maker(services.liveClasses)};
}
