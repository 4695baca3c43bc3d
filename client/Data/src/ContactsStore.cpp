#include "Data/ContactsStore.h"

#include "Rows.h"

using namespace datarows;

void CContactsStore::Open(sql::Database& account) {
    m_contacts.Open(account);
    m_presence.Open(account);
}

void CContactsStore::Release() {
    m_contacts.Release();
    m_presence.Release();
}

bool CContactsStore::AddOrUpdatePhoneContact(stPhoneContactStruct* contact) {
    if (!contact)
        return false;
    CAutoLock lock(m_contacts.Lock());
    sql::Table* t = m_contacts.Get();
    if (!t)
        return false;
    if (contact->phoneticize.empty())
        Phoneticize(m_pinyin, contact->name, contact->phoneticize);
    sql::Record r(t->fields());
    WritePhoneContact(*contact, r);
    return t->updateoraddRecord(&r, 1) > 0;
}

bool CContactsStore::DeletePhoneContact(const std::string& luid) {
    CAutoLock lock(m_contacts.Lock());
    sql::Table* t = m_contacts.Get();
    return t && t->deleteRecords(1, sql::Value(luid));
}

bool CContactsStore::ClearPhoneContacts() {
    CAutoLock lock(m_contacts.Lock());
    sql::Table* t = m_contacts.Get();
    return t && t->truncate();
}

std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> CContactsStore::GetPhoneContacts() {
    CAutoLock lock(m_contacts.Lock());
    sql::Table* t = m_contacts.Get();
    if (!t || !t->open() || t->recordCount() == 0)
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<stPhoneContactStruct>>>();
    for (int i = 0; i < t->recordCount(); ++i)
        if (const sql::Record* r = t->getRecord(i))
            list->push_back(PhoneContactFromRow(r));
    return list;
}

bool CContactsStore::WritePhoneContactValue(const std::pair<std::string, std::string>* luidAndProfileId) {
    if (!luidAndProfileId)
        return false;
    CAutoLock lock(m_contacts.Lock());
    sql::Table* t = m_contacts.Get();
    if (!t || !t->open(sql::Condition::equals("luid", luidAndProfileId->first)))
        return false;
    sql::Record* row = t->getTopRecord();
    if (!row)
        return false;  // the contact is no longer stored
    row->setString(kContactProfileId, luidAndProfileId->second);
    return t->updateRecord(row);
}

bool CContactsStore::WritePresenceRow(const stDBPresence* presence) {
    if (!presence)
        return false;
    CAutoLock lock(m_presence.Lock());
    sql::Table* t = m_presence.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    WritePresence(*presence, r);
    return t->updateoraddRecord(&r, 1) != 0;
}

void CContactsStore::GetPresenceOfJids(const std::vector<std::string>& jids,
                                       std::vector<stStoredPresence>& result) {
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
    CAutoLock lock(m_presence.Lock());
    sql::Table* t = m_presence.Get();
    if (!t || !t->open(sql::Condition(text + ")", params)))
        return;
    for (int i = 0; i < t->recordCount(); ++i)
        if (const sql::Record* r = t->getRecord(i))
            result.push_back(PresenceFromRow(r));
}
