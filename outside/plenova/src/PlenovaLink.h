// The link between the stand-ins of several clients in one meeting (the demo's two clients): with
// PLENOVA_LINK ("127.0.0.1:PORT", a relay that hands each line to its other connections) set, what
// the local side does in the meeting (roles, the screen share, media, boards) reaches the other
// stand-ins, which play it as that member's events. One JSON object a line; terminal ids differ
// between the stand-ins and travel as the members' bare accounts. Engine's thread only.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "plenova/WhiteBoardMgr.h"

namespace PlenovaLink {

// Whether the environment names a link (the local member then leaves the host role to the login).
bool Configured();
// Connects after a login played its meeting and asks the others for what runs.
void Join(int meetingId, const std::string& ownJid);
void Leave();
// Sends an event of the local side; nothing while not joined or while a received one is played.
// A standing key keeps the event for members joining later, until Clear or another with that key.
void Send(const QString& op, QJsonObject fields, const QString& standing = QString());
void Clear(const QString& standingPrefix);

// A member's bare account and back (0: not a member here).
QString AccountOf(short termId);
short TermOf(const QString& account);

// The boards' values on the link; ids name their creator's account.
QJsonObject TabJson(short by, short number);
QJsonObject ElementJson(const Plenova::ElementData& element);
QJsonArray PagesJson(const Plenova::PageDataSeq& pages);
QJsonObject BoardJson(const Plenova::WhiteBoardDescribe& board);
// The prefix of a board's standing keys.
QString BoardKey(short by, short number);

}  // namespace PlenovaLink
