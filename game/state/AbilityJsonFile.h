#pragma once
// The ability file's record: the owned ability names in the order gained.
#include <string>
#include <vector>

namespace game {

struct AbilityJsonFile {
    std::vector<std::string> ability;
    template <class V>
    void Fields(V& v) {
        v("ability", ability);
    }
};


}  // namespace game
