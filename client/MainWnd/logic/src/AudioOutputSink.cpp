/*
 * Plays PCM blocks on the default output device through QAudioOutput. Open sets the format and
 * starts the device, Write feeds it as its buffer frees up, and Close lets the rest play out
 * before stopping. m_output is set only after a successful Open and until Close, so Write and
 * Close test it first. Waiting is done on the calling thread, which handles its Qt events in short
 * turns meanwhile.
 */
#include <chrono>
#include <thread>

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QEventLoop>
#include <QIODevice>

#include "LogFile/LogLine.h"
#include "MainWndLogic/AmrPlayback.h"

namespace {

constexpr int kMaxQueuedBlocks = 32;

class CAudioOutputSink : public IPcmSink {
public:
    explicit CAudioOutputSink(std::function<void(const std::string&)> report) : m_report(std::move(report)) {}
    // Close returns at once when nothing is open, so an explicit Close before this one does no
    // harm.
    ~CAudioOutputSink() override { Close(); }

    int Open(int rate, int bits, int channels) override {
        if (QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty()) {
            Report("No audio device present.");
            return -1;
        }
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(channels);
        format.setSampleSize(bits);
        format.setCodec("audio/pcm");
        format.setByteOrder(QAudioFormat::LittleEndian);
        format.setSampleType(QAudioFormat::SignedInt);
        QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
        if (!device.isFormatSupported(format)) {
            Report("This audio format is not supported.");
            return -1;
        }
        // 8000 Hz, 16 bits, mono: 160 * 2 * 1 = 320 bytes. With 32 blocks the buffer asked for is
        // 10240 bytes, or 640 ms of sound.
        m_blockBytes = rate / 50 * ((bits + 7) / 8) * channels;  // one 20 ms block
        m_output = std::make_unique<QAudioOutput>(device, format);
        m_output->setBufferSize(m_blockBytes * kMaxQueuedBlocks);
        m_device = m_output->start();
        if (!m_device) {
            Report("Unknown media error.");
            m_output.reset();
            return -1;
        }
        return 0;
    }

    int Write(const uint8_t* bytes, int length) override {
        if (!m_output)
            return -1;
        int written = 0;
        // wait while the device's queue is full
        while (written < length && m_output->state() != QAudio::StoppedState) {
            int free = m_output->bytesFree();
            if (free <= 0) {
                Pump(26);
                continue;
            }
            qint64 n = m_device->write(reinterpret_cast<const char*>(bytes) + written,
                                       std::min(free, length - written));
            if (n <= 0)
                return -1;
            // The device may take fewer bytes than offered, so only the accepted count moves the
            // position and the loop offers the rest again.
            written += static_cast<int>(n);
        }
        return length;
    }

    void Close() override {
        if (!m_output)
            return;
        // the queued sound plays out: wait while the device still holds some
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The deadline bounds the wait, so a device that stops draining cannot hold the caller for
        // longer than about two seconds.
        while (m_output->state() == QAudio::ActiveState && m_output->bytesFree() < m_output->bufferSize() &&
               std::chrono::steady_clock::now() < deadline)
            Pump(10);
        m_output->stop();
        // m_device came from m_output's start() and dies with it, so the pointer is cleared along
        // with its owner.
        m_output.reset();
        m_device = nullptr;
    }

private:
    void Report(const std::string& text) {
        VT_LOG_WARN(text);
        if (m_report)
            m_report(text);
    }
    static void Pump(int ms) {
        QEventLoop loop;
        // processEvents returns as soon as nothing is pending; the sleep after it keeps the
        // waiting loops from spinning.
        loop.processEvents(QEventLoop::AllEvents, ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    std::function<void(const std::string&)> m_report;
    std::unique_ptr<QAudioOutput> m_output;
    QIODevice* m_device = nullptr;
    int m_blockBytes = 320;
};

}  // namespace

std::unique_ptr<IPcmSink> MakeAudioOutputSink(std::function<void(const std::string&)> reportError) {
    return std::make_unique<CAudioOutputSink>(std::move(reportError));
}

int VoicePlayThread(const std::string& path, std::function<void(const std::string&)> reportError) {
    // Nothing thrown in here reaches the caller, and the sink's destructor closes the output while
    // the stack unwinds.
    try {
        auto sink = MakeAudioOutputSink(std::move(reportError));
        PlayAmrFile(path, *sink);
    } catch (...) {
    }
    return 0;
}
