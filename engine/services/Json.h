// JSON records: a record type names its fields once, in a template Fields(v) that calls
// v("key", field) for each, and is then read from and written to JSON text by those names.
//
//   struct SData { int x = -1; bool s = false; template <class V> void Fields(V& v) { v("x", x); v("s", s); }
//   };
//
// Reading fills a default-constructed record: absent keys keep their defaults, other keys (one
// differing only in letter case among them) are ignored. Field types: bool, int, float, double,
// std::string, records, and std::vector of any of these. A value of the wrong JSON type, an int
// that is not a whole number in 32-bit range, a number for a bool, or broken text is an error
// naming the field's path ("sl[2].x: expected an integer, got string"); nothing throws out of here.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace json_detail {

class Reader;
class Writer;

template <class T> struct IsVectorT : std::false_type {};
template <class E, class A> struct IsVectorT<std::vector<E, A>> : std::true_type {};
template <class T> inline constexpr bool IsVector = IsVectorT<T>::value;

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, Reader& r, Writer& w) {
    t.Fields(r);
    t.Fields(w);
};

// Where a value sits in the document, as a chain of stack frames; spelled out only for an error.
struct Path {
    const Path* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;
};
std::string Spell(const Path* at);

// Each sets `error` (empty until then) and returns false when the value does not fit.
bool ReadBool(const nlohmann::json& j, bool& out, const Path* at, std::string& error);
bool ReadInt(const nlohmann::json& j, int& out, const Path* at, std::string& error);
bool ReadFloat(const nlohmann::json& j, float& out, const Path* at, std::string& error);
bool ReadDouble(const nlohmann::json& j, double& out, const Path* at, std::string& error);
bool ReadString(const nlohmann::json& j, std::string& out, const Path* at, std::string& error);
bool ExpectKind(const nlohmann::json& j, bool fits, std::string_view expected, const Path* at,
                std::string& error);
// nlohmann's message without its "[json.exception.parse_error.101] " prefix, as valid UTF-8.
std::string ParseMessage(std::string_view what);
nlohmann::ordered_json FloatToJson(float value);

template <class T> bool ReadValue(const nlohmann::json& j, T& out, const Path* at, std::string& error);

class Reader {
public:
    Reader(const nlohmann::json& object, const Path* at, std::string& error)
        : object_(object), at_(at), error_(error) {}

    template <class F> void operator()(std::string_view key, F& field) {
        if (!error_.empty()) return;
        const auto it = object_.find(key);
        if (it == object_.end()) return;
        const Path here{at_, key};
        ReadValue(*it, field, &here, error_);
    }

private:
    const nlohmann::json& object_;
    const Path* at_;
    std::string& error_;
};

template <class T> bool ReadValue(const nlohmann::json& j, T& out, const Path* at, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(j, out, at, error);
    } else if constexpr (std::is_same_v<T, int>) {
        return ReadInt(j, out, at, error);
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(j, out, at, error);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadDouble(j, out, at, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(j, out, at, error);
    } else if constexpr (IsVector<T>) {
        if (!ExpectKind(j, j.is_array(), "an array", at, error)) return false;
        T items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const Path here{at, {}, i, true};
            typename T::value_type item{};
            if (!ReadValue(j[i], item, &here, error)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (Record<T>) {
        if (!ExpectKind(j, j.is_object(), "an object", at, error)) return false;
        Reader reader(j, at, error);
        out.Fields(reader);
        return error.empty();
    } else {
        static_assert(sizeof(T) == 0, "a record field must be bool, int, float, double, std::string, "
                                      "a record or a std::vector of these");
    }
}

class Writer {
public:
    explicit Writer(nlohmann::ordered_json& object) : object_(object) {}
    template <class F> void operator()(std::string_view key, const F& field);

private:
    nlohmann::ordered_json& object_;
};

template <class T> nlohmann::ordered_json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double> ||
                         std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& item : value)
            array.push_back(ToJson(item));
        return array;
    } else if constexpr (Record<T>) {
        auto object = nlohmann::ordered_json::object();
        Writer writer(object);
        // Fields is one template for reading and writing, hence not const; the writer only reads.
        const_cast<T&>(value).Fields(writer);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "a record field must be bool, int, float, double, std::string, "
                                      "a record or a std::vector of these");
    }
}

template <class F> void Writer::operator()(std::string_view key, const F& field) {
    object_[std::string(key)] = ToJson(field);
}

} // namespace json_detail

template <class T> Result<T> ReadRecordFromJson(const nlohmann::json& document);

// How deep arrays and objects may nest in any document the game reads; its own go 4 deep. The
// parser copes with any depth, but copying a value or writing it out recurses once a level, which
// 100,000 levels (200 KB of brackets) take past a thread's stack, and the browser's stack is 64 KB.
inline constexpr int kMaxJsonDepth = 64;

// Why the text nests deeper than `maxDepth` ("nested deeper than 64 levels at byte 64"), or
// nothing; read before the text is parsed, in one pass that minds strings. Broken text is left to
// the parser to name.
std::optional<std::string> JsonDepthProblem(std::string_view text, int maxDepth = kMaxJsonDepth);

// Parses a whole document no deeper than kMaxJsonDepth: the document, or nothing with `error`
// set to a valid-UTF-8 reason without nlohmann's prefix. Nothing throws out of here.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

// A value as JSON text for a log line: bad UTF-8 as U+FFFD, and past `maxBytes` cut (at a
// character's start) and ended with "…", so a value of a megabyte does not make a line of one.
std::string JsonQuote(const nlohmann::json& value, std::size_t maxBytes = 120);
// A text from outside quoted for a message the same way, from at most its first maxBytes + 1
// bytes: a value of 50 MB is never copied whole to be cut.
std::string QuoteText(std::string_view text, std::size_t maxBytes = 40);

// Parses the text and fills a T from its top-level object.
template <class T> Result<T> ReadRecord(std::string_view text) {
    std::string error;
    std::optional<nlohmann::json> document = ParseJson(text, error);
    if (!document) return Result<T>::Fail("document: " + error);
    return ReadRecordFromJson<T>(*document);
}

// The same, from a document already parsed (a part of a larger one, say).
template <class T> Result<T> ReadRecordFromJson(const nlohmann::json& document) {
    static_assert(json_detail::Record<T>, "ReadRecordFromJson needs a type with a Fields(v) template");
    std::string error;
    T record{};
    try {
        json_detail::ReadValue(document, record, nullptr, error);
    } catch (const std::exception& e) {
        error = ValidUtf8(std::string("cannot read the document: ") + e.what());
    }
    if (!error.empty()) return Result<T>::Fail(std::move(error));
    return record;
}

// The record as JSON text, keys in the order Fields names them; indent < 0 writes one line.
// Text that is not UTF-8 goes out with replacement characters, a float that is not finite as null.
template <class T> std::string WriteRecord(const T& record, int indent = -1) {
    static_assert(json_detail::Record<T>, "WriteRecord needs a type with a Fields(v) template");
    return json_detail::ToJson(record).dump(indent, ' ', false,
                                            nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
