// Key/value entries in the order their keys were first inserted; keys are unique and found by a
// linear scan with the key's equality. The entry block grows like ZArray's, five entries at a
// time. Header only, like ZString.
#pragma once

#include "zutils/ZArray.h"

template <class K, class V>
class ZMap {
public:
    struct Pair {
        K key;
        V value;
    };

    // Sets the value of key, appending an entry when the key is new.
    void insert(const K& key, const V& value) { (*this)[key] = value; }
    // Copies the value of key into value; false (value untouched) when the key is absent.
    bool find(const K& key, V& value) const {
        int i = IndexOf(key);
        if (i < 0)
            return false;
        value = m_pairs[i].value;
        return true;
    }
    // The value of key; an entry with a default value is appended when the key is absent.
    V& operator[](const K& key) {
        int i = IndexOf(key);
        if (i < 0) {
            m_pairs.push_back(Pair{key, V()});
            i = m_pairs.size() - 1;
        }
        return m_pairs[i].value;
    }
    // Entry i; out of range gives an empty key and value and false.
    bool extract(int i, K& key, V& value) const {
        if (i < 0 || i >= m_pairs.size()) {
            key = K();
            value = V();
            return false;
        }
        key = m_pairs[i].key;
        value = m_pairs[i].value;
        return true;
    }
    int size() const { return m_pairs.size(); }
    int capacity() const { return m_pairs.capacity(); }
    void clear() { m_pairs.clear(); }

private:
    int IndexOf(const K& key) const {
        for (int i = 0; i < m_pairs.size(); ++i) {
            if (m_pairs[i].key == key)
                return i;
        }
        return -1;
    }

    ZArray<Pair> m_pairs;
};
