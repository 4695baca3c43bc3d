// A growable array: an element block, the index of the last element (-1 when empty) and the
// capacity, which grows by five elements whenever a full array gets one more. Elements need a
// default constructor and assignment. Header only, like ZString.
#pragma once

#include <utility>

template <class T>
class ZArray {
public:
    static constexpr int kGrowBy = 5;

    ZArray() = default;
    ZArray(const ZArray& other) { CopyFrom(other); }
    ZArray(ZArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)),
          m_last(std::exchange(other.m_last, -1)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    ~ZArray() { delete[] m_data; }

    ZArray& operator=(const ZArray& other) {
        if (this != &other) {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }
    ZArray& operator=(ZArray&& other) noexcept {
        if (this != &other) {
            delete[] m_data;
            m_data = std::exchange(other.m_data, nullptr);
            m_last = std::exchange(other.m_last, -1);
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }

    // Appends a copy of value; returns its index.
    int Add(const T& value) {
        if (m_last + 1 == m_capacity)
            Grow(m_capacity + kGrowBy);
        m_data[++m_last] = value;
        return m_last;
    }
    int GetSize() const { return m_last + 1; }
    int GetUpperBound() const { return m_last; }
    int GetCapacity() const { return m_capacity; }
    // index must be within 0..GetUpperBound().
    T& operator[](int index) { return m_data[index]; }
    const T& operator[](int index) const { return m_data[index]; }
    void RemoveAll() {
        delete[] m_data;
        m_data = nullptr;
        m_last = -1;
        m_capacity = 0;
    }

private:
    void Grow(int capacity) {
        T* data = new T[capacity];
        for (int i = 0; i <= m_last; ++i)
            data[i] = std::move(m_data[i]);
        delete[] m_data;
        m_data = data;
        m_capacity = capacity;
    }
    void CopyFrom(const ZArray& other) {
        if (other.GetSize() == 0)
            return;
        Grow(other.m_capacity);
        for (int i = 0; i <= other.m_last; ++i)
            m_data[i] = other.m_data[i];
        m_last = other.m_last;
    }

    T* m_data = nullptr;
    int m_last = -1;
    int m_capacity = 0;
};
