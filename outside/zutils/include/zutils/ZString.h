// An 8-bit text with its length. Holds any bytes (embedded zero bytes too) and is always
// terminated, so c_str can be handed to C functions. Header only: each library that uses it
// compiles its own copy, and whoever creates a ZString frees it. A ZString is a pointer and a
// length, nothing points into it, so a block of them may be moved bytewise.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

class ZString {
public:
    ZString() = default;
    // length -1: up to the terminating zero. A null text is the empty text.
    ZString(const char* text, int length = -1) { Assign(text, length); }
    ZString(const ZString& other) { Assign(other.m_data, other.m_length); }
    ZString(ZString&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_length(std::exchange(other.m_length, 0)) {}
    ~ZString() { std::free(m_data); }

    ZString& operator=(const ZString& other) {
        if (this != &other)
            Assign(other.m_data, other.m_length);
        return *this;
    }
    ZString& operator=(ZString&& other) noexcept {
        if (this != &other) {
            std::free(m_data);
            m_data = std::exchange(other.m_data, nullptr);
            m_length = std::exchange(other.m_length, 0);
        }
        return *this;
    }

    // Replaces the text; text may point into this string's own bytes.
    void Assign(const char* text, int length = -1) {
        if (!text)
            length = 0;
        else if (length < 0)
            length = static_cast<int>(std::strlen(text));
        char* data = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
        if (!data)
            throw std::bad_alloc();
        if (length > 0)
            std::memcpy(data, text, static_cast<size_t>(length));
        data[length] = '\0';
        std::free(m_data);
        m_data = data;
        m_length = length;
    }
    void copy(const char* text, int length) { Assign(text, length); }
    // Appends length bytes; text may point into this string's own bytes.
    void append(const char* text, int length) {
        if (!text || length <= 0)
            return;
        char* data = static_cast<char*>(std::malloc(static_cast<size_t>(m_length) + length + 1));
        if (!data)
            throw std::bad_alloc();
        if (m_length > 0)
            std::memcpy(data, m_data, static_cast<size_t>(m_length));
        std::memcpy(data + m_length, text, static_cast<size_t>(length));
        data[m_length + length] = '\0';
        std::free(m_data);
        m_data = data;
        m_length += length;
    }
    void Empty() {
        std::free(m_data);
        m_data = nullptr;
        m_length = 0;
    }
    void clear() { Empty(); }

    const char* GetBuffer() const { return m_data ? m_data : ""; }
    const char* c_str() const { return GetBuffer(); }
    const char* data() const { return GetBuffer(); }
    int GetLength() const { return m_length; }
    int size() const { return m_length; }
    int length() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }

    bool operator==(const ZString& other) const {
        return m_length == other.m_length &&
               (m_length == 0 || std::memcmp(m_data, other.m_data, static_cast<size_t>(m_length)) == 0);
    }
    bool operator!=(const ZString& other) const { return !(*this == other); }

private:
    char* m_data = nullptr;
    int m_length = 0;
};
