// The create-live form's and the enter-live dialog's decisions. Plain functions.
#pragma once

#include <QString>
#include <QVariant>

namespace moderon {

inline constexpr int kLiveSubjectMax = 20;
inline constexpr int kLiveDescriptionMax = 200;
// The cookie the create form marks its engine requests with.
inline constexpr int kCreateFormCookie = 1;

// "n/20".
QString subjectCounterText(int length);

// A description over the limit loses the surplus just before the cursor (the tail of what was
// typed or pasted), and the cursor goes where the removed stretch began.
struct TrimmedText {
    QString text;
    int cursor = 0;
    bool changed = false;
};
TrimmedText trimDescription(const QString& text, int cursor, int limit = kLiveDescriptionMax);

// True for the answers of the create form's own requests.
bool isCreateFormCookie(const QVariant& cookie);

// The engine's role numbers.
inline constexpr int kRoleHost = 1;
inline constexpr int kRoleAssistant = 8;
int enterRole(bool hostChecked);

// A typed live password: blank (empty or white space only) is refused; any other text, spaces
// included, travels as the lower-case hex MD5 of its local 8-bit bytes.
struct LivePassword {
    bool refused = false;
    QString hash;
};
LivePassword livePasswordForm(const QString& typed);
// The lower-case hex MD5 of the text's local 8-bit bytes.
QString md5Hex(const QString& text);

// The font size of the enter dialog's notes, 14 times the scale in its shortest form ("14", "17.5").
QString tipsFontSizeText(float scale);

}  // namespace moderon
