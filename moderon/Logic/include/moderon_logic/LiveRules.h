// The live list's decisions: the search filter, who may edit a live, the state label of a row
// and how the rows are reused. Plain functions.
#pragma once

#include <QString>
#include <QVector>

namespace moderon {

// The two texts of a live that the search looks at.
struct LiveSearchText {
    QString subject;
    QString creator;
};

// True when text is empty or either text contains it, regardless of case.
bool liveMatchesSearch(const LiveSearchText& live, const QString& text);
// The indexes of the lives that pass the search, in their order.
QVector<int> matchingLives(const QVector<LiveSearchText>& lives, const QString& text);

// Type 1 users edit every live; others only the lives they created (userId is decimal text).
bool canEditLive(int userType, const QString& userId, int creatorId);

// The state label of a row: source text (translation context "MeetingInfo") and the object name
// the style sheet keys on.
struct LiveStatusLook {
    const char* text;
    const char* objectName;
};
LiveStatusLook liveStatusLook(int status);

// How the rows show a list of shown lives when existing rows already exist: rows below reuse are
// refilled and shown, create new ones are appended, rows from hideFrom on are hidden.
struct LiveRowPlan {
    int reuse = 0;
    int create = 0;
    int hideFrom = 0;
    bool listFace = false;  // false: the empty-list label in place of the rows
};
LiveRowPlan planLiveRows(int existingRows, int shownLives);
// The object-name suffix that stripes row index: "_0" or "_1".
QString liveRowSuffix(int index);

}  // namespace moderon
