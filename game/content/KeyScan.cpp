/*
 * Scans text for many keys at once by walking a byte trie with fallback links. Adding a new
 * non-empty key marks the links stale, and the next scan rebuilds them before it reads, so keys
 * can be added between scans. Nodes refer to one another by index into one vector.
 */
#include "game/content/KeyScan.h"

#include <deque>

namespace game {

int KeyScan::Add(const std::string& key) {
    auto [it, fresh] = ids_.try_emplace(key, static_cast<int>(ids_.size()));
    if (!fresh || key.empty()) return it->second;
    int node = 0;
    for (unsigned char c : key) {
        auto next = nodes_[node].next.find(c);
        if (next == nodes_[node].next.end()) {
            nodes_.push_back({});
            // The push may move the whole vector, so the parent is indexed again here instead of
            // being held by reference.
            next = nodes_[node].next.emplace(c, static_cast<int>(nodes_.size()) - 1).first;
        }
        node = next->second;
    }
    nodes_[node].key = it->second;
    built_ = false;
    return it->second;
}

void KeyScan::Build() {
    std::deque<int> queue;
    for (auto& [c, child] : nodes_[0].next) {
        nodes_[child].fail = 0;
        nodes_[child].output = -1;
        queue.push_back(child);
    }
    // Breadth first: a node's fallback is always shallower, so its links are final before they are
    // copied from.
    while (!queue.empty()) {
        int node = queue.front();
        queue.pop_front();
        for (auto& [c, child] : nodes_[node].next) {
            int f = nodes_[node].fail;
            while (f != 0 && !nodes_[f].next.count(c)) f = nodes_[f].fail;
            auto hop = nodes_[f].next.find(c);
            int fail = hop != nodes_[f].next.end() && hop->second != child ? hop->second : 0;
            nodes_[child].fail = fail;
            // With keys "she" and "he", the node ending "she" falls back to the one ending "he",
            // so both are reported.
            nodes_[child].output = nodes_[fail].key >= 0 ? fail : nodes_[fail].output;
            queue.push_back(child);
        }
    }
    built_ = true;
}

void KeyScan::Scan(const std::string& text, const std::function<bool(int)>& found) {
    if (!built_) Build();
    int node = 0;
    for (unsigned char c : text) {
        while (node != 0 && !nodes_[node].next.count(c)) node = nodes_[node].fail;
        auto hop = nodes_[node].next.find(c);
        node = hop != nodes_[node].next.end() ? hop->second : 0;
        for (int k = nodes_[node].key >= 0 ? node : nodes_[node].output; k > 0; k = nodes_[k].output)
            if (!found(nodes_[k].key)) break;
    }
}

}  // namespace game
