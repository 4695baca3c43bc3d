// Which meeting functions are offered, from the meeting options of the engine's member manager
// (MeetingEngine.h). Every switch is off while there is no member manager. GUI thread only.
#pragma once

#include <QString>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

// Product brand codes of the two customers whose products leave a function out.
extern const char* const kBrandNoPhoneInConsultation;
extern const char* const kBrandNoVideowall;

// The option of the key: on when empty or "true" in any letter case.
bool meetingOptionOn(const char* key);

bool featureMeetingInfoOn();
bool featureFileShareOn();
bool featureAnswerQuestionOn();
// featureAnswerQuestionOn and the business manager's business flag.
bool canAnswerQuestion(bool business);
bool featureScreenShareOn();
bool featureMediaPlayOn();
bool featureDocumentShowOn();
bool featureWhiteboardOn();
// productBrand: the brand code of the running product.
bool featureUsePhoneOn(const QString& productBrand);
bool featureVideowallOn(const QString& productBrand);
bool hasHostRight();
// The start-up parameter -WDTXD (action 68 shows while it is 1).
int getAppWdtxd();

}  // namespace ui_controls
