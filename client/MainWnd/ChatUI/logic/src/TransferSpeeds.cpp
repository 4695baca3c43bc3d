/*
 * Measures transfer speeds from successive byte counts, with one sample kept for each pair of
 * conversation and transfer. Report passes the distance from the last sample to TransferSpeed, and
 * Forget drops the sample.
 */
#include "ChatUILogic/TransferSpeeds.h"

#include "ChatUILogic/FileTransRules.h"

int64_t CTransferSpeeds::Report(const std::string& conversation, const std::string& transfer, int64_t done,
                                uint32_t tick) {
    auto key = std::make_pair(conversation, transfer);
    auto it = m_samples.find(key);
    const stSample last = it == m_samples.end() ? stSample{} : it->second;
    const int64_t perSecond =
        TransferSpeed(last.done, done, static_cast<int64_t>(tick) - static_cast<int64_t>(last.tick));
    if (perSecond < 0)
        return -1;
    // The sample moves on only when a speed was measured. Reports that come too soon leave it
    // alone, so their bytes count in the next full interval.
    m_samples[std::move(key)] = stSample{done, tick};
    return perSecond;
}

void CTransferSpeeds::Forget(const std::string& conversation, const std::string& transfer) {
    m_samples.erase(std::make_pair(conversation, transfer));
}
