#include "WindowParts/TrayIcon.h"

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "Common/MsgDefine.h"
#include "win/WinUser.h"

namespace {

constexpr int kMaxTipChars = 127;

QIcon IconOf(const std::string& file) { return QIcon(QString::fromStdString(file)); }

QIcon BlankIcon() {
    QPixmap blank(32, 32);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

}  // namespace

CTrayIcon::CTrayIcon() = default;

bool CTrayIcon::DesktopHasTray() { return QSystemTrayIcon::isSystemTrayAvailable(); }

CTrayIcon::~CTrayIcon() { Remove(); }

void CTrayIcon::Create(HWND owner, UINT id, const std::string& iconFile, const std::string& tip) {
    m_owner = owner;
    m_id = id;
    m_iconFile = iconFile;
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>();
        QObject::connect(m_icon.get(), &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) { OnActivated(reason); });
    }
    m_icon->setIcon(Picture());
    SetTip(tip);
    m_icon->show();
}

void CTrayIcon::Remove() {
    if (m_icon)
        m_icon->hide();
    m_icon.reset();
    m_blinkSources.clear();
}

// The main window sets its icon with every stanza the service sends; the picture is read from its
// file once, and the tray is told only of a change.
void CTrayIcon::SetIcon(const std::string& iconFile) {
    if (iconFile == m_iconFile)
        return;
    m_iconFile = iconFile;
    if (m_icon && !m_blankShown)
        m_icon->setIcon(Picture());
}

const QIcon& CTrayIcon::Picture() {
    if (!m_picture || m_pictureFile != m_iconFile) {
        m_picture = std::make_unique<QIcon>(IconOf(m_iconFile));
        m_pictureFile = m_iconFile;
    }
    return *m_picture;
}

int64_t CTrayIcon::ShownIconKey() const { return m_icon ? m_icon->icon().cacheKey() : 0; }

void CTrayIcon::SetTip(const std::string& tip) {
    if (m_icon)
        m_icon->setToolTip(QString::fromStdString(tip).left(kMaxTipChars));
}

std::string CTrayIcon::GetTip() const { return m_icon ? m_icon->toolTip().toStdString() : std::string(); }

void CTrayIcon::OnActivated(int reason) {
    LPARAM mouse = 0;
    switch (reason) {
    case QSystemTrayIcon::Trigger: mouse = WM_LBUTTONUP; break;
    case QSystemTrayIcon::DoubleClick: mouse = WM_LBUTTONDBLCLK; break;
    case QSystemTrayIcon::Context: mouse = WM_RBUTTONUP; break;
    default: return;
    }
    if (m_owner && IsWindow(m_owner))
        PostMessage(m_owner, MSG_TRAY_CALLBACK, m_id, mouse);
}

void CTrayIcon::AddBlinkSource(const std::string& source) { m_blinkSources.insert(source); }

void CTrayIcon::RemoveBlinkSource(const std::string& source) { m_blinkSources.erase(source); }

void CTrayIcon::Blink() {
    const bool wasBlank = m_blankShown;
    m_blankShown = IsBlinking() && !m_blankShown;
    if (m_icon && (m_blankShown || wasBlank))
        m_icon->setIcon(m_blankShown ? BlankIcon() : Picture());
}
