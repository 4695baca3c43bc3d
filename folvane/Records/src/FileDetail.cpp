/*
 * Does the file record's less obvious work: formatting a time to the local minute, naming a
 * category for the service, and building the record's key on first request. A chat file's key
 * embeds the minute text, so it depends on the time zone in force when GetUid first runs. Once a
 * non-empty key is stored, only SetUid or assignment replaces it.
 */
#include "folvane/FileDetail.h"

#include <cstdio>
#include <ctime>

CDateTime CDateTime::Now() { return CDateTime(static_cast<int64_t>(::time(nullptr))); }

std::string FormatLocalMinute(const CDateTime& time) {
    time_t t = static_cast<time_t>(time.GetTime());
    struct tm local {};
    if (!localtime_r(&t, &local))
        return std::string();
    char text[32];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
             local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

bool GetCategoryTexts(FileCategoryID category, std::string& scope, std::string& folder) {
    // Rows are indexed by the FileCategoryID value and must keep its order: 7, CategoryOrgDoc,
    // yields pub and orgFile.
    static const struct {
        const char* scope;
        const char* folder;
    } kTexts[] = {
        {nullptr, nullptr},       {"pub", "im"},       {"pub", "im"},      {"pri", "doc"},
        {"pri", "pic"},           {"pri", "imp"},      {"pri", "other"},   {"pub", "orgFile"},
        {"pub", "orgOfficeFile"}, {"pub", "orgOther"}, {nullptr, nullptr}, {"pub", "workline"},
    };
    if (category < 0 || category >= static_cast<int>(std::size(kTexts)) || !kTexts[category].scope)
        return false;
    scope = kTexts[category].scope;
    folder = kTexts[category].folder;
    return true;
}

CFileDetail::CFileDetail() : m_dateTime(CDateTime::Now()) {}

CFileDetail::CFileDetail(const FileCategoryID& category) : CFileDetail() { m_category = category; }

CFileDetail::~CFileDetail() = default;

const std::string& CFileDetail::GetUid() {
    // Empty means not computed yet, so a record without a file id is evaluated again on the next
    // call.
    if (!m_uid.empty())
        return m_uid;
    if (m_category == CategoryReceived)
        m_uid = m_name + m_from + FormatLocalMinute(m_dateTime);
    else if (m_category == CategorySent)
        m_uid = m_name + m_to + FormatLocalMinute(m_dateTime);
    else
        m_uid = m_fileId;
    return m_uid;
}
