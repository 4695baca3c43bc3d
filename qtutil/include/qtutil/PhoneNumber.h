// Telephone numbers: checking free text and bringing it into the international form
// ("0086..." for China) or the form dialled within China.
#pragma once

#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

enum PhoneCheck {
    PHONE_OK = 0,
    PHONE_BAD_LENGTH = 1,
    PHONE_BAD_CHAR = 2,      // other than 0-9 - + * #
    PHONE_NO_AREA_CODE = 3,  // a landline without country code and without its leading 0
    PHONE_BAD_FORM = 4,      // misplaced '+', too many '-', '-' in a mobile number, ...
    PHONE_BAD_EXTENSION = 5,
};

// The code above; out holds the canonical form when it is 0. Full-width '+' and '-' count as
// their ASCII forms.
int checkPhoneNum(const QString& text, QString& out);
// The canonical form, or "" when refused.
QString normalizePhoneNum(const QString& text);
// The code of checkPhoneNum; when 0, out is the national form.
int toLocalPhoneNum(const QString& text, QString& out);
QString localPhoneNum(const QString& text);
// Every character a digit or one of - + * # (true for "").
bool isPhoneChars(const QString& text);
// A canonical Chinese mobile number: "0086" then '1' and a digit from 3 to 9.
bool isChinaMobile(const QString& canonical);

}  // namespace qtutil
