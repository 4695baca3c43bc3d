// The document demonstrations behind getDocDemoManager: the live list (one demonstration per board,
// in the order they came), a few recently removed ones kept alive a while, the one creation task,
// and the listener that hears of new demonstrations. The lists and the listener are guarded by one
// recursive mutex; the manager's own operations run on the caller's thread, board events and the
// meeting's end on the platform thread.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "bridgeon/WhiteBoardRecords.h"
#include "kernova/IDocDemoManager.h"

class DocDemoHandler;

class DocDemoManager : public IDocDemoManager {
public:
    static DocDemoManager& instance();

    void createDocDemo(const std::string& source, OnCreateDocDemoResult* result,
                       const std::string& displayName) override;
    void closeDocDemo(const std::shared_ptr<IDocDemoHandler>& handler) override;
    void cancelDocDemo() override;
    std::vector<std::shared_ptr<IDocDemoHandler>> getDocDemoHandlers() override;
    std::shared_ptr<IDocDemoHandler> getDocDemoHandler(const DocDemoID& id) override;
    void setListener(IDocDemoManagerListener* listener) override;

    // False (logged) for null or when a demonstration with its id is live already.
    bool addDemoHandler(const std::shared_ptr<DocDemoHandler>& handler);
    // Platform thread, from the white-board converter.
    void onWhiteBoardCreated(const Bridgeon::WhiteBoardDescribe& board, short idTerminal);
    void onWhiteBoardList(const ZArray<Bridgeon::WhiteBoardDescribe>& boards);
    // The demonstration's board closed: out of the live list, kept among the recently removed.
    void removeDemoHandler(const DocDemoID& id);
    // The meeting ended: every live demonstration is retired.
    void retireDemoHandlers();
    // Closes the demonstrations whose boards that terminal made.
    void onMemberLeft(short idTerminal);

private:
    DocDemoManager();
    void retain(const std::shared_ptr<DocDemoHandler>& handler);

    std::recursive_mutex m_mutex;
    IDocDemoManagerListener* m_listener = nullptr;
    std::vector<std::shared_ptr<DocDemoHandler>> m_live;
    std::deque<std::shared_ptr<DocDemoHandler>> m_retained;
};
