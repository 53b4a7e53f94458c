#pragma once
// Mapping records to JSON objects keyed by field name, on nlohmann/json.
// A record declares its fields once:  void Fields(auto& v) { v("hp", hp); v("name", name); }
// Reading keeps a field's default when its key is missing or has the wrong type, and
// malformed text gives no record; nothing throws out of these functions.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

namespace engine {

enum class JsonStyle { Compact, Indented };

// A JSON number as a 32-bit integer or float, clamped to the type's range (NaN reads as
// 0; fractions are cut toward zero). `clamped` tells when the value did not fit.
int JsonInt(const nlohmann::json& number, bool* clamped = nullptr);
float JsonFloat(const nlohmann::json& number, bool* clamped = nullptr);

// Written in the order the record declares its fields.
struct JsonWriter {
    nlohmann::ordered_json& out;
    template <class T>
    void operator()(const char* key, const T& value) { out[key] = value; }
};

struct JsonReader {
    const nlohmann::json& in;
    template <class T>
    void operator()(const char* key, T& value) {
        auto it = in.find(key);
        if (it == in.end()) return;
        // A number beyond the field's range is clamped, not converted out of range.
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
            if (!it->is_number()) return;
            if constexpr (std::is_same_v<T, int>) value = JsonInt(*it);
            else value = JsonFloat(*it);
            return;
        }
        try {
            T parsed = it->template get<T>();
            value = std::move(parsed);
        } catch (const nlohmann::json::exception&) {
        }
    }
};

template <class Record>
std::string ToJson(Record& record, JsonStyle style = JsonStyle::Compact) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    JsonWriter w{out};
    record.Fields(w);
    // Replacing invalid UTF-8 keeps a stray byte in a name from losing the whole record.
    return out.dump(style == JsonStyle::Indented ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::json> ParseJson(const std::string& text);

template <class Record>
std::optional<Record> FromJson(const std::string& text) {
    auto parsed = ParseJson(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    Record record;
    JsonReader r{*parsed};
    record.Fields(r);
    return record;
}

}  // namespace engine
