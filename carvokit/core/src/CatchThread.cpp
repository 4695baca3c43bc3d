/*
 * Captures the screen and encodes it in a thread of its own. The public methods emit signals that
 * this thread handles in order: a configuration prepares the encoder and the screen source, each
 * request then yields a frame or a failure signal, and a stop releases both and ends the loop. A
 * request needs a configuration first; without one it is ignored. The encoder is shared by all
 * objects of this class, while the analysis steps and the screen source belong to each object.
 */
#include "CatchThread.h"

#include <QDir>

#include "CarvoLog.h"
#include "core/AnalyzeSteps.h"
#include "core/ModuleState.h"
#include "core/ScreenInfo.h"
#include "core/VEncode.h"
#include "qtutil/NBCfgger.h"

namespace carvo {

namespace {

VEncode& GetEncoder() {
    // Created on first use and kept until the process ends; Release() frees its working state, not
    // the object.
    static VEncode* encoder = CreateEncoder();
    return *encoder;
}

int ReadCfg(const char* key) {
    NBCfgger* cfg = ModuleCfg();
    // Without a configuration object every key reads 0.
    return cfg ? cfg->readInt(QString::fromLatin1(key), 0, QStringLiteral("CFG")) : 0;
}

}  // namespace

CatchThread::CatchThread() {
    qRegisterMetaType<CARVOSDK::SSCFG>("CARVOSDK::SSCFG");
    qRegisterMetaType<carvo::SCDoCatch>("carvo::SCDoCatch");
    BuildDefaultSteps();
    setObjectName(QStringLiteral("CatchThread"));
    // Makes the slots run in this thread's own event loop. Signals emitted while the thread is
    // stopped wait in its queue until it is started.
    moveToThread(this);
    connect(this, &CatchThread::s_StopCatch, this, &CatchThread::slot_StopCatch);
    connect(this, &CatchThread::s_CatchCfg, this, &CatchThread::slot_CatchCfg);
    connect(this, &CatchThread::s_Docatch, this, &CatchThread::slot_Docatch);
}

CatchThread::~CatchThread() {
    if (isRunning()) {
        quit();
        wait();
    }
    steps_.clear();
    screenInfo_.reset();
}

void CatchThread::BuildDefaultSteps() { steps_ = MakeDefaultSteps(); }

void CatchThread::StartCatch() { start(); }

void CatchThread::StopCatch() {
    // A stop queued to a thread that is not running would stay in its queue and end the next run
    // as soon as it starts.
    if (!isRunning())
        return;
    emit s_StopCatch();
    // Blocks until slot_StopCatch() has released everything and the loop has ended, so it must be
    // called from another thread; a thread cannot wait for itself.
    wait();
}

void CatchThread::SetCatchCfg(short sharer, const CARVOSDK::SSCFG& cfg, int backStage) {
    emit s_CatchCfg(sharer, cfg, backStage);
}

void CatchThread::DoCatch(const SCDoCatch& req) { emit s_Docatch(req); }

void CatchThread::ReleaseCatch() {
    GetEncoder().Release();
    // A null screenInfo_ also tells slot_Docatch() that there is no valid configuration.
    screenInfo_.reset();
}

void CatchThread::slot_StopCatch() {
    ReleaseCatch();
    quit();
}

void CatchThread::slot_CatchCfg(short sharer, CARVOSDK::SSCFG cfg, int backStage) {
    // Each configuration starts from nothing, so settings and areas of the former one cannot
    // linger.
    ReleaseCatch();
    sharer_ = sharer;
    EncodeCfg ec;
    encodeType_ = cfg.encodeType;
    if (encodeType_ == 1) {
        ec.bitsPixel = 32;
    } else if (backStage != 0) {
        ec.smallBlkJpgLv = ec.bigBlkJpgLv = 95;
    }
    if (ReadCfg("saveScrMidBmp") != 0) {
        ec.bSaveBlkLog = ec.bShowStepTime = true;
        const QString dir = TempFolder() + QStringLiteral("ScreenMidBmp/");
        QDir().mkpath(dir);
        ec.midBmpPath = dir.toLocal8Bit().toStdString();
    }
    if (encodeType_ == 1) {
        ec.bEncodeByH264 = true;
        ec.fps = cfg.fps;
        ec.crf = cfg.crf;
        ec.kbps = cfg.kbps;
        ec.profile = cfg.profile;
    }
    for (const auto& s : steps_)
        ec.steps.push_back(s.get());
    // Comes after the backstage choice on purpose of order: a value of 1 replaces the 95 set above
    // with 92.
    if (ReadCfg("isPrimitiveShare") == 1)
        ec.smallBlkJpgLv = ec.bigBlkJpgLv = 92;
    if (GetEncoder().InitEncode(ec) != 0) {
        // screenInfo_ is still null here, so requests that follow are ignored until a
        // configuration succeeds.
        emit s_CatchFailed(false);
        return;
    }
    MouseCatchCfg mc;
    mc.catchPos = 1;
    GetEncoder().SetMouseCatchCfg(mc);
    maxW_ = cfg.outputWidth;
    maxH_ = cfg.outputHeight;
    screenInfo_ = std::make_unique<CScreenInfo>();
    if (!screenInfo_->SetCurMonitor(cfg.monitorIndex)) {
        // A monitor that cannot be selected falls back to -1, the default one; only when that
        // fails too is the share reported as failed.
        if (screenInfo_->SetCurMonitor(-1)) {
            ShrLog(kWarn, "SetCurMonitor(%d) failed, use default monitor!", cfg.monitorIndex);
        } else {
            ShrLog(kWarn, "SetCurMonitor(%d) failed!", cfg.monitorIndex);
            emit s_CatchFailed(false);
            return;
        }
    }
    CatchAreaCfg& area = screenInfo_->GetAreaCfg();
    area.SetBackgroundColor(0x00CFE8CC);
    if (!cfg.catchRects.empty()) {
        std::vector<VRect> rects;
        for (const auto& r : cfg.catchRects)
            rects.push_back(VRect{r.x, r.y, r.x + r.width, r.y + r.height});
        area.SetAreaRects(rects);
    }
    if (!cfg.catchProcessWindows.empty() && screenInfo_->display()) {
        // Several windows can belong to one process, and the set keeps its ID once. Windows whose
        // process ID reads as 0 are left out.
        std::set<unsigned long> pids;
        for (unsigned long w : cfg.catchProcessWindows)
            if (unsigned long pid = WindowPid(screenInfo_->display(), w))
                pids.insert(pid);
        area.SetProcessIds(pids);
    }
    if (!cfg.catchWindows.empty())
        area.SetWindows(std::set<unsigned long>(cfg.catchWindows.begin(), cfg.catchWindows.end()));
}

bool CatchThread::CatchScreenImage(QByteArray& pixels, int& width, int& height, int& curX, int& curY) {
    const int err = screenInfo_->CatchScreenDIB();
    if (err != 0) {
        ShrLog(kWarn, "Cach ScreenDIB failed! (err:%d)", err);
        return false;
    }
    const VRect rect = screenInfo_->GetAreaCfg().GetCaptureRect();
    // A missing image is an error only when there is something to copy. An empty capture area
    // passes and gives a 0 by 0 picture.
    if (!screenInfo_->GetScreenDIB() && rect.Width() > 0 && rect.Height() > 0) {
        ShrLog(kError, "GetScreenDIB failed!");
        return false;
    }
    const int w = rect.Width() > 0 ? rect.Width() : 0;
    const int h = rect.Height() > 0 ? rect.Height() : 0;
    // Four bytes per pixel, so 1920 by 1080 takes 8294400 bytes.
    pixels.resize(w * h * 4);
    if (!screenInfo_->CopyDIBImage(rect, reinterpret_cast<uint8_t*>(pixels.data()),
                                   static_cast<size_t>(pixels.size()))) {
        ShrLog(kError, "CopyDIBImage failed!");
        return false;
    }
    width = w;
    height = h;
    int x = 0, y = 0;
    screenInfo_->CursorPos(x, y);
    const CMonitor mon = screenInfo_->MonitorAt(screenInfo_->GetCurMonitorIndex());
    const QRect mr = mon.IsValid() ? mon.rect : QRect();
    // The cursor is first made relative to the monitor, then held inside it, then made relative to
    // the captured area. On a monitor starting at x 1920 and 1280 wide, 3300 becomes 1380, is held
    // at 1279, and with an area starting at 100 ends as 1179. A cursor left of the area gives a
    // negative value.
    x -= mr.x();
    y -= mr.y();
    x = x < 0 ? 0 : (x >= mr.width() ? mr.width() - 1 : x);
    y = y < 0 ? 0 : (y >= mr.height() ? mr.height() - 1 : y);
    curX = x - rect.left;
    curY = y - rect.top;
    return true;
}

bool CatchThread::EncodeRgbData(const QByteArray& pixelsIn, int width, int height, int curX, int curY, int sn,
                                QByteArray& out) {
    QByteArray pixels = pixelsIn;
    int tw = width, th = height;
    // The configured output size applies only when both sides are set; otherwise the picture keeps
    // its captured size.
    if (maxW_ > 0 && maxH_ > 0) {
        tw = maxW_;
        th = maxH_;
    }
    if (tw > kMaxTarget || th > kMaxTarget) {
        const float fx = 1920.0f / static_cast<float>(tw);
        const float fy = 1920.0f / static_cast<float>(th);
        // The smaller factor fits both sides into 1920 and keeps the proportions. A target of 3840
        // by 2160 over the limit gives factors 0.5 and 0.889 and becomes 1920 by 1080. The longer
        // side is set to 1920 directly, which avoids a rounding loss.
        const float g = fx < fy ? fx : fy;
        if (fy > fx) {
            th = static_cast<int>(static_cast<float>(th) * g);
            tw = 1920;
        } else {
            tw = static_cast<int>(static_cast<float>(tw) * g);
            th = 1920;
        }
        curX = static_cast<int>(static_cast<float>(curX) * g);
        curY = static_cast<int>(static_cast<float>(curY) * g);
    }
    VImage image;
    VEncode& enc = GetEncoder();
    bool ok = false;
    try {
        ok = enc.InitRGBDataByBmp(reinterpret_cast<uint8_t*>(pixels.data()), width, height, tw, th, image);
        if (!ok)
            ShrLog(kError, "InitRGBDataByBmp failed!");
    } catch (...) {
        ShrLog(kError, "InitRGBDataByBmp EXCEPTION!");
    }
    if (!ok) {
        ShrLog(kError, "InitRGBDataByBmp failed!");
        return false;
    }
    EncodeFrameInfo info;
    info.sn = sn;
    info.sharer = sharer_;
    info.image = &image;
    info.cursorX = curX;
    info.cursorY = curY;
    CBuffer buf;
    try {
        if (!enc.EncodeAFrame(buf, info)) {
            ShrLog(kError, "EncodeRgbData EncodeAFrame failed!");
            return false;
        }
    } catch (...) {
        ShrLog(kError, "EncodeAFrame EXCEPTION!");
        return false;
    }
    // Copies the bytes, because buf is gone when the method returns.
    out = QByteArray(reinterpret_cast<const char*>(buf.Data()), static_cast<int>(buf.Length()));
    return true;
}

void CatchThread::slot_Docatch(carvo::SCDoCatch req) {
    // No configuration is in force, so the request is dropped without a signal. Past this check a
    // request ends in either s_CatchRsp or s_CatchFailed.
    if (!screenInfo_)
        return;
    VEncode& enc = GetEncoder();
    if (req.iFrame)
        enc.RequestKeyFrame();
    QByteArray pixels;
    int w = 0, h = 0, cx = 0, cy = 0;
    if (req.catchScreen) {
        if (!CatchScreenImage(pixels, w, h, cx, cy)) {
            emit s_CatchFailed(false);
            return;
        }
    } else {
        // Encodes the last picture again without touching the screen. With no usable last frame
        // the size is set to 0 by 0 and the pixels stay empty.
        const EncodeFrameInfo& last = enc.GetLastFrame();
        w = last.image ? last.image->Width() : 0;
        h = last.image ? last.image->Height() : 0;
        if (last.image && last.image->pixels.Data() && w > 0 && h > 0)
            pixels = QByteArray(reinterpret_cast<const char*>(last.image->pixels.Data()),
                                static_cast<int>(last.image->pixels.Length()));
        else
            w = h = 0;
        cx = last.cursorX;
        cy = last.cursorY;
    }
    QByteArray frame;
    if (EncodeRgbData(pixels, w, h, cx, cy, req.sn, frame))
        emit s_CatchRsp(frame);
    else
        emit s_CatchFailed(false);
}

}  // namespace carvo
