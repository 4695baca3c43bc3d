/*
 * Connects the view registry to the engine. Views are added and removed through the public
 * methods, and the registry asks back through three callbacks to fetch a frame, send a
 * subscription map or schedule an update. Engine signals enter through the slots, which forward
 * frames to the registry and role changes to the refresh callback. The pressure test goes past the
 * registry and sends its own subscription maps.
 */
#include "confera_video_windows/KVideoUiControlImpl.h"

#include <QTimer>

#include "plenova/Plenova.h"
#include "qtutil/NBIniDatFile.h"

void KVideoUiControlImpl::install(std::function<void()> refreshMainVideoAction) {
    KVideoUiControl::setMaker([refresh = std::move(refreshMainVideoAction)]() -> KVideoUiControl* {
        return new KVideoUiControlImpl(refresh);
    });
}

KVideoUiControlImpl::KVideoUiControlImpl(std::function<void()> refreshMainVideoAction, QObject* parent)
    : QObject(parent),
      m_refreshMainVideoAction(std::move(refreshMainVideoAction)),
      m_registry({[](const Plenova::UsrCamID& cam, Plenova::VideoImg& frame) {
                      // The result goes back to the registry; after a false one the camera's views
                      // lose their picture.
                      return getVideoMgrInstance()->getVideoImg(&cam, frame);
                  },
                  [](const Plenova::SubscribeMap& map) { getVideoMgrInstance()->batSubVideo(map); },
                  [this](int delayMs) {
                      // With this object as context, a pending shot is dropped if the object is
                      // destroyed first.
                      QTimer::singleShot(delayMs, this, &KVideoUiControlImpl::ss_makeSubInfoAfterUIChange);
                  }}) {
    // The frame signal carries this type by value, and a queued delivery can copy it only once it
    // is registered under the name used in the signature.
    qRegisterMetaType<Plenova::UsrCamID>("Plenova::UsrCamID");
    m_background.load(QStringLiteral(":/Res/VideoBackIcon.png"));
    const auto unique = static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection);
    connect(getLoginMgrInstance(), SIGNAL(s_loginSuccess()), this, SLOT(ss_loginSuccess()), unique);
    connect(getVideoMgrInstance(), SIGNAL(s_memberVideoData(Plenova::UsrCamID, quint64)), this,
            SLOT(ss_memberVideoData(Plenova::UsrCamID, quint64)), unique);
    connect(getMemberInstance(), SIGNAL(s_actorTypeChanged(short, char, char)), this,
            SLOT(ss_actorTypeChanged(short, char, char)), unique);

    qtutil::NBIniDatFile& settings = qtutil::NBIniDatFile::instance();
    const std::optional<int> interval = confera::videoPressureIntervalMs(
        settings.readInt(QStringLiteral("TESTING"), 0, QStringLiteral("PRESSURE_TEST")),
        settings.readString(QStringLiteral("VIDEOOPENRATE"), QStringLiteral("PRESSURE_TEST")));
    // Without an interval the timer pointer stays null, which is how callers see that the test is
    // off. A rate of 4 gives 250 ms.
    if (interval) {
        m_pressureTimer = new QTimer(this);
        connect(m_pressureTimer, &QTimer::timeout, this, &KVideoUiControlImpl::slot_time2OpenCloseMic);
        m_pressureTimer->start(*interval);
    }
}

KVideoUiControlImpl::~KVideoUiControlImpl() = default;

void KVideoUiControlImpl::addVideoWnd(KVideoHelper* view) { m_registry.addView(view); }

void KVideoUiControlImpl::removeVideoWnd(KVideoHelper* view) { m_registry.removeView(view); }

QPixmap KVideoUiControlImpl::bgPixmap() { return m_background; }

void KVideoUiControlImpl::ss_loginSuccess() {
    CMemberMgr* members = getMemberInstance();
    // Login takes the same path as a role change. The slot ignores its three arguments, which are
    // there to match the signal's signature.
    ss_actorTypeChanged(members->getMyTermId(), 0, members->getMyActor());
}

void KVideoUiControlImpl::ss_memberVideoData(Plenova::UsrCamID cam, quint64 stamp) {
    m_registry.frameArrived(cam, stamp);
}

void KVideoUiControlImpl::ss_actorTypeChanged(short, char, char) {
    // The callback may be empty, and calling an empty std::function would throw.
    if (m_refreshMainVideoAction)
        m_refreshMainVideoAction();
}

void KVideoUiControlImpl::ss_makeSubInfoAfterUIChange() { m_registry.makeSubscription(); }

void KVideoUiControlImpl::slot_time2OpenCloseMic() {
    const int state = getLoginMgrInstance()->getState();
    if (state != 2)
        return;
    const short me = getMemberInstance()->getMyTermId();
    // The member record's numbering: 2 closed, 3 open, 1 or less no usable camera.
    const int status = getMemberInstance()->getMemberVideoStatus(me);
    if (status <= 1)
        return;
    // The default camera is looked up only when the camera is closed; an open one passes a
    // default-constructed id.
    const Plenova::UsrCamID defaultCam =
        status == 2 ? getVideoMgrInstance()->getDefCam(me) : Plenova::UsrCamID();
    if (std::optional<Plenova::SubscribeMap> map = confera::videoPressureTick(state, status, defaultCam))
        getVideoMgrInstance()->batSubVideo(*map);
}
