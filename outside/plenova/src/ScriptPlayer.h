// The meeting script of this run (MeetingScript.h): loaded at engine start, played at login.
#pragma once

#include <QString>

#include "plenova/MeetingScript.h"

// Reads the file PLENOVA_SCRIPT names; without the variable there is no script and nothing to play.
// False with a message when the file cannot be read or is no script.
bool PlenovaLoadScript(QString* error);
// The loaded script, null without one.
const PlenovaMeetingScript* PlenovaLoadedScript();
// The meeting the login asked for (its -MEET, 0: none) and the local member, before the login is
// reported (engine's thread).
void PlenovaPlayScriptedMeeting(int requestedMeetingId);
// The other members entering and their cameras opening, after the login is reported.
void PlenovaPlayScriptedMembers();
