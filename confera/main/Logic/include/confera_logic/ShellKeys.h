// The keys and values the meeting windows exchange with the meeting engine as plain strings.
// Built when the library loads, never changed.
#pragma once

#include <string>

#include <QString>

namespace confera {

// Meeting-option keys (the answer is a text read as on/off or compared with a value).
inline const std::string MEETOPT_WHITEBOARD = "whiteboard";
inline const std::string MEETOPT_DOCUMENT_SHOW = "document_show";
inline const std::string MEETOPT_SCREEN_SHARE = "screen_share";
inline const std::string MEETOPT_MEDIA_PLAY = "media_play";
inline const std::string MEETOPT_VIDEOWALL = "videowall";
inline const std::string MEETOPT_FILE_SHARE = "file_share";
inline const std::string MEETOPT_ANSWER_QUESTION = "answer_question";
inline const std::string MEETOPT_MEETING_INFO = "meeting_info";
inline const std::string MEETOPT_USE_PHONE = "use_phone";
inline const std::string MEETOPT_MEETING_MODE = "meeting_mode";
inline const std::string MEETOPT_VLIST = "vlist";
inline const std::string MEETINFO_HOTLINE = "hotline";
inline const std::string MEETMODE_CONSULTATION = "consultation";

// Member-property keys and their values.
inline const std::string MEMPROP_BRIDGE_TYPE = "bridgeType";
inline const std::string BRIDGE_TYPE_MEETING = "meeting";
inline const std::string BRIDGE_TYPE_MONITOR = "monitor";
inline const std::string MEMPROP_WDTXD_TYPE = "WDTXDType";

// Reasons the engine gives with a member's or the meeting's end (compared exactly).
inline const std::string LEAVE_REASON_REENTER = "reenter";
inline const std::string LEAVE_REASON_BALANCE_LESS = "balance_less";
inline const std::string END_REASON_AUTO = "auto";
inline const std::string END_REASON_NETWORK = "aaa";
inline const std::string END_REASON_HOST_OFFLINE = "host_offline";
inline const std::string KICK_REASON_EXTRUDE = "extrude";
inline const std::string KICK_REASON_SEAT = "seat";

// Meeting-information keys.
inline const std::string MEETINFO_SUBJECT = "subject";
inline const std::string MEETINFO_SCHEDULE_TIME = "scheduletime";

// Words of the engine start record.
inline const std::string ENGINE_KIND_NET = "net";
inline const std::string ENGINE_KIND_LIVE = "live";
inline const std::string ENGINE_PLATFORM_PC = "pc";
inline const std::string ENGINE_BRIDGE_NONE = "";

// Answer cells of the question page: %1 link, %2 colour, %3 text; %1 colour, %2 text.
inline const QString HTML_LINK_FMT =
    QStringLiteral("<a href=\"%1\"><span style=\" color:%2;\">%3</span></a>");
inline const QString HTML_COLOR_FMT = QStringLiteral("<span style=\" color:%1;\">%2</span>");

}  // namespace confera
