// User texts of engine codes: error codes, question states and member roles. Role words are read
// anew on each call. GUI thread (they translate).
#pragma once

#include <QString>

namespace confera {

// The text of an engine error code (0 to 42); any other code gives "ErrCode:<code>".
QString getSDKErrDesc(int code);
// Question states 0 to 4; others give an empty text.
QString getQuesStateText(int state);
// One role value: 0 attendee, 1 presenter, 2 host, 4 telephone, 8 assistant; others "".
QString getRoleName(int role);
// The roles set in the bits (host, presenter, telephone, then assistant when neither host nor
// presenter), joined by the separator.
QString getRolesText(int roles, const QString& separator);

}  // namespace confera
