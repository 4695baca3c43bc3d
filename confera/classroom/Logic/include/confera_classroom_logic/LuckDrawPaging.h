// The member pages a lucky-draw list dialog asks the engine for. The engine's answers carry
// nothing that ties them to a request but come in the order asked, so the dialog notes each
// request and takes every answer for the oldest one open. An export asks its pages one after
// another and collects them, so that one worker writes them in page order. GUI thread only.
#pragma once

#include <deque>

#include <QList>

#include "plenova/CBroadCast.h"

namespace luckdraw {

class Paging {
public:
    // Ignored: the answer of an export page asked before the export ended.
    enum Kind { TablePage, ExportPage, Ignored };

    // A table page was asked for.
    void tableAsked() { m_open.push_back(OpenTable); }
    // Starts an export: the first page to ask for (the request is noted).
    int startExport();
    bool exporting() const { return m_exporting; }

    // An answer arrived: whose it is (a table page when nothing is open, as when another window
    // asked for it).
    Kind answered();
    // An export page arrived: the next page to ask for (the request is noted), or 0 when this
    // was the last one and members() holds the whole list.
    int exportPageArrived(const Plenova::LuckyDrawMembers& page);
    int exportedCount() const { return int(m_members.size()); }
    QList<Plenova::LuckyDrawMember> members() const { return m_members; }
    // Ends the export (done or given up); its pages still open are ignored when they come.
    void endExport();

private:
    enum OpenKind { OpenTable, OpenExport, OpenDropped };
    std::deque<OpenKind> m_open;
    bool m_exporting = false;
    int m_nextPage = 0;
    QList<Plenova::LuckyDrawMember> m_members;
};

}  // namespace luckdraw
