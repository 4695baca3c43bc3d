/*
 * Starting calls is queued as a task, while cancelling one runs directly on the caller's thread.
 * Both the cancel path and number comparison rest on normalizeNumber, which rewrites a typed
 * number step by step into 00 + country code + number and applies detailed checks to country code
 * 86 alone.
 */
#include "MemberInviteManager.h"

#include <algorithm>

#include "ErrorCodeText.h"
#include "Tasks/TaskCallTelephone.h"
#include "Tasks/ZTaskManager.h"
#include "bridgeon/Bridgeon.h"

MemberInviteManager& MemberInviteManager::instance() {
    static MemberInviteManager manager;
    return manager;
}

void MemberInviteManager::callTelephone(const std::map<std::string, std::string>& numbers,
                                        OnCallTelephoneResult* result) {
    ZTaskManager::instance().addTask(new TaskCallTelephone(numbers, result), 0);
}

void MemberInviteManager::cancelCallTelephone(const std::string& number, CVT::OnResult* result) {
    std::string dialled;
    // The lookup below is made with the normalised text, so a number that cannot be normalised is
    // answered with error 34 and never reaches the SDK. The result may be null, as callers that do
    // not need the answer pass nullptr.
    if (!normalizeNumber(number, dialled)) {
        if (result)
            result->onFailure(34, ErrorCodeText::instance().getText(34));
        return;
    }
    IInvite& invite = getInviteInterface();
    const Bridgeon::InvitedMember member = invite.findCallMember(ZString(dialled.c_str()));
    Bridgeon::ContactIdType id;
    id.id = member.contact.id;
    id.kind = member.contact.kind;
    invite.cancelCall(id);
    if (result)
        result->onSuccess();
}

// A rejected number may leave out half rewritten, so the original text is returned in that case.
// "13812345678" and "+8613812345678" both give "008613812345678" and therefore compare equal.
std::string MemberInviteManager::phoneKey(const std::string& number) {
    std::string out;
    return normalizeNumber(number, out) ? out : number;
}

bool MemberInviteManager::normalizeNumber(const std::string& number, std::string& out) {
    out = number;
    const bool plain = std::all_of(number.begin(), number.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '#' || c == '*' || c == '+' || c == '-';
    });
    // Empty text, text with other characters and short numbers such as "110" are accepted
    // unchanged, before any prefix is added.
    if (number.empty() || !plain || number.size() <= 3)
        return true;
    bool prefix = false;
    bool trunk = false;
    if (out[0] == '+') {
        if (out.size() > 1 && out[1] == '0')
            return false;
        out.replace(0, 1, "00");
    } else if (out.compare(0, 2, "00") != 0) {
        out.insert(0, "0086");
        prefix = true;
    }
    // At least six characters are guaranteed from here on, which the fixed indexes up to out[5]
    // below depend on.
    if (out.find('+') != std::string::npos || std::count(out.begin(), out.end(), '-') > 2 || out.size() < 6)
        return false;
    if (out.compare(2, 2, "86") != 0)
        return true;
    // The trunk zero is dropped after the country code: "01012345678" became "008601012345678" and
    // is now "00861012345678".
    if (out[4] == '0') {
        out.erase(4, 1);
        trunk = true;
    }
    const bool hasDash = out.find('-') != std::string::npos;
    // Mobile numbers: 0086 plus eleven digits makes 15 characters, with no dash allowed.
    if (out.size() > 5 && out.compare(2, 3, "861") == 0 && out[5] > '2')
        return !hasDash && out.size() == 15;
    if (out.compare(4, 2, "95") == 0)
        return out.size() >= 7;
    if (out.compare(4, 3, "400") == 0 || out.compare(4, 3, "800") == 0) {
        if (!hasDash)
            return out.size() == 14;
        if (out.size() == 16 && out[7] == '-' && out[11] == '-') {
            out.erase(7, 1);
            return true;
        }
        return false;
    }
    // With neither a country code nor a trunk zero the area is unknown, so "12345678" is refused
    // while "01012345678" passes.
    if (prefix && !trunk)
        return false;
    // The dash after a two or three digit area code is removed: "008610-12345678" becomes
    // "00861012345678". One later dash may stay, with up to 32 characters behind it.
    if (out.size() > 6 && out[6] == '-')
        out.erase(6, 1);
    else if (out.size() > 7 && out[7] == '-')
        out.erase(7, 1);
    const size_t dash = out.find('-');
    if (dash == std::string::npos)
        return true;
    if (out.find('-', dash + 1) != std::string::npos)
        return false;
    return out.size() - dash - 1 <= 32;
}
