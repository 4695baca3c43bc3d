#include "WireSettingsPages.h"

#include "confera_windows/DevicePages.h"

namespace confera {

void wireSettingsPages() { registerDevicePages(); }

}  // namespace confera
