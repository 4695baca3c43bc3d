/*
 * Turns request failures, meeting events and raw values such as phone numbers into the texts and
 * actions a meeting window needs. The functions keep no state and touch no window: a caller passes
 * in what it knows and gets a string or a small struct back. In the tip functions an empty string
 * means there is nothing to show. MaskPhoneNumber also serves the member lists, through
 * PhoneItemText.
 */
#include "MeetingLogic/MeetingWndLogic.h"

#include <cstdio>

#include "utilix/TimeUtil.h"

namespace meeting_wnd {

// startPage is set for whatever code arrives; after that the code selects either a tip, with
// action left at its default, or a closing action with or without a box. coreText names the other
// terminal for code 26 but is the message itself in the fallback tip.
stRequestFailure DecideRequestFailure(bool enter, int code, const std::string& coreText) {
    stRequestFailure f;
    const std::string verb = enter ? "进入" : "创建";
    f.startPage = enter ? kEnterFailed : kStartFailed;
    switch (code) {
    case 2:
    case 3:
    case 9: f.tip = "网络链接超时，请尝试再次" + verb + "！"; return f;
    case 7:
    case 8: f.tip = "启动会议失败，请尝试再次" + verb + "！"; return f;
    case 22: f.action = stRequestFailure::Close; return f;
    case 26:
        f.action = stRequestFailure::BoxThenClose;
        if (coreText == "tv")
            f.box = "已在TV端参加会议";
        else if (coreText == "android" || coreText == "iOS")
            f.box = "已在手机端参加会议";
        else
            f.box = "已在其他端参加会议";
        return f;
    case 27:
        f.action = stRequestFailure::BoxThenClose;
        f.box = "您已经电话参加会议";
        return f;
    // Code 6 closes the window only when entering. While creating, it breaks out of the switch and
    // gets the fallback tip.
    case 6:
        if (enter) {
            f.action = stRequestFailure::BoxThenClose;
            f.box = "会议已结束";
            return f;
        }
        break;
    default: break;
    }
    f.tip = coreText + "，请尝试再次" + verb + "！";
    return f;
}

// The condition groups as (!resultArrived || host), so a user whose request is still unanswered
// gets the same question as the host.
std::string CloseQuestion(bool resultArrived, bool host) {
    return !resultArrived || host ? "确定结束视频会议并关闭窗口？" : "确定退出视频会议并关闭窗口？";
}

stMeetingEventAction DecideMeetingEvent(int code, const std::string& meetingId, const std::string& text,
                                        int value, const std::string& currentMeetingId) {
    stMeetingEventAction a;
    switch (code) {
    case 1:
        // An event about another meeting must not close this window, so it returns the untouched
        // action.
        if (meetingId != currentMeetingId)
            return a;
        a.box = value == 1 ? "主持人已关闭会议" : value == 2 ? "会议已自动结束" : "会议异常结束";
        a.close = true;
        return a;
    case 2:
        a.box = "您已退出会议，请检查网络连接";
        a.close = true;
        return a;
    case 7: {
        // The same kind of terminal as this client is no takeover, so nothing is marked and the
        // window stays open.
        if (text == "pc_win")
            return a;
        std::string terminal = "其它端";
        if (text == "android" || text == "iOS")
            terminal = "手机";
        else if (text == "tv")
            terminal = "TV";
        a.markOtherTerminal = true;
        a.selectStartPage = true;
        a.close = true;
        a.mainWndBox = terminal + "进入会议";
        return a;
    }
    case 8: a.confirmAutoEnd = value; return a;
    case 9:
        a.removeRecord = true;
        a.box = "您已被移出会议";
        a.close = true;
        return a;
    case 16:
        a.markOtherTerminal = true;
        a.box = "您已" + text + "电话参会";
        a.close = true;
        return a;
    default: return a;  // 5 and 6 belong to the meeting list and the member panel
    }
}

std::string NetStateTip(int level, bool tipVisible) {
    return !tipVisible && level <= 2 ? "当前网络非常差" : "";
}

std::string LoginStateTip(int state, int mainPage) {
    if (mainPage == 0)
        return {};
    static const char* const texts[] = {"已登出会议", "登录中...", "登录成功", "登出中...",
                                        "正在停止会议..."};
    return state >= 0 && state < 5 ? texts[state] : "";
}

std::string MaskPhoneNumber(const std::string& number) {
    // replace throws when its start lies past the end, so numbers under three characters return
    // unmasked. "13812345678" becomes "138****5678"; a three-character number just gains the four
    // stars.
    if (number.size() < 3)
        return number;
    std::string shown = number;
    shown.replace(3, 4, "****");
    return shown;
}

stAddMembers AddMembersLimit(int memberCount) {
    stAddMembers a;
    a.full = memberCount >= kMaxMembers;
    a.limit = a.full ? 0 : kMaxMembers - memberCount;
    return a;
}

// The map key pairs the id with a number for the chosen type, so a duplicate choice collapses into
// one entry while the same id under two types stays as two. The user's own number is left out and
// reported through ownNumberChosen, which may be null.
std::map<CVT::Account, int> InviteesOf(const std::vector<stChosen>& chosen, const std::string& ownNumber,
                                       bool* ownNumberChosen) {
    std::map<CVT::Account, int> out;
    if (ownNumberChosen)
        *ownNumberChosen = false;
    for (const stChosen& c : chosen) {
        switch (c.type) {
        case 1: out[{c.id, 0}] = 0; break;
        case 4: out[{c.id, 1}] = 0; break;
        case 128:
            if (c.id == ownNumber) {
                if (ownNumberChosen)
                    *ownNumberChosen = true;
                break;
            }
            out[{c.id, 3}] = 1;
            break;
        default: break;
        }
    }
    return out;
}

std::string NicknameShown(const std::string& nickname) {
    const size_t cut = nickname.find('_');
    // A leading underscore does not cut, or the shown name would be empty: "Li_Sales" gives "Li",
    // "_Li" stays whole.
    return cut != std::string::npos && cut > 0 ? nickname.substr(0, cut) : nickname;
}

}  // namespace meeting_wnd
