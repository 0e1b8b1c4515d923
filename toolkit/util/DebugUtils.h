#pragma once
// One-line texts of lists and dictionaries for the debug log: "{1, 2, 3}", "{a:1, b:2}".
#include <concepts>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace toolkit {

namespace detail {

template <class T>
concept DebugText = std::convertible_to<const T&, std::string_view>;
template <class T>
concept DebugRange = std::ranges::input_range<const T> && !DebugText<T>;
template <class T>
concept DebugPair = requires(const T& p) {
    p.first;
    p.second;
};

}  // namespace detail

class DebugUtils {
  public:
    // Lists and arrays give "{a, b}"; dictionaries (anything of key/value pairs, in its own
    // order) give "{k:v, k2:v2}". Nested lists are written the same way.
    template <detail::DebugRange C>
    static std::string ToString(const C& items) {
        std::string out = "{";
        bool first = true;
        for (const auto& item : items) {
            if (!first) out += ", ";
            first = false;
            out += text(item);
        }
        return out + "}";
    }
    // The same through a pointer; a null one gives "null".
    template <detail::DebugRange C>
    static std::string ToString(const C* items) {
        return items ? ToString(*items) : std::string("null");
    }

  private:
    template <class T>
    static std::string text(const T& v) {
        if constexpr (detail::DebugText<T>) {
            return std::string(std::string_view(v));
        } else if constexpr (detail::DebugPair<T>) {
            return text(v.first) + ":" + text(v.second);
        } else if constexpr (detail::DebugRange<T>) {
            return ToString(v);
        } else if constexpr (std::is_pointer_v<T>) {
            if (!v) return "null";
            return text(*v);
        } else {
            std::ostringstream s;
            s << std::boolalpha << v;
            return s.str();
        }
    }
};

}  // namespace toolkit
