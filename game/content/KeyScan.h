#pragma once
// Finds which of many keys occur inside texts in one pass over each text (Aho-Corasick),
// so checks of "does any key occur in this line" stay linear in the table sizes.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

class KeyScan {
public:
    // The key's id; a key added twice keeps its first id. Empty keys are not scanned for.
    int Add(const std::string& key);
    // Calls found(id) for the keys occurring in text. Returning false from found says
    // that key is already known, and so are its own suffixes: they are skipped.
    void Scan(const std::string& text, const std::function<bool(int)>& found);

private:
    struct Node {
        std::map<unsigned char, int> next;
        int fail = 0;
        int output = -1;  // nearest node along the fail links that ends a key
        int key = -1;
    };
    void Build();
    std::vector<Node> nodes_{1};
    std::map<std::string, int> ids_;
    bool built_ = false;
};

}  // namespace game
