#pragma once
// Typed key/value preferences kept in one file in the data folder. Changes are
// written atomically at the end of the frame in which they happened and at quit; a save
// writes them together with its other files (CommitWith). A write that fails is tried
// again at the next change or save, not every frame.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/SaveSet.h"

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);

    static void SetInt(const std::string& key, int value);
    // A value that is not finite is stored as the nearest finite one (logged).
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Reads the file of the data folder. An unreadable file is moved aside and the store
    // starts empty; a file with a few unreadable values keeps the others (a copy of it is
    // kept aside).
    static void Open(const std::string& dataFolder);
    // Writes the file if anything changed since the last write or the last failed try;
    // returns false on a failed write.
    static bool Flush();
    // Writes the preferences and the other files of a save as one save set.
    static bool CommitWith(std::vector<SaveFile> files);
    static bool Dirty();
    // While held, the frame-end writes wait (values still change in memory): a change of
    // day holds them so that nothing of the new day reaches the disk before its save.
    static void HoldWrites(bool hold);
    static bool WritesHeld();
    static std::string FilePath();
    // The file's text for the present values.
    static std::string Serialize();

private:
    using Value = std::variant<int, float, std::string>;
    static std::map<std::string, Value>& Values();
    template <class T>
    static void Store(const std::string& key, T value);
};

}  // namespace engine
