/*
 * Relays the events of a document demonstration from the meeting core to the panel that shows it,
 * by tasks posted to the meeting window. Creation, closing and imported pages go to the panel
 * whoever presents. Page turns, the thumbnail view and drawn elements pass through PostToViewer,
 * which drops them while m_presenter is set.
 */
#include "Logic/MeetingListeners.h"

CDocDemoManager::CDocDemoManager(const stMeetingListenersContext& context) : CListenerBase(context) {}

template <class Call>
void CDocDemoManager::PostToViewer(Call call) {
    // The presenter flag is read when the event arrives, not when the posted task runs. The call
    // itself runs before this method returns, which is why the callers' lambdas can capture their
    // parameters by reference.
    if (IDocDemoPanel* panel = Handler(); panel && !m_presenter.load())
        call(panel);
}

void CDocDemoManager::onNewDocDemo(const std::shared_ptr<IDocDemoHandler>& handler) {
    IDocDemoPanel* panel = Handler();
    if (!panel)
        return;
    // the core may drop the demonstration before the task runs
    PostToMeetingWnd([panel, demo = std::weak_ptr<IDocDemoHandler>(handler)] {
        if (std::shared_ptr<IDocDemoHandler> held = demo.lock())
            panel->OnDocDemoCreated(held);
    });
}

void CDocDemoManager::onClose(const std::string& member) {
    PostToPanel(Handler(), &IDocDemoPanel::OnDocDemoClosed, member);
}

void CDocDemoManager::onImportPage(const M::Page& page, const std::string& member) {
    PostToPanel(Handler(), &IDocDemoPanel::OnPageImported, page, member);
}

void CDocDemoManager::onSetCurrentPage(int page, const std::string& member) {
    PostToViewer([&](IDocDemoPanel* panel) {
        PostToPanel(panel, &IDocDemoPanel::OnCurrentPageChanged, page, member);
    });
}

void CDocDemoManager::onShowThumbnail(bool shown, const std::string& member) {
    PostToViewer(
        [&](IDocDemoPanel* panel) { PostToPanel(panel, &IDocDemoPanel::OnShowThumbnail, shown, member); });
}

void CDocDemoManager::onAddElement(int page, const M::LineElement& line, const std::string& member) {
    PostToViewer([&](IDocDemoPanel* panel) {
        PostToPanel(panel, &IDocDemoPanel::OnElementAdded, page, line, member);
    });
}

void CDocDemoManager::onDeleteElement(int page, const M::ElementID& id, const std::string& member) {
    PostToViewer([&](IDocDemoPanel* panel) {
        PostToPanel(panel, &IDocDemoPanel::OnElementDeleted, page, id, member);
    });
}
