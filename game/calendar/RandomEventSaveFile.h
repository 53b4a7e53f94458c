#pragma once
#include <string>
#include <vector>

namespace game {

// The shuffled random-event pool and how far it has been drawn.
struct RandomEventSaveFile {
    std::vector<std::string> savedRandomEvent;
    int index = 0;

    template <class V>
    void Fields(V& v) {
        v("savedRandomEvent", savedRandomEvent);
        v("index", index);
    }
    // Where the pool is kept under the data folder.
    static std::string FolderPath();
    static std::string FilePath();
    // Writes a record as one line of JSON; false when the write failed.
    static bool Write(RandomEventSaveFile& record);
};

}  // namespace game
