// The capture thread: turns each frame request of the box into one encoded frame container.
// Owned by the transfer controller; the object lives in its own thread, so every request arrives
// queued and runs in order there.
#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QMetaType>

#include "carvokit/CaptureCfg.h"
#include "qtutil/QNamedThread.h"

namespace carvo {

struct SCDoCatch {
    bool catchScreen = true;
    int sn = 0;
    bool iFrame = false;
};

class AnalyzeStepDef;
class CScreenInfo;

class CatchThread : public qtutil::QNamedThread {
    Q_OBJECT
public:
    CatchThread();
    ~CatchThread() override;

    void StartCatch();
    // Blocks until the thread has ended.
    void StopCatch();
    void SetCatchCfg(short sharer, const CARVOSDK::SSCFG& cfg, int backStage);
    void DoCatch(const SCDoCatch& req);

signals:
    void s_CatchRsp(QByteArray rslt);
    void s_CatchFailed(bool bTmpErr);
    void s_StopCatch();
    void s_CatchCfg(short sharer, CARVOSDK::SSCFG cfg, int backStage);
    void s_Docatch(carvo::SCDoCatch req);

private slots:
    void slot_StopCatch();
    void slot_CatchCfg(short sharer, CARVOSDK::SSCFG cfg, int backStage);
    void slot_Docatch(carvo::SCDoCatch req);

private:
    void BuildDefaultSteps();
    void ReleaseCatch();
    bool CatchScreenImage(QByteArray& pixels, int& width, int& height, int& curX, int& curY);
    bool EncodeRgbData(const QByteArray& pixels, int width, int height, int curX, int curY, int sn,
                       QByteArray& out);

    std::vector<std::unique_ptr<AnalyzeStepDef>> steps_;
    short sharer_ = 0;
    int maxW_ = -1;
    int maxH_ = -1;
    int encodeType_ = 0;
    std::unique_ptr<CScreenInfo> screenInfo_;
};

}  // namespace carvo

Q_DECLARE_METATYPE(carvo::SCDoCatch)
Q_DECLARE_METATYPE(CARVOSDK::SSCFG)
