// The wrapper started against the engine stand-in, a recording logger and event journals.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

#include <QThread>

#include "bridgeon/Bridgeon.h"
#include "pagelens/NBlogger.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/Wait.h"

namespace bridgeon_test {

inline std::string Std(const ZString& s) { return std::string(s.data(), static_cast<size_t>(s.size())); }

// Lines "<level> <module> <text>", any thread.
class RecordingLogger : public NBlogger {
public:
    int log(int level, const char* module, const char* format, va_list args) override {
        char text[1024];
        std::vsnprintf(text, sizeof text, format, args);
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::to_string(level) + " " + module + " " + text);
        return 0;
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    // The first line holding part, or an empty text.
    std::string Find(const std::string& part) const {
        for (const std::string& line : Lines()) {
            if (line.find(part) != std::string::npos)
                return line;
        }
        return std::string();
    }
    bool Mentions(const std::string& part) const {
        for (const std::string& line : Lines()) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// What callbacks saw: one text per event and the thread it ran on.
class Journal {
public:
    void Add(const std::string& event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
        m_threads.push_back(QThread::currentThread());
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    std::vector<QThread*> Threads() const {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }
    bool WaitFor(const std::string& event) const {
        return vt::test::WaitUntil([&] {
            for (const std::string& e : Events()) {
                if (e == event)
                    return true;
            }
            return false;
        });
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
    std::vector<QThread*> m_threads;
};

class WrapperFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PlenovaControl::instance().reset();
        Bridgeon::SDKInitDat data;
        data.dataDir = ZString("/data/sdk/");
        ASSERT_EQ(getPlenovaInterface().initialize(data, &m_logger), 0);
        m_sdk = PlenovaControl::instance().engineThread();
        ASSERT_NE(m_sdk, nullptr);
        ASSERT_NE(m_sdk, QThread::currentThread());
    }
    void TearDown() override { getPlenovaInterface().uninit(); }

    // Runs fn on the engine's thread and waits for it.
    static void Engine(std::function<void()> fn) {
        ASSERT_TRUE(PlenovaControl::instance().runOnEngineThread(std::move(fn)));
    }
    static Bridgeon::Contact Contact(int id, const char* number, const char* name) {
        Bridgeon::Contact c;
        c.id = id;
        c.kind = 1;
        c.text1 = ZString(number);
        c.text2 = ZString(name);
        return c;
    }

    RecordingLogger m_logger;
    QThread* m_sdk = nullptr;
};

}  // namespace bridgeon_test
