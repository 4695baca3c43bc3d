#include "Meeting/DocPageFetcher.h"

#include <QBuffer>
#include <QImageReader>

#include <future>

#include "Common/MsgDefine.h"
#include "Common/NotifyUI.h"
#include "kernova/IDocDemoHandler.h"
#include "win/Thread.h"
#include "win/WinUser.h"

using meeting_wnd::CPageFetchQueue;

namespace {

using Task = std::function<void()>;

void FreeQueuedTasks() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == MSG_TASK)
            delete reinterpret_cast<Task*>(msg.wParam);
}

}  // namespace

// One request's answer, moved to the worker thread (dropped there when its run is over).
class CPageImageResult final : public IDocDemoHandler::OnGetPageImageResult {
public:
    CPageImageResult(CGetDocPageHandler* fetcher, CPageFetchQueue::stRequest request)
        : m_channel(fetcher->m_channel), m_fetcher(fetcher), m_request(request) {}
    void onSuccess(const ZImage& image) override {
        std::string bytes(image.getData(), static_cast<size_t>(image.getDataSize()));
        auto* fetcher = m_fetcher;
        const auto request = m_request;
        // the fetcher is only touched on its worker, which runs while it lives
        m_channel->Post([fetcher, request, bytes = std::move(bytes)] {
            QImage picture = CGetDocPageHandler::Decode(bytes.data(), static_cast<int>(bytes.size()));
            if (picture.isNull())
                fetcher->Finish(request, QImage(), 1, "decode");
            else
                fetcher->Finish(request, std::move(picture), 0, std::string());
        });
        delete this;
    }
    void onFailure(int code, const std::string& text) override {
        auto* fetcher = m_fetcher;
        const auto request = m_request;
        m_channel->Post([fetcher, request, code, text] { fetcher->Finish(request, QImage(), code, text); });
        delete this;
    }
    void onProgress(int) override {}

private:
    std::shared_ptr<const CGetDocPageHandler::stChannel> m_channel;
    CGetDocPageHandler* m_fetcher;
    CPageFetchQueue::stRequest m_request;
};

QImage CGetDocPageHandler::Decode(const char* data, int size) {
    if (!data || size <= 0)
        return {};
    QByteArray bytes = QByteArray::fromRawData(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > kMaxSide || declared.height() > kMaxSide ||
        static_cast<int64_t>(declared.width()) * declared.height() > kMaxPixels)
        return {};
    QImage picture = reader.read();
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32);
}

void CGetDocPageHandler::Start(HWND window, std::shared_ptr<IDocDemoHandler> demo, stSink sink) {
    if (m_thread.joinable()) {
        PostToWorker([this, window, demo = std::move(demo), sink = std::move(sink)]() mutable {
            m_window = window;
            m_demo = std::move(demo);
            m_sink = std::move(sink);
        });
        return;
    }
    m_window = window;
    m_demo = std::move(demo);
    m_sink = std::move(sink);
    m_queue.Start();
    m_run = m_queue.Run();
    std::promise<void> ready;
    std::future<void> started = ready.get_future();
    m_thread = StartWorkerThread("DocPageFetcher", [this, &ready] {
        MSG msg;
        ::PeekMessage(&msg, nullptr, 1024, 1024, PM_NOREMOVE);  // the queue exists from here
        m_channel->threadId = ::GetCurrentThreadId();
        ready.set_value();
        Loop();
    });
    started.wait();
}

void CGetDocPageHandler::Loop() {
    MSG msg;
    for (;;) {
        const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
        if (got == 0)
            break;
        if (got == -1)
            continue;
        if (msg.message == MSG_TASK) {
            std::unique_ptr<Task> task(reinterpret_cast<Task*>(msg.wParam));
            if (task && *task)
                (*task)();
        }
    }
    FreeQueuedTasks();
}

void CGetDocPageHandler::Stop() {
    if (m_thread.joinable()) {
        ::PostThreadMessage(m_channel->threadId.load(), WM_QUIT, 0, 0);
        m_thread.join();
    }
    m_channel->threadId = 0;
    m_queue.Stop();
    m_run = m_queue.Run();
    m_window = nullptr;
    m_demo.reset();
    m_sink = {};
}

bool CGetDocPageHandler::stChannel::Post(std::function<void()> task) const {
    const DWORD id = threadId.load();
    auto* heap = new Task(std::move(task));
    if (id && ::PostThreadMessage(id, MSG_TASK, reinterpret_cast<WPARAM>(heap), 0))
        return true;
    delete heap;
    return false;
}

void CGetDocPageHandler::Request(int page, bool priority) {
    PostToWorker([this, page, priority] {
        m_queue.Enqueue(page, priority);
        TryNext();
    });
}

void CGetDocPageHandler::TryNext() {
    const std::optional<CPageFetchQueue::stRequest> request = m_queue.Next(m_demo != nullptr);
    if (request)
        m_demo->getPageImage(request->page, new CPageImageResult(this, *request));
}

void CGetDocPageHandler::Finish(const CPageFetchQueue::stRequest& request, QImage picture, int code,
                                const std::string& text) {
    if (!m_queue.Answered(request))
        return;  // an earlier run's
    CNotifyUI* notify = m_notify;
    if (notify && m_window) {
        const stSink sink = m_sink;
        if (code == 0)
            notify->PostTask(
                [sink, page = request.page, picture = std::move(picture), run = request.run] {
                    if (sink.image)
                        sink.image(page, picture, run);
                },
                m_window);
        else
            notify->PostTask(
                [sink, page = request.page, code, text, run = request.run] {
                    if (sink.failed)
                        sink.failed(page, code, text, run);
                },
                m_window);
    }
    TryNext();
}
