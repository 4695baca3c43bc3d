// Names and texts shared by the stanza classes and the windows: the service's XMPP namespaces and
// addresses, element and key names, web paths, window texts and input-checking patterns.
#pragma once

#include <regex>
#include <string>

// XMPP namespaces of the service.
inline constexpr char XMLNS_UPGRADE[] = "upgrade.solvar";
inline constexpr char XMLNS_INFORM[] = "inform.solvar";
inline constexpr char XMLNS_COMMAND[] = "command.solvar";
inline constexpr char XMLNS_MEDIA[] = "media.solvar";
inline constexpr char XMLNS_CONTACT[] = "contact.solvar";
inline constexpr char XMLNS_ERROR[] = "error.solvar";
inline constexpr char XMLNS_PROXY_FILE[] = "proxy.file.solvar";
inline constexpr char XMLNS_SEC[] = "sec.solvar";
inline constexpr char XMLNS_HISTORY[] = "history.solvar";
inline constexpr char XMLNS_LOG[] = "log.solvar";
inline constexpr char XMLNS_PUBLISH[] = "publish.solvar";
inline constexpr char XMLNS_WORKLINE[] = "workline.solvar";
inline constexpr char XMLNS_CONFERENCE[] = "conference.solvar";
inline constexpr char XMLNS_PRESENCE[] = "presence.solvar";
inline constexpr char XMLNS_RELNOTICE[] = "relnotice.solvar";
inline constexpr char XMLNS_COLLECTION[] = "collection.solvar";
inline constexpr char XMLNS_SYSTEM_CONFIG[] = "systemConfig.solvar";
inline constexpr char XMLNS_SERVICE[] = "service.solvar";
inline constexpr char XMLNS_SESSION[] = "session.solvar";
inline constexpr char XMLNS_EVENT[] = "event.solvar";
inline constexpr char XMLNS_GROUP[] = "jabber:iq:group";

// Service addresses.
inline constexpr char SERVICE_COMMAND[] = "command.z";
inline constexpr char SERVICE_SYSTEM[] = "system.z";
inline constexpr char SERVICE_DOMAIN[] = "z";
inline constexpr char SERVICE_WORKLINE[] = "workline.z";

// Upgrade actions.
inline constexpr char UPGRADE_GET_INFO[] = "getUpgradeInfo";
inline constexpr char UPGRADE_PUSH_INFO[] = "pushUpgradeInfo";
// Live-class update kinds.
inline constexpr char INFORM_SCHOOL_LIST_UPDATE[] = "schoollistupdate";
inline constexpr char INFORM_CLASS_LIST_UPDATE[] = "classlistupdate";
inline constexpr char INFORM_CLASS_MEMBER_UPDATE[] = "classmemberupdate";
// Remote commands.
inline constexpr char CMD_ACTION[] = "action";
inline constexpr char CMD_ID[] = "id";
inline constexpr char CMD_QUERY[] = "query";
inline constexpr char CMD_ADD[] = "add";
inline constexpr char CMD_DELETE_R[] = "delete-r";
inline constexpr char CMD_NOTIFY[] = "notify";
inline constexpr char CMD_ACK[] = "ack";
inline constexpr char CMD_MESSAGE_RECALL[] = "message-recall";
inline constexpr char CMD_LOG_COLLECTION[] = "log-collection";
// Contact synchronisation.
inline constexpr char CONTACT_NEGOTIATE[] = "negotiate";
inline constexpr char CONTACT_SYN[] = "syn";
inline constexpr char CONTACT_SYN_ALERT[] = "synAlert";
inline constexpr char CONTACT_CODE_0001[] = "0001";
inline constexpr char CONTACT_CODE_0002[] = "0002";
inline constexpr char CONTACT_CODE_0003[] = "0003";
// Contact invitations.
inline constexpr char INVITE_INVITE[] = "invite";
inline constexpr char INVITE_REJECT[] = "reject";
inline constexpr char INVITE_IGNORE[] = "ignore";
inline constexpr char INVITE_ACCEPT[] = "accept";
inline constexpr char INVITE_ADD[] = "add";
inline constexpr char INVITE_DELETE[] = "delete";
// Session event.
inline constexpr char SESSION_EVENT_001[] = "001";
// System configuration keys.
inline constexpr char SYSCFG_CONFERENCE_MAX_MEMBER[] = "conferenceMaxMember";
inline constexpr char SYSCFG_AT_MAX_COUNT[] = "atmax-count";
inline constexpr char SYSCFG_TIME[] = "$time";
inline constexpr char SYSCFG_WEB_AUTH_HOSTS[] = "webauthhosts";
inline constexpr char SYSCFG_MAX_MEETING_MEMBER[] = "maxmeetingmember";
inline constexpr char SYSCFG_PC_TAVLO_HOME[] = "pctavlohome";

// Web paths, appended to the web-service base address.
inline constexpr char WEBPATH_GET_VC[] = "Tavlo/wxgzh/getVC.do";
inline constexpr char WEBPATH_CONFIRM_VC[] = "Tavlo/wxgzh/confirmVC.do";
inline constexpr char WEBPATH_BIND[] = "Tavlo/account/bind.do";
inline constexpr char WEBPATH_AUTH_WEIXIN_USER[] = "Tavlo/wxgzh/authWeixinUser.do?authType=pc";
inline constexpr char WEBPATH_TAVLO_HOME[] = "Tavlo/static/pc/index.html#/home";

// Window texts.
inline constexpr char SCRIPT_GET_URL_DIGEST[] = "veltis.getUrlDigest();";
inline constexpr char LOGIN_DEFAULT_AVATAR_ATTR[] = "file='LoginDefaultAvatar.png'";
inline constexpr char TEXT_NAME_LOADING[] = "名称加载中...";
inline constexpr char TEXT_ORG_SEARCH_HINT[] = "输入组织关键字搜索";
inline constexpr char TEXT_LIMIT_2_TO_20[] = "限制2—20个字";
inline constexpr char TEXT_LIMIT_10[] = "限制10个字以内";
inline constexpr char TEXT_ENTER_CONTACT_NAME[] = "请输入联系人姓名";
inline constexpr char TEXT_ENTER_CONTACT_MAIL[] = "请输入联系人邮箱";

// Input-checking patterns (ECMAScript grammar).
inline constexpr char REGEX_PASSWORD[] = "([0-9A-Za-z]{6,18})";
inline constexpr char REGEX_EMAIL[] = R"(([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?))";
inline constexpr char REGEX_MOBILE[] =
    R"((\+)*0*(86)*(-)*((13[0-9])|(15[^4])|(18[0,2,3,5-9])|(17[0-8])|(147))\d{8})";
inline constexpr char REGEX_FIXED_LINE[] = R"((\+)*0*(86)*(-)*(5|6|8|9)\d{7})";
inline constexpr char REGEX_MOBILE_OR_AREA_LINE[] = R"(1[358](\d{9})|0(\d{1,2})(\d)-(\d{6,8}))";
inline constexpr char REGEX_VERIFY_CODE[] = "([0-9]{4,6})";

// The picture clipboard format of the rich-edit input, registered by name.
inline constexpr char CLIPBOARD_OLEIMAGE_NAME[] = "nimbrel.oleimage";
// The MIME type that stands for it on this system.
std::string ClipboardFormatMime(const std::string& name);

// Hot-key names; their identifiers are fixed numbers of this process.
inline constexpr char HOTKEY_SCREENSHOT_NAME[] = "screenShotHK";
inline constexpr char HOTKEY_READMSG_NAME[] = "readMsgHK";

// The compiled patterns, built once.
const std::regex& MobileRegex();
const std::regex& FixedLineRegex();
const std::regex& EmailRegex();
const std::regex& PasswordRegex();
const std::regex& VerifyCodeRegex();
const std::regex& MobileOrAreaLineRegex();
