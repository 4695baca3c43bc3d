#include "Data/DataMgr.h"
#include "Rows.h"

using namespace datarows;

bool CDataMgr::AddOrUpdatePhoneContact(stPhoneContactStruct* contact)
{
    if (!contact)
        return false;
    CAutoLock lock(m_lockPhoneContact);
    if (!m_tbPhoneContact)
        return false;
    if (contact->phoneticize.empty())
        getChsPhoneticize(contact->name, contact->phoneticize);
    sql::Record r(m_tbPhoneContact->fields());
    r.setString(1, contact->luid);
    r.setString(2, contact->primaryProfileID);
    r.setString(3, contact->name);
    r.setString(4, contact->detailInfo);
    r.setString(5, contact->phoneticize);
    r.setString(6, contact->PYJC);
    return m_tbPhoneContact->updateoraddRecord(&r, 1) > 0;
}

bool CDataMgr::DeletePhoneContact(const std::string& luid)
{
    CAutoLock lock(m_lockPhoneContact);
    return m_tbPhoneContact && m_tbPhoneContact->deleteRecords(1, sql::Value(luid));
}

bool CDataMgr::ClearPhoneContacts()
{
    CAutoLock lock(m_lockPhoneContact);
    return m_tbPhoneContact && m_tbPhoneContact->truncate();
}

std::vector<std::shared_ptr<stPhoneContactStruct>>* CDataMgr::GetPhoneContacts()
{
    CAutoLock lock(m_lockPhoneContact);
    if (!m_tbPhoneContact || !m_tbPhoneContact->open() || m_tbPhoneContact->recordCount() == 0)
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<stPhoneContactStruct>>;
    for (int i = 0; i < m_tbPhoneContact->recordCount(); ++i) {
        const sql::Record* r = m_tbPhoneContact->getRecord(i);
        if (!r)
            continue;
        auto c = std::make_shared<stPhoneContactStruct>();
        c->luid = Text(r, 1);
        c->primaryProfileID = Text(r, 2);
        c->name = Text(r, 3);
        c->detailInfo = Text(r, 4);
        c->phoneticize = Text(r, 5);
        list->push_back(c);
    }
    return list;
}

bool CDataMgr::WritePhoneContactValue(const std::pair<std::string, std::string>* luidAndProfileId)
{
    if (!luidAndProfileId)
        return false;
    CAutoLock lock(m_lockPhoneContact);
    if (!m_tbPhoneContact || !m_tbPhoneContact->open(sql::Condition::equals("luid", luidAndProfileId->first)))
        return false;
    sql::Record* row = m_tbPhoneContact->getTopRecord();
    if (!row)
        return false;  // the contact is no longer stored
    row->setString(2, luidAndProfileId->second);
    return m_tbPhoneContact->updateRecord(row);
}

bool CDataMgr::WritePresenceRow(const stDBPresence* presence)
{
    if (!presence)
        return false;
    CAutoLock lock(m_lockPresence);
    if (!m_tbPresence)
        return false;
    sql::Record r(m_tbPresence->fields());
    r.setString(1, presence->jid);
    r.setInteger(2, presence->presence);
    r.setTime(3, sql::time(static_cast<uint32_t>(presence->time)));
    return m_tbPresence->updateoraddRecord(&r, 1) != 0;
}

void CDataMgr::GetPresenceOfJids(const std::vector<std::string>& jids, std::vector<stStoredPresence>& result)
{
    if (jids.empty())
        return;
    // The JID itself or one of its resources; never another JID that merely begins the same way.
    std::string text = "(";
    sql::Params params;
    for (const std::string& jid : jids) {
        if (!params.empty())
            text += " or ";
        text += "jid=? or jid like ? escape '\\'";
        params.emplace_back(jid);
        params.emplace_back(sql::escapeLike(jid) + "/%");
    }
    CAutoLock lock(m_lockPresence);
    if (!m_tbPresence || !m_tbPresence->open(sql::Condition(text + ")", params)))
        return;
    for (int i = 0; i < m_tbPresence->recordCount(); ++i) {
        const sql::Record* r = m_tbPresence->getRecord(i);
        if (!r)
            continue;
        stStoredPresence p;
        p.jid = Text(r, 1);
        int64_t type = Int(r, 2);
        p.presence = type < 0 || type > kPresenceInvalid ? kPresenceInvalid : static_cast<int>(type);
        p.time = Int(r, 3);
        result.push_back(p);
    }
}
