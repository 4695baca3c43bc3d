// A meeting the stand-in plays instead of a real one: read at engine start from the file that the
// environment variable PLENOVA_SCRIPT names (best absolute: a relative one is read from the working
// folder at engine start, which the meeting plug-in sets to the launcher's), played when a login
// succeeds. One entry a line, words separated by spaces, "#" starts a comment line:
//   meeting <meeting id> <subject...>
//   also <meeting id> <subject...>       another meeting of the same members, played under its id
//                                        and subject when the login's command asks for its id
//                                        (-MEET); a login naming a subject (-SUBJECT) plays under its
//                                        own id and subject; any other login plays the meeting line's
//   self <term id> <flags> <name...>      the local member (exactly one); a login's command that
//                                        names a role (-ROLE 1: host, 8: assistant) gives it that role
//   member <term id> <flags> <name...>    another member, entering after the login
//   network <state value> <delay ms...>  the connection's state and probe results after the login
//   notice <text...>                     an announcement running when the members have entered
//   luckydraw <list> <number> <name...>  a person on the lucky-draw list 1 (local) or 2 (live), put
//                                        there after the login
//   luckycfg <lists> <count> <prize...>  the lucky draw's configuration after the login: the lists
//                                        drawn from (1 local, 2 live, 3 both), the winners a draw
//                                        picks and the prize
//   device mic|speaker|camera <name...>  a local device the engine lists, in order (the lines of a
//                                        kind replace the engine's own devices of that kind)
//   frames <1..60>                       frames a second of every subscribed camera and the own
//                                        open camera after the login (VideoMgr::setFrameRate)
//   question <state> <asker> <text...> [| <answer...>]  a question the meeting holds at the login
//                                     (state 0 to 4; the local member answers or holds the lock);
//                                     with questions the meeting has them open to the audience
//   phone <term id> <bound id> <number>  a telephone member entering after the members, its voice
//                                        bound to the computer member of bound id ("-": none)
//   chat <term id> passed|waiting <text...>  a message of the chat history at the login, oldest
//                                        first, from an earlier self or member line; its text is
//                                        the chat's message format, with \1 and \2 standing for the
//                                        bytes 1 and 2 of its picture tokens; "waiting": not passed
//   chat forbid <term id>                an earlier member forbidden to chat, announced once the
//                                        members have entered
//   options <number...>                  the meeting's conference options at the login (9: the
//                                        members may chat, 20: their messages wait for approval)
//   url <text>                           the meeting information "url" (the share link)
//   hotline <text>                       the meeting information "hotline" (the support number)
//   broadcast <minutes>                  the live broadcast has been running that long at the login
//   media <file...>                      a media file on the local disk for the live layout's play
//   picture <file...>                    list, and a picture for its canvas; a relative name is
//                                        read from the script's folder; the engine start fails when
//                                        the file is missing (scripts/run.sh puts the media files
//                                        into the play list)
//   running ... / record ...             the meeting service's lines (testing/demo), skipped here
// Flags are "-" or a comma list of host, presenter, assistant, camera (the camera is open),
// asking (the member enters asking to speak) and jid=<jid> (the member's "_jid" property, by which
// a meeting core knows the member).
#pragma once

#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "plenova_export.h"

struct PLENOVA_API PlenovaScriptMember {
    short termId = 0;
    char actor = 0;  // role bits as CMemberMgr keeps them
    bool camera = false;
    bool asking = false;
    std::string name;  // UTF-8
    std::string jid;   // the "_jid" property; empty: none
};

struct PLENOVA_API PlenovaScriptPhone {
    short termId = 0;
    short boundId = 0;
    std::string number;  // UTF-8
};

struct PLENOVA_API PlenovaScriptQuestion {
    int state = 0;
    std::string asker;     // UTF-8
    std::string question;  // UTF-8
    std::string answer;    // UTF-8
};

struct PLENOVA_API PlenovaScriptChat {
    short termId = 0;
    bool passed = true;
    std::string content;  // UTF-8, the tokens' bytes in place
};

struct PLENOVA_API PlenovaMeetingScript {
    int meetingId = 0;
    std::string subject;
    struct OtherMeeting {
        int id = 0;
        std::string subject;  // UTF-8
    };
    std::vector<OtherMeeting> otherMeetings;
    PlenovaScriptMember self;
    std::vector<PlenovaScriptMember> members;
    int netState = 0;  // 0: no network line
    std::vector<int> probeDelays;
    std::string notice;  // UTF-8; empty: no announcement runs
    std::vector<PlenovaScriptQuestion> questions;
    struct LuckyDrawEntry {
        int listType = 1;
        std::string number;  // UTF-8
        std::string name;
    };
    std::vector<LuckyDrawEntry> luckyDraw;
    struct LuckyDrawSetting {
        int lists = 0;  // 0: no luckycfg line
        int count = 0;
        std::string prize;  // UTF-8
    };
    LuckyDrawSetting luckySetting;
    // Local devices by kind (UTF-8 names); an empty list keeps the engine's own.
    std::vector<std::string> mics;
    std::vector<std::string> speakers;
    std::vector<std::string> cameras;
    int frameRate = 0;  // 0: no frames line
    std::vector<PlenovaScriptPhone> phones;
    std::vector<PlenovaScriptChat> chat;
    std::vector<short> chatForbidden;
    std::string url;           // UTF-8; empty: no url line
    std::string hotline;       // UTF-8; empty: no hotline line
    std::vector<int> options;  // empty: no options line
    int liveMinutes = -1;      // -1: no broadcast line
    // As written; absolute once the engine start has loaded the script.
    std::vector<std::string> mediaFiles;  // UTF-8
    std::vector<std::string> pictures;    // UTF-8

    // What a login's command text (the URL prefix and the Base64 of its lines) asks for.
    struct Request {
        int meeting = 0;      // -MEET, 0: none
        int role = 0;         // -ROLE (the management client's 1 host, 8 assistant), 0: none
        std::string subject;  // -SUBJECT, UTF-8 (a live the management engine made)
    };

    // False with a message naming the line when the text is not a script.
    static bool parse(const QByteArray& text, PlenovaMeetingScript* out, QString* error);
    static Request request(const QString& command);
    // The id and subject played for a login's request: a meeting of the script by its id, else a
    // live of the request's own subject, else the meeting line's.
    OtherMeeting meetingFor(const Request& request) const;
};

// The variable naming the script file.
inline constexpr const char kPlenovaScriptVariable[] = "PLENOVA_SCRIPT";
