// The pages of other folders the program registers with the main window, in their order.
#pragma once

#include <vector>

#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"

// services: the client's services the pages are handed (they outlive the main window).
std::vector<MainWndPageMaker> MainWndPages(const ClientServices& services);
