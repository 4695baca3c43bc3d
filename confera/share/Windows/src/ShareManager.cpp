/*
 * Watches one process by its id and puts a CShareWindowDlg indicator on those of its windows that
 * classify as shared. A timer drives slot_MonitorShare, which first repositions or drops the
 * indicators it has, then lists the top-level windows and adds indicators for new ones. When none
 * are left, the watch stops and s_AppShareStoped is emitted. The shared state is m_indicators,
 * keyed by window number, and m_processId, which is zero while idle.
 */
#include "confera_share_windows/ShareManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "confera_share_logic/ShareWindowRules.h"
#include "confera_share_windows/CShareWindowDlg.h"
#include "win/TopWindows.h"

namespace {

constexpr int kShareMonitorIntervalMs = 200;

}  // namespace

ShareManager::ShareManager(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_timer->setInterval(kShareMonitorIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ShareManager::slot_MonitorShare);
}

ShareManager::~ShareManager() {
    // Nothing is left to delete them later once the manager is gone.
    for (CShareWindowDlg* indicator : std::as_const(m_indicators))
        delete indicator;
}

// A second start while watching is ignored: after startMonitor(40), startMonitor(41) still watches
// 40 until stopMonitor runs. Ids of zero or less are refused, as zero means idle.
void ShareManager::startMonitor(int processId) {
    if (m_processId != 0 || processId <= 0)
        return;
    m_processId = processId;
    m_timer->start();
}

void ShareManager::stopMonitor() {
    m_processId = 0;
    for (CShareWindowDlg* indicator : std::as_const(m_indicators))
        dropIndicator(indicator);
    m_indicators.clear();
    m_timer->stop();
}

bool ShareManager::isWatching() const { return m_processId != 0; }

int ShareManager::watchedProcessId() const { return m_processId; }

bool ShareManager::hasIndicator(quint32 window) const { return m_indicators.contains(window); }

void ShareManager::addIndicator(quint32 window) {
    if (m_indicators.contains(window))
        return;
    m_indicators.insert(window, new CShareWindowDlg(window));
}

void ShareManager::removeIndicator(quint32 window) {
    auto it = m_indicators.find(window);
    if (it == m_indicators.end())
        return;
    dropIndicator(it.value());
    m_indicators.erase(it);
}

// Hides at once, while deleteLater keeps the object alive until control is back in the event loop.
// The caller must take the entry out of m_indicators itself.
void ShareManager::dropIndicator(CShareWindowDlg* indicator) {
    indicator->hide();
    indicator->deleteLater();
}

void ShareManager::stopAndReport() {
    // Stopping first lets a directly connected slot see isWatching() as false and call
    // startMonitor again.
    stopMonitor();
    emit s_AppShareStoped();
}

void ShareManager::slot_MonitorShare() {
    if (m_processId == 0 && m_indicators.isEmpty())
        return;
    for (auto it = m_indicators.begin(); it != m_indicators.end();) {
        if (TopWindowExists(it.key())) {
            it.value()->updatePos();
            ++it;
            continue;
        }
        dropIndicator(it.value());
        it = m_indicators.erase(it);
        if (m_indicators.isEmpty()) {
            stopAndReport();
            // stopMonitor has cleared the map, so the loop's iterator is no longer valid.
            return;
        }
    }
    if (m_processId == 0)
        return;

    // One read of the window list answers the classification's questions about each window.
    const std::vector<TopWindowInfo> listed = ListTopWindowInfos();
    std::vector<uint32_t> own;
    for (CShareWindowDlg* indicator : std::as_const(m_indicators)) {
        // winId() would create a native window for a widget that has none, so only widgets that
        // already have one are asked.
        if (indicator->testAttribute(Qt::WA_WState_Created))
            own.push_back(quint32(indicator->winId()));
    }
    std::vector<uint32_t> windows;
    windows.reserve(listed.size());
    for (const TopWindowInfo& info : listed) {
        if (std::find(own.begin(), own.end(), info.window) == own.end())
            windows.push_back(info.window);
    }
    confera::ShareWndFilter filter;
    filter.processIds.insert(uint32_t(m_processId));
    std::vector<std::pair<uint32_t, int>> classes;
    confera::classifyShareWindows(windows, filter, classes, confera::ListedShareWindowQueries(listed));
    for (const auto& [window, kind] : classes) {
        if (kind > 0 && !m_indicators.contains(window))
            addIndicator(window);
    }
    // Also ends a watch whose process has no qualifying window on the first tick.
    if (m_indicators.isEmpty())
        stopAndReport();
}
