// The one field-by-field conversion of the white-board records, for every pair of record families
// of their shape: the engine's and the wrapper's (in Bridgeon), the wrapper's and the meeting
// core's (in Kernova). FieldsOf lists the fields of a record in the common order (below for the
// names the engine and the wrapper use; a family with other names adds overloads that argument
// lookup finds). The caller's leaf converter turns what differs between two families (ids, texts,
// terminals) and is tried first; numbers, flags, fixed arrays, sequences (std::vector, QList,
// ZArray) and records are walked here.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "bridgeon/WhiteBoardRecords.h"

namespace Bridgeon {

// R is T, const or not (for a family's own FieldsOf overloads).
template <class R, class T>
concept RecordOf = std::is_same_v<std::remove_const_t<R>, T>;

// The engine's records and the wrapper's share their field names: these serve both, and any record
// of another family with the same names.
template <class R>
requires requires(R& r) { r.id1, r.id2; }
auto FieldsOf(R& r) { return std::tie(r.id1, r.id2); }
template <class R>
requires requires(R& r) { r.id, r.x, r.y; }
auto FieldsOf(R& r) { return std::tie(r.id, r.x, r.y); }
template <class R>
requires requires(R& r) { r.id, r.values, r.data; }
auto FieldsOf(R& r) { return std::tie(r.id, r.values, r.data); }
template <class R>
requires requires(R& r) { r.index, r.kind, r.text, r.elements; }
auto FieldsOf(R& r) { return std::tie(r.index, r.kind, r.text, r.elements); }
template <class R>
requires requires(R& r) { r.id, r.i1, r.i2, r.name, r.text, r.values, r.b1, r.b2, r.terms; }
auto FieldsOf(R& r) { return std::tie(r.id, r.i1, r.i2, r.name, r.text, r.values, r.b1, r.b2, r.terms); }

template <class S>
concept RecordSequence = requires(S& s, const S& c) {
    c.size();
    c[0];
    s.clear();
    s.push_back(c[0]);
};

template <class From, class To, class Leaf>
void ConvertRecord(const From& from, To& to, const Leaf& leaf);

template <class FromFields, class ToFields, class Leaf, std::size_t... I>
void ConvertFields(const FromFields& from, const ToFields& to, const Leaf& leaf, std::index_sequence<I...>) {
    static_assert(std::tuple_size_v<FromFields> == std::tuple_size_v<ToFields>, "records of another shape");
    (ConvertRecord(std::get<I>(from), std::get<I>(to), leaf), ...);
}

template <class From, class To, class Leaf>
void ConvertRecord(const From& from, To& to, const Leaf& leaf) {
    if constexpr (requires { leaf(from, to); }) {
        leaf(from, to);
    } else if constexpr (std::is_arithmetic_v<From> && std::is_arithmetic_v<To>) {
        to = static_cast<To>(from);
    } else if constexpr (std::is_array_v<From>) {
        static_assert(std::extent_v<From> == std::extent_v<To>, "arrays of another length");
        for (std::size_t i = 0; i < std::extent_v<From>; ++i)
            ConvertRecord(from[i], to[i], leaf);
    } else if constexpr (RecordSequence<From>) {
        to.clear();
        for (decltype(from.size()) i = 0; i < from.size(); ++i) {
            std::remove_cvref_t<decltype(to[0])> item;
            ConvertRecord(from[i], item, leaf);
            to.push_back(item);
        }
    } else {
        auto fromFields = FieldsOf(from);
        ConvertFields(fromFields, FieldsOf(to), leaf,
                      std::make_index_sequence<std::tuple_size_v<decltype(fromFields)>>{});
    }
}

template <class To, class From, class Leaf>
To ConvertedRecord(const From& from, const Leaf& leaf) {
    To to;
    ConvertRecord(from, to, leaf);
    return to;
}

}  // namespace Bridgeon
