// The texts the notice page and the send-notice window build: the RTF lines of a notice, the
// search marks of a title and the receivers summary. Texts are UTF-8; what others wrote is escaped
// for the RTF reader or the label markup it goes into.
#pragma once

#include <string>
#include <vector>

// The details pane's title line: the subject centred, larger; what follows at 11 pt.
std::string NoticeTitleRtf(const std::string& subject);
// The details pane's grey sub-line under the title (the date).
std::string NoticeSubLineRtf(const std::string& line);
// A notice bubble's title line: the subject centred and bold at fontHalfPoints.
std::string NoticeBubbleRtf(const std::string& subject, int fontHalfPoints);

// The title for a label with markup: every occurrence of key (case-sensitive, found in the plain
// title) between "{s}" and "{/s}", the pieces escaped. An empty key gives the escaped title.
std::string SearchMarkedTitle(const std::string& title, const std::string& key);

// The receivers label: "（已选<people>人）" and the names joined by "、", each escaped.
std::string ReceiversSummary(int people, const std::vector<std::string>& names);
