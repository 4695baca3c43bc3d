// The targets that read HTTP answers as the client's transfers get them: a peer on 127.0.0.1 that
// answers every request with the bytes it is given (status line, headers and body as they stand)
// and closes the connection, and what the answer's first header block says, read here on its own.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "FuzzSupport.h"

namespace fuzz {

class RawHttpPeer {
public:
    // One for the process; its thread serves until the process ends.
    static RawHttpPeer& Instance() {
        static RawHttpPeer* const peer = new RawHttpPeer();
        return *peer;
    }
    std::string Url(const std::string& path = "/f") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(m_port); }
    void SetAnswer(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = bytes;
    }

private:
    RawHttpPeer() {
        m_listener = ListenOnLoopback(&m_port);
        std::thread([this] { Serve(); }).detach();
    }

    void Serve() {
        for (;;) {
            const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            ReadRequest(fd);
            std::string answer;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                answer = m_answer;
            }
            for (size_t sent = 0; sent < answer.size();) {
                const ssize_t n = send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            shutdown(fd, SHUT_WR);
            close(fd);
        }
    }

    // The request's head and the body its Content-Length announces, read and dropped.
    static void ReadRequest(int fd) {
        std::string request;
        char buffer[4096];
        size_t bodyAt = std::string::npos;
        size_t want = 0;
        while (bodyAt == std::string::npos || request.size() < bodyAt + want) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, static_cast<size_t>(n));
            if (bodyAt == std::string::npos && (bodyAt = request.find("\r\n\r\n")) != std::string::npos) {
                bodyAt += 4;
                want = ContentLength(request.substr(0, bodyAt));
            }
        }
    }

    static size_t ContentLength(const std::string& head) {
        const std::string value = HeaderValue(head, "content-length");
        return value.empty() ? 0 : std::strtoul(value.c_str(), nullptr, 10);
    }

public:
    // The value of the first header of that (lower-case) name in a header block, blanks around it cut.
    static std::string HeaderValue(const std::string& head, const std::string& name) {
        size_t at = 0;
        while (at < head.size()) {
            size_t end = head.find('\n', at);
            if (end == std::string::npos)
                end = head.size();
            std::string line = head.substr(at, end - at);
            at = end + 1;
            if (line.size() <= name.size() || line[name.size()] != ':')
                continue;
            bool same = true;
            for (size_t i = 0; i < name.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(line[i])) == name[i];
            if (!same)
                continue;
            std::string value = line.substr(name.size() + 1);
            const size_t first = value.find_first_not_of(" \t");
            const size_t last = value.find_last_not_of(" \t\r");
            return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
        }
        return {};
    }

    // The status code of a raw answer's first line when it is a well-formed status line
    // ("HTTP/1.1 206 ...", "HTTP/2 206 ..."); -1 otherwise, as a client may read such an answer
    // otherwise (as a body without a head).
    static int Status(const std::string& answer) {
        auto digit = [&](size_t i) {
            return i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i]));
        };
        if (answer.rfind("HTTP/", 0) != 0 || !digit(5))
            return -1;
        size_t at = 6;
        if (at < answer.size() && answer[at] == '.') {
            if (!digit(7))
                return -1;
            at = 8;
        }
        if (at >= answer.size() || answer[at] != ' ' || !digit(at + 1) || !digit(at + 2) || !digit(at + 3))
            return -1;
        return (answer[at + 1] - '0') * 100 + (answer[at + 2] - '0') * 10 + (answer[at + 3] - '0');
    }

    // Whether a Content-Range line of the answer (of any of its header blocks) holds start as one of
    // its numbers.
    static bool RangeNames(const std::string& answer, int64_t start) {
        const std::string expected = std::to_string(start);
        for (size_t line = 0; line < answer.size();) {
            size_t end = answer.find('\n', line);
            if (end == std::string::npos)
                end = answer.size();
            const std::string value = HeaderValue(answer.substr(line, end - line), "content-range");
            line = end + 1;
            for (size_t at = 0; at < value.size();) {
                if (!std::isdigit(static_cast<unsigned char>(value[at]))) {
                    ++at;
                    continue;
                }
                size_t stop = at;
                while (stop < value.size() && std::isdigit(static_cast<unsigned char>(value[stop])))
                    ++stop;
                std::string number = value.substr(at, stop - at);
                number.erase(0, std::min(number.find_first_not_of('0'), number.size() - 1));
                if (number == expected)
                    return true;
                at = stop;
            }
        }
        return false;
    }

private:
    int m_listener = -1;
    uint16_t m_port = 0;
    std::mutex m_mutex;
    std::string m_answer;
};

}  // namespace fuzz
