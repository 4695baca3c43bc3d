/*
 * Maps template numbers to skin files, with the company member as fallback, and compares texts
 * byte by byte.
 */
#include "TreesLogic/OrgListOrder.h"

#include <algorithm>
#include <cctype>

const char* OrgMemberItemTemplate(int number) {
    switch (number) {
    case 1: return "schoolMemInfoItem_tec.xml";
    case 2: return "schoolMemInfoItem_pat.xml";
    case 3: return "companyDeptInfoItem.xml";
    case 4: return "schoolClassInfoItem.xml";
    case 5: return "famiMemInfoItem.xml";
    default: return "companyMemInfoItem.xml";
    }
}

int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // std::tolower needs a value in the unsigned char range; a plain char may be negative for
        // non-ASCII bytes.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The common part is equal, so the shorter text sorts first.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
