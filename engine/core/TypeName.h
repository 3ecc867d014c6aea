// The simple name of a C++ type (no namespace), for objects named after their class and for log
// lines that name a class.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

template <class T> const std::string& SimpleTypeName() {
    static const std::string name = [] {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && demangled ? demangled.get() : typeid(T).name();
        const auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }();
    return name;
}

} // namespace engine
