// The persistent key-value store: 32-bit ints, floats and strings by key, written to storage on
// Flush. MemoryPreferenceStore is the null form (kept in memory only) and the base of disk stores.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    // Getters never create a key: a missing key, or one held as another kind, yields the default
    // (an int read of a float holding a whole number in range yields that number).
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // The keys held that start with `prefix`, in order (a store that keeps nothing holds none).
    virtual std::vector<std::string> KeysStartingWith(std::string_view) const { return {}; }
    // Writes every value to storage now, synchronously; false when the write failed (the values
    // stay in memory and the next successful flush writes them).
    virtual bool Flush() = 0;
    // Whether values set now reach storage: false while writes fail, and for a store that keeps
    // its hands off storage it could not read.
    virtual bool CanSave() const { return true; }
};

class MemoryPreferenceStore : public IPreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Table = std::map<std::string, Value, std::less<>>;
    using KeySet = std::set<std::string, std::less<>>;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    // A value no store could write back (a float that is not finite, text that is not UTF-8) is
    // refused with a log line and the key keeps what it held.
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const override;
    bool Flush() override;

    const Table& Entries() const { return table_; }
    // Grows with every change; a disk store compares it with the revision it last wrote.
    std::uint64_t Revision() const { return revision_; }
    int FlushCount() const { return flushes_; }
    // Keys read as a kind their value could not give (a text read as an int, say); each is
    // logged the first time.
    const KeySet& Misread() const { return misread_; }

protected:
    void ReplaceAll(Table table);
    void CountFlush() { ++flushes_; }

private:
    template <class T> const T* Find(std::string_view key) const;
    void NoteMisread(std::string_view key, std::string_view wanted) const;
    void Put(std::string_view key, Value value);

    Table table_;
    std::uint64_t revision_ = 0;
    int flushes_ = 0;
    mutable KeySet misread_;
};

// Whether a value can stand for an int: an int, or a float holding a whole number in range.
std::optional<std::int32_t> AsInt(const MemoryPreferenceStore::Value& value);

} // namespace engine
