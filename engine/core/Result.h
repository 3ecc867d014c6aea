// A value or the reason there is none: what a reader that can fail hands back instead of throwing.
// An error still holds a default-constructed value, so a careless value() reads a safe default.
#pragma once

#include <concepts>
#include <string>
#include <utility>

namespace engine {

template <std::default_initializable T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Fail(std::string message) {
        Result r{T{}};
        r.ok_ = false;
        r.error_ = message.empty() ? "unknown error" : std::move(message);
        return r;
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }

    const T& value() const& { return value_; }
    T& value() & { return value_; }
    T&& value() && { return std::move(value_); }
    T value_or(T fallback) const& { return ok_ ? value_ : std::move(fallback); }

    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    T value_;
    bool ok_ = true;
    std::string error_;
};

} // namespace engine
