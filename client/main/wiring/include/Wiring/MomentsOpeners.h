// The moments windows of the program's window factory (client/Moments): one moments window per key and
// the details windows, kept by the moments windows' keeper. UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Moments/MomentsWindows.h"
#include "Services/MomentsService.h"

struct ClientServices;

class CMomentsOpeners : public virtual IMomentsOpeners {
public:
    // services: what the windows are made with.
    explicit CMomentsOpeners(const ClientServices* services);

    void OpenMoments(HWND owner) override;
    void ShareToMoments(HWND parent, const stShareInfo& share) override;
    void ShowMoments(const std::string& key) override;
    void ShowMomentsAt(const std::vector<std::shared_ptr<CFileDetail>>& files,
                       const std::string& receiver) override;
    void RefreshMomentsWindows() override;
    void ShowMomentsDetailsWnd(const std::string& momentId, bool forward) override;
    void RefreshMomentDetails(const std::string& momentId) override;

    CMomentsWindows& Moments() { return m_moments; }

private:
    CMomentsWindows m_moments;
};
