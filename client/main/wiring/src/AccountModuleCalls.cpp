/*
 * Passes call-log and call-detail queries on to the account module, asking for the login name anew
 * each time; without a module the query is dropped.
 */
#include "Wiring/AccountModuleCalls.h"

#include "tallyra/Tallyra.h"

void CAccountModuleCalls::QueryCallLog(const std::string& tag) {
    if (m_module)
        m_module->QueryVoiceRecord(m_loginName(), tag);
}

void CAccountModuleCalls::QueryCallDetails(const std::string& number, const std::string& tag) {
    if (m_module)
        m_module->QueryVoiceRecordDetails(m_loginName(), number, tag);
}
