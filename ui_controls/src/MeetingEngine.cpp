#include "ui_controls/MeetingEngine.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

MeetingEngine* g_engine = nullptr;

}  // namespace

MeetingEngine* meetingEngine() { return g_engine; }

void setMeetingEngine(MeetingEngine* engine) { g_engine = engine; }

IMemberManager* memberManagerInstance() { return g_engine ? g_engine->memberManager() : nullptr; }

}  // namespace ui_controls
