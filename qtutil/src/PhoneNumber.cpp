#include "qtutil/PhoneNumber.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

bool isDigit(QChar c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isPhoneChars(const QString& text) {
    for (QChar c : text) {
        if (!isDigit(c) && c != '-' && c != '+' && c != '*' && c != '#')
            return false;
    }
    return true;
}

bool isChinaMobile(const QString& canonical) {
    return canonical.size() >= 6 && canonical.mid(2, 2) == "86" && canonical.at(4) == '1' &&
           canonical.at(5) >= '3' && canonical.at(5) <= '9';
}

int checkPhoneNum(const QString& text, QString& out) {
    QString s = text;
    s.replace(QChar(0xFF0B), '+');  // full-width plus
    s.replace(QChar(0xFF0D), '-');  // full-width hyphen-minus
    out = s;
    if (!isPhoneChars(s))
        return PHONE_BAD_CHAR;
    if (s.size() < 3)
        return PHONE_BAD_LENGTH;

    bool domestic = false;
    if (s.startsWith('+')) {
        if (s.at(1) == '0') {
            out = s;
            return PHONE_BAD_FORM;
        }
        s.replace(0, 1, "00");
    } else if (!s.startsWith("00")) {
        s.prepend("0086");
        domestic = true;
    }
    out = s;
    if (s.contains('+') || s.count('-') > 2)
        return PHONE_BAD_FORM;
    if (s.size() < 6)
        return PHONE_BAD_LENGTH;

    if (s.mid(2, 2) != "86")
        return s.size() > 64 ? PHONE_BAD_LENGTH : PHONE_OK;

    bool trunkZero = false;
    if (s.at(4) == '0') {
        s.remove(4, 1);
        trunkZero = true;
        out = s;
    }
    if (isChinaMobile(s)) {
        if (s.contains('-'))
            return PHONE_BAD_FORM;
        return s.size() == 15 ? PHONE_OK : PHONE_BAD_LENGTH;
    }
    if (s.mid(4, 2) == "95")
        return s.size() < 7 ? PHONE_BAD_LENGTH : PHONE_OK;
    if (s.mid(4, 3) == "400" || s.mid(4, 3) == "800") {
        if (s.contains('-')) {
            if (s.size() == 16 && s.at(7) == '-' && s.at(11) == '-') {
                s.remove('-');
                out = s;
                return PHONE_OK;
            }
            return PHONE_BAD_FORM;
        }
        return s.size() == 14 ? PHONE_OK : PHONE_BAD_LENGTH;
    }
    // A landline.
    if (domestic && !trunkZero)
        return PHONE_NO_AREA_CODE;
    if (s.size() > 6 && s.at(6) == '-')
        s.remove(6, 1);
    else if (s.size() > 7 && s.at(7) == '-')
        s.remove(7, 1);
    out = s;
    int dash = s.indexOf('-');
    if (dash >= 0 && (s.count('-') > 1 || s.size() - dash - 1 > 32))
        return PHONE_BAD_EXTENSION;
    return s.size() > 64 ? PHONE_BAD_LENGTH : PHONE_OK;
}

QString normalizePhoneNum(const QString& text) {
    QString out;
    return checkPhoneNum(text, out) == PHONE_OK ? out : QString();
}

int toLocalPhoneNum(const QString& text, QString& out) {
    QString c;
    int rc = checkPhoneNum(text, c);
    if (rc != PHONE_OK)
        return rc;
    QString s = "+" + c.mid(2);
    if (!s.startsWith("+86")) {
        out = s;
        return rc;
    }
    s = s.mid(3);
    bool mobile = s.size() >= 2 && s.at(0) == '1' && s.at(1) >= '3' && s.at(1) <= '9';
    if (mobile || s.startsWith("400") || s.startsWith("800") || s.startsWith("95"))
        out = s;
    else
        out = "0" + s;
    return rc;
}

QString localPhoneNum(const QString& text) {
    QString out;
    return toLocalPhoneNum(text, out) == PHONE_OK ? out : QString();
}

}  // namespace qtutil
