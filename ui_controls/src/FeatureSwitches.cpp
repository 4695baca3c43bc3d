#include "ui_controls/FeatureSwitches.h"

#include "qtutil/CAppParameterI.h"
#include "qtutil/TextHelpers.h"
#include "ui_controls/MeetingEngine.h"

namespace UICTL_HIDDEN ui_controls {

const char* const kBrandNoPhoneInConsultation = "ZXYL";
const char* const kBrandNoVideowall = "HBJY";

bool meetingOptionOn(const char* key) {
    IMemberManager* members = memberManagerInstance();
    return members && qtutil::strIsTrue(members->meetingOption(key), true);
}

bool featureMeetingInfoOn() { return meetingOptionOn("meeting_info"); }
bool featureFileShareOn() { return meetingOptionOn("file_share"); }
bool featureAnswerQuestionOn() { return meetingOptionOn("answer_question"); }
bool canAnswerQuestion(bool business) { return featureAnswerQuestionOn() && business; }
bool featureScreenShareOn() { return meetingOptionOn("screen_share"); }
bool featureMediaPlayOn() { return meetingOptionOn("media_play"); }
bool featureDocumentShowOn() { return meetingOptionOn("document_show"); }
bool featureWhiteboardOn() { return meetingOptionOn("whiteboard"); }

bool featureUsePhoneOn(const QString& productBrand) {
    IMemberManager* members = memberManagerInstance();
    if (!members)
        return false;
    if (productBrand == QLatin1String(kBrandNoPhoneInConsultation) &&
        members->meetingOption("meeting_mode") == "consultation")
        return false;
    return meetingOptionOn("use_phone");
}

bool featureVideowallOn(const QString& productBrand) {
    if (productBrand == QLatin1String(kBrandNoVideowall))
        return false;
    return meetingOptionOn("videowall");
}

bool hasHostRight() {
    IMemberManager* members = memberManagerInstance();
    return members && members->hasHostRight();
}

int getAppWdtxd() { return qtutil::CAppParameterI::instance().getWdtxd(); }

}  // namespace ui_controls
