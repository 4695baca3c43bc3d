// Key/value pairs in insertion order. Lookups take the first pair with an equal key. Header only,
// like ZString.
#pragma once

#include "zutils/ZArray.h"

template <class K, class V>
class ZMap {
public:
    struct Pair {
        K key;
        V value;
    };

    // Copies the value of the first pair with key into value; false when there is none.
    bool find(const K& key, V& value) const {
        int i = IndexOf(key);
        if (i < 0)
            return false;
        value = m_pairs[i].value;
        return true;
    }
    // The value of the first pair with key; a pair with an empty value is appended when there is none.
    V& operator[](const K& key) {
        int i = IndexOf(key);
        if (i < 0)
            i = m_pairs.Add(Pair{key, V()});
        return m_pairs[i].value;
    }
    // The i-th pair; false when i is out of range.
    bool extract(int i, K& key, V& value) const {
        if (i < 0 || i >= m_pairs.GetSize())
            return false;
        key = m_pairs[i].key;
        value = m_pairs[i].value;
        return true;
    }
    int size() const { return m_pairs.GetSize(); }
    void clear() { m_pairs.RemoveAll(); }

private:
    int IndexOf(const K& key) const {
        for (int i = 0; i < m_pairs.GetSize(); ++i) {
            if (m_pairs[i].key == key)
                return i;
        }
        return -1;
    }

    ZArray<Pair> m_pairs;
};
