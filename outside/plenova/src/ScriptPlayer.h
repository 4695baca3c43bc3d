// The meeting script of this run (MeetingScript.h): loaded at engine start, played at login.
#pragma once

#include <QString>

#include "plenova/MeetingScript.h"

// Reads the file PLENOVA_SCRIPT names; without the variable there is no script and nothing to play.
// False with a message when the file cannot be read or is no script.
bool PlenovaLoadScript(QString* error);
// The loaded script, null without one.
const PlenovaMeetingScript* PlenovaLoadedScript();
#include <string>

// The roles a login's command asks for (-ROLE): the management client's host and assistant.
inline constexpr int kRequestedHost = 1;
inline constexpr int kRequestedAssistant = 8;

// The meeting the login asked for and the local member, before the login is reported (engine's
// thread). ownJid: the "_jid" the login gave, the local member's unless the script names one
// (empty: none). The request's role other than host or assistant keeps the script's role.
void PlenovaPlayScriptedMeeting(const PlenovaMeetingScript::Request& request, const std::string& ownJid = {});
// The other members entering and their cameras opening, after the login is reported; a member of
// the login's own account (the same bare "_jid") is the local member and does not enter again.
void PlenovaPlayScriptedMembers(const std::string& ownJid = {});
