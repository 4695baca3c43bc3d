// A growable array: an element block from malloc, the index of the last element (-1 when empty)
// and the capacity, which grows by `increment` elements whenever a full array gets one more (no
// doubling, no shrinking on its own). Elements are copy-constructed in place. Header only, like
// ZString: the block is freed by the code that grew it.
//
// Blocks of trivially copyable elements are resized with realloc; other elements are moved into a
// new block one by one, so a type holding pointers into itself stays sound. A block that cannot be
// obtained leaves the array as it was (Resize and capacity(n) answer false, growth by one element
// throws std::bad_alloc like new does).
#pragma once

#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
class ZArray {
public:
    static constexpr int increment = 5;
    static constexpr int kGrowBy = increment;

    ZArray() = default;
    // An empty array with room for count elements when count > 0.
    explicit ZArray(int count) {
        if (count > 0)
            Resize(count);
    }
    ZArray(const ZArray& other) { CopyFrom(other); }
    ZArray(ZArray&& other) noexcept
        : m_items(std::exchange(other.m_items, nullptr)),
          m_last(std::exchange(other.m_last, -1)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    ~ZArray() { clear(); }

    ZArray& operator=(const ZArray& other) {
        if (this != &other) {
            DestroyElements();
            CopyFrom(other);
        }
        return *this;
    }
    ZArray& operator=(ZArray&& other) noexcept {
        if (this != &other) {
            clear();
            m_items = std::exchange(other.m_items, nullptr);
            m_last = std::exchange(other.m_last, -1);
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }

    // index must be within 0..size()-1.
    T& operator[](int index) { return m_items[index]; }
    const T& operator[](int index) const { return m_items[index]; }

    // Copies element i into out; false when i is out of range.
    bool extract(int i, T& out) const {
        if (i < 0 || i > m_last)
            return false;
        out = m_items[i];
        return true;
    }
    int size() const { return m_last + 1; }
    int length() const { return m_last + 1; }
    int capacity() const { return m_capacity; }
    // Resizes the block to exactly n elements; elements beyond n are destroyed.
    bool capacity(int n) { return n > 0 && Resize(n); }

    T& push_back(const T& value) {
        if (m_last + 1 == m_capacity && !Resize(m_capacity + increment))
            throw std::bad_alloc();
        T* slot = new (m_items + m_last + 1) T(value);
        ++m_last;
        return *slot;
    }
    T& insert(const T& value) { return push_back(value); }
    // Appends n elements copied from values.
    ZArray& insert(const T* values, int n) {
        if (n <= 0)
            return *this;
        if (m_last + 1 + n > m_capacity && !Resize(m_last + 1 + n))
            throw std::bad_alloc();
        for (int i = 0; i < n; ++i) {
            new (m_items + m_last + 1) T(values[i]);
            ++m_last;
        }
        return *this;
    }
    void clear() {
        if (!m_items)
            return;
        DestroyElements();
        std::free(m_items);
        init();
    }

    // The names the first users of the template call.
    int Add(const T& value) {
        push_back(value);
        return m_last;
    }
    int GetSize() const { return size(); }
    int GetUpperBound() const { return m_last; }
    int GetCapacity() const { return m_capacity; }
    void RemoveAll() { clear(); }

protected:
    void init() {
        m_items = nullptr;
        m_last = -1;
        m_capacity = 0;
    }
    void uninit() { clear(); }

private:
    bool Resize(int n) {
        const int keep = m_last + 1 < n ? m_last + 1 : n;
        for (int i = keep; i <= m_last; ++i)
            m_items[i].~T();
        T* items;
        if constexpr (std::is_trivially_copyable_v<T>) {
            items = static_cast<T*>(std::realloc(m_items, sizeof(T) * static_cast<size_t>(n)));
            if (!items) {
                m_last = keep - 1;
                return false;
            }
        } else {
            items = static_cast<T*>(std::malloc(sizeof(T) * static_cast<size_t>(n)));
            if (!items) {
                m_last = keep - 1;
                return false;
            }
            for (int i = 0; i < keep; ++i) {
                new (items + i) T(std::move(m_items[i]));
                m_items[i].~T();
            }
            std::free(m_items);
        }
        m_items = items;
        m_last = keep - 1;
        m_capacity = n;
        return true;
    }
    void DestroyElements() {
        for (int i = 0; i <= m_last; ++i)
            m_items[i].~T();
        m_last = -1;
    }
    // Into an empty array: the source's capacity, then a copy of each element.
    void CopyFrom(const ZArray& other) {
        if (other.m_capacity > 0 && other.m_capacity != m_capacity && !Resize(other.m_capacity))
            throw std::bad_alloc();
        for (int i = 0; i <= other.m_last; ++i) {
            new (m_items + i) T(other.m_items[i]);
            m_last = i;
        }
    }

    T* m_items = nullptr;
    int m_last = -1;
    int m_capacity = 0;
};
