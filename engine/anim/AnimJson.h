/*
 * Turns JSON fields into plain values while carrying a text path of where the field sits. at and
 * item extend that path, and the typed readers check a value's kind before converting it. On a
 * mismatch they call fail, which puts the path in front of the message and throws.
 */
#pragma once
// Reading helpers shared by the clip and controller loaders. A wrong field throws AnimFormatError
// naming where it is ("states[2].speed: expected a number"), so a bad file gets one clear line.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace engine::animjson {

using nlohmann::json;

struct AnimFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// [[noreturn]] lets a reader end in fail without a return value. An empty where means the root,
// which gets no prefix.
[[noreturn]] inline void fail(const std::string& where, const std::string& what) {
    throw AnimFormatError(where.empty() ? what : where + ": " + what);
}

// at("states[2]", "speed") gives "states[2].speed"; at the root it is just "speed".
inline std::string at(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

inline std::string item(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// find on a value that is not an object answers end(), so without this check a list or a number
// would read as an object with its optional fields absent.
inline void requireObject(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "expected an object");
}

// The reference points into obj, so it lives only as long as obj does.
inline const json& required(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

inline float number(const json& v, const std::string& where) {
    if (!v.is_number()) fail(where, "expected a number");
    return v.get<float>();
}

// Only an absent key takes the fallback; a null or a string there still fails.
inline float number(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : number(*it, at(where, key));
}

inline bool boolean(const json& obj, const char* key, bool fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) fail(at(where, key), "expected true or false");
    return it->get<bool>();
}

inline std::string string(const json& v, const std::string& where) {
    if (!v.is_string()) fail(where, "expected a string");
    return v.get<std::string>();
}

inline std::string string(const json& obj, const char* key, const std::string& where) {
    return string(required(obj, key, where), at(where, key));
}

inline std::string string(const json& obj, const char* key, const std::string& fallback,
                          const std::string& where) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : string(*it, at(where, key));
}

// An optional array member; absent reads as empty.
inline const json& array(const json& obj, const char* key, const std::string& where) {
    // Static, because the caller gets a reference that must outlive this call.
    static const json empty = json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_array()) fail(at(where, key), "expected an array");
    return *it;
}

}  // namespace engine::animjson
