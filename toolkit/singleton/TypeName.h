#pragma once
// The plain name of a C++ type ("MergeDataManager"), for object names and log lines.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace toolkit {

namespace detail {
// Drops the namespaces and enclosing classes in front of the type's own name. Only a "::" outside
// template arguments and parentheses counts, so "game::Pool<farm::Egg>" gives "Pool<farm::Egg>"
// and "(anonymous namespace)::Outer<int>::Inner" gives "Inner".
inline std::string plainTypeName(const std::string& full) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            if (depth > 0) --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}
}  // namespace detail

template <class T>
const std::string& typeName() {
    static const std::string name = [] {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> raw(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return detail::plainTypeName(status == 0 && raw ? raw.get() : typeid(T).name());
    }();
    return name;
}

}  // namespace toolkit
