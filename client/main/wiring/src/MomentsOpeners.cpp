#include "Wiring/MomentsOpeners.h"

CMomentsOpeners::CMomentsOpeners(const ClientServices* services) : m_moments(services) {}

void CMomentsOpeners::OpenMoments(HWND) { m_moments.Show(std::string()); }

void CMomentsOpeners::ShareToMoments(HWND, const stShareInfo& share) {
    m_moments.ShowForShare(
        {share.title, share.abstract, share.iconUrl, share.url, share.fromUrl, share.from, share.extra});
}

void CMomentsOpeners::ShowMoments(const std::string& key) { m_moments.Show(key); }

void CMomentsOpeners::ShowMomentsAt(const std::vector<std::shared_ptr<CFileDetail>>& files,
                                    const std::string& receiver) {
    m_moments.ShowAt(files, receiver);
}

void CMomentsOpeners::RefreshMomentsWindows() { m_moments.RefreshAll(); }

void CMomentsOpeners::ShowMomentsDetailsWnd(const std::string& momentId, bool forward) {
    m_moments.ShowDetails(momentId, forward ? 1 : 0);
}

void CMomentsOpeners::RefreshMomentDetails(const std::string& momentId) {
    m_moments.RefreshDetails(momentId);
}
