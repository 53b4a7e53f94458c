#pragma once
// Typed key/value preferences kept in one file in the data folder. Changes are
// written atomically at the end of the frame in which they happened and at quit.
#include <map>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Reads the file of the data folder; a damaged file is moved aside and the store starts empty.
    static void Open(const std::string& dataFolder);
    // Writes the file if anything changed since the last write; returns false on a failed write.
    static bool Flush();
    static bool Dirty();
    static std::string FilePath();

private:
    using Value = std::variant<int, float, std::string>;
    static std::map<std::string, Value>& Values();
};

}  // namespace engine
