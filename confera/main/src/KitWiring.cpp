// The widget kit's process-wide settings, set once before the first dialog is built.
#include <QApplication>

#include "KitEngine.h"
#include "confera/MeetingApp.h"
#include "confera/QMeetingApplication.h"
#include "confera_shared/CProductInfo.h"
#include "confera_logic/KitChoices.h"
#include "qtutil/NBIniDatFile.h"
#include "ui_controls/KitSettings.h"

namespace confera {

void MeetingApp::applyKitSettings() {
    const int testing = qtutil::NBIniDatFile::instance().readInt(QStringLiteral("TESTING"), 0,
                                                                 QStringLiteral("PRESSURE_TEST"));
    if (!kitFrameTranslucent(testing))
        ui_controls::frameTranslucent = false;
    // The windows' icon is the product's.
    QApplication::setWindowIcon(CProductInfo::instance().icon());
    ui_controls::productIcon = CProductInfo::instance().icon();
    ui_controls::productName = CProductInfo::instance().productName();
    // Lives with the application object, which outlives every dialog of the kit.
    ui_controls::setMeetingEngine(new PlenovaKitEngine(m_app));
}

}  // namespace confera
