// The XML forms of the moments records (Records/MomentRecords.h, Records/MomentsMessage.h): the
// elements of the moments service read into records, and a moment's content written for a publish.
#pragma once

#include <cstdint>
#include <string>

#include "Records/MomentRecords.h"
#include "Records/MomentsMessage.h"

namespace gloox {
class Tag;
}

// A time text of fourteen digits (local time) as seconds since 1970.
int64_t MomentTimeFromText(const std::string& text);

// A content text (one "sections" element). Text that is no XML at all is kept as the plain text.
stMomentContent ReadMomentContent(const std::string& text);
// A new "content" element holding the sections as text; the caller owns it.
gloox::Tag* MomentContentTag(const stMomentContent& content);

// A "comment" element of the moment; another element gives a comment with only the moment's id.
stMomentComment ReadMomentComment(const std::string& momentId, const gloox::Tag* tag);
// A "likes" element of the moment, entries in ascending etag.
stMomentLike ReadMomentLikes(const std::string& momentId, const gloox::Tag* tag);
// A "moment" element; with no such element the record keeps its initial values and the source.
stMoment ReadMoment(const gloox::Tag* tag, int32_t source);
// A "msg" element; another element leaves the record as a new one.
CMomentsMessage ReadMomentsMessage(const gloox::Tag* tag);
