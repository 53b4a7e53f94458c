#pragma once
// The day's lines as the player saw them, oldest first, for the backlog panel: name tag
// and sentence, cinematic lines (no name) and phone messages, each with the voice clip
// it played, if any. Entries of an earlier day are dropped when a later day records,
// and only the newest kLimit are kept.
#include <deque>
#include <string>

#include "game/scenario/ScriptCommand.h"

namespace game {

struct BacklogVoice {
    CommandKeyword heroine = CommandKeyword::Unknown;  // JiyooVoice, HannahVoice or RuliVoice
    std::string clip;                                  // the file name the command gave
    explicit operator bool() const { return heroine != CommandKeyword::Unknown && !clip.empty(); }
};

struct BacklogEntry {
    std::string name;  // the name tag; empty for a line without a speaker
    std::string text;  // the sentence as typed (line breaks as shown)
    bool phone = false;
    BacklogVoice voice;
    // "name: text", or the text alone when nobody speaks.
    std::string Shown() const { return name.empty() ? text : name + ": " + text; }
};

// The voice a script command plays, or none.
BacklogVoice VoiceOfCommand(const std::string& command);

class Backlog {
public:
    static constexpr size_t kLimit = 200;

    void Add(int day, BacklogEntry entry);
    // A line that goes on the one before it (connected mode) extends that entry.
    void Extend(int day, const std::string& more, const BacklogVoice& voice);
    // Forgets all when `day` is not the recorded day.
    void KeepDay(int day);
    const std::deque<BacklogEntry>& Entries() const { return entries_; }

private:
    std::deque<BacklogEntry> entries_;
    int day_ = -1;
};

}  // namespace game
