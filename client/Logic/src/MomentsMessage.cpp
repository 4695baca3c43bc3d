/*
 * Turns a "msg" tag into a message record by matching the names of its children; a name it does
 * not know is skipped.
 */
#include "Logic/MomentsMessage.h"

#include <gloox/tag.h>

#include <cstdlib>
#include <ctime>

#include "utilix/StringUtil.h"
#include "utilix/TimeUtil.h"

// The time starts as now, so a message without a "time" child still carries one.
CMomentsMessage::CMomentsMessage() : time(static_cast<int64_t>(std::time(nullptr))) {}

// Defaults are set first, so a null tag or one of another name leaves a default message.
CMomentsMessage::CMomentsMessage(const gloox::Tag* tag) : CMomentsMessage()
{
    if (!tag || tag->name() != "msg")
        return;
    for (const gloox::Tag* child : tag->children()) {
        const std::string& n = child->name();
        const std::string text = child->cdata();
        // Numbers that cannot be parsed become 0. The time format expects fourteen digits without
        // separators: 20240131235959 splits into 2024, 01, 31, 23, 59, 59.
        if (n == "momentId")
            momentId = text;
        else if (n == "msgId")
            messageId = std::strtoll(text.c_str(), nullptr, 10);
        else if (n == "nextId")
            nextId = std::strtoll(text.c_str(), nullptr, 10);
        else if (n == "fromjid")
            from = gloox::JID(text);
        else if (n == "tojid")
            to = gloox::JID(text);
        else if (n == "type")
            type = std::atoi(text.c_str());
        else if (n == "pid")
            pid = text;
        else if (n == "id")
            id = text;
        else if (n == "detail")
            detail = HandleCDATAString(text);
        else if (n == "time")
            time = StringToTimeStamp("%4d%2d%2d%2d%2d%2d", text.c_str());
        else if (n == "publicjid")
            publicJid = gloox::JID(text);
        else if (n == "content")
            content = text;
        else if (n == "etag")
            etag = text;
        else if (n == "flag")
            flag = std::atoi(text.c_str());
    }
}
