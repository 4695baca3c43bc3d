// The reports of the meeting program's activity: to the member manager, and to screen sharing.
#include "plenova/CMemberMgr.h"
#include "plenova/PlenovaControl.h"
#include "plenova/VScreenShare.h"

void CMemberMgr::reportAppState(bool active) {
    PlenovaRecord("CMemberMgr", "reportAppState", QString::number(active));
}

void VScreenShare::setAppForeground() { PlenovaRecord("VScreenShare", "setAppForeground", QString()); }

void VScreenShare::setAppBackground() { PlenovaRecord("VScreenShare", "setAppBackground", QString()); }
