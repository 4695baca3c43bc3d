#include "Packets/StanzaSyncMeetingRecord.h"

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingRecord.h"
#include "kernova_data/TableTag.h"
#include "Packets/PacketText.h"

const char StanzaSyncMeetingRecord::kAnchorKey[] = "lastanchor_meetingrecord";

StanzaSyncMeetingRecord::StanzaSyncMeetingRecord() = default;

StanzaSyncMeetingRecord::StanzaSyncMeetingRecord(const gloox::Tag* tag) : StanzaSyncData(tag) {
    m_records = std::make_shared<RecordList>();
    if (!tag)
        return;
    for (const gloox::Tag* list : tag->children()) {
        if (list->name() != "meet-list")
            continue;
        for (const gloox::Tag* entry : list->children()) {
            if (entry->name() != "meet-info")
                continue;
            CVT::MeetingRecord record;
            record.flag = entry->findAttribute("flag");
            for (const gloox::Tag* child : entry->children()) {
                const std::string& name = child->name();
                if (name == "meet-id")
                    record.idMeeting = child->cdata();
                else if (name == "meet-subject")
                    record.subject = child->cdata();
                else if (name == "jid")
                    record.creator = child->cdata();
                else if (name == "resource")
                    record.resource = child->cdata();
                else if (name == "start-time")
                    record.startTime = packet::timeOf(child->cdata());
                else if (name == "end-time")
                    record.endTime = packet::timeOf(child->cdata());
                else if (name == "member-count")
                    record.memberCount = packet::toInt(child->cdata());
                else if (name == "meet-tag")
                    record.tag = child->cdata();
                else if (name == "m-status")
                    record.status = packet::toInt(child->cdata());
                else if (name == "p-m-status")
                    record.relevance = packet::toInt(child->cdata());
                else if (name == "role")
                    record.role = packet::toInt(child->cdata()) == 0 ? 1 : 0;
            }
            m_records->push_back(record);
        }
    }
}

StanzaSyncMeetingRecord::~StanzaSyncMeetingRecord() = default;

gloox::StanzaExtension* StanzaSyncMeetingRecord::clone() const {
    auto* copy = new StanzaSyncMeetingRecord();
    copy->m_action = m_action;
    return copy;
}

std::string StanzaSyncMeetingRecord::lastAnchor() const {
    return DataManager::instance().makeTableTag()->getValue(kAnchorKey);
}

bool StanzaSyncMeetingRecord::apply() const {
    DataManager& data = DataManager::instance();
    return data.inTransaction([&] {
        auto table = data.makeTableMeetingRecord();
        bool ok = true;
        if (m_fullScale)
            ok = table->clear();
        if (m_records) {
            for (const CVT::MeetingRecord& record : *m_records)
                ok =
                    (record.flag == "2" ? table->deleteRecord(record.idMeeting) : table->addRecord(record)) &&
                    ok;
        }
        return ok && data.makeTableTag()->setValue(kAnchorKey, m_lastAnchor);
    });
}
