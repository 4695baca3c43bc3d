#include "folvane/logic/TransferProgress.h"

#include "win/Time.h"

namespace Logic {

CTransferProgress::CTransferProgress(const CFileDetail& record, bool upload, Cancelled cancelled, Post post)
    : m_upload(upload), m_cancelled(std::move(cancelled)), m_post(std::move(post)) {
    m_data.detail = record;
}

bool CTransferProgress::Progress(int64_t downloadTotal, int64_t downloaded, int64_t uploadTotal,
                                 int64_t uploaded) {
    if (m_cancelled && m_cancelled())
        return false;
    const int64_t total = m_upload ? uploadTotal : downloadTotal;
    const int64_t done = m_upload ? uploaded : downloaded;
    if (!m_throttle.Due(done, total))
        return true;
    m_data.total = total;
    m_data.done = done;
    m_data.tick = GetTickCount();
    m_post(m_data);
    return true;
}

}  // namespace Logic
