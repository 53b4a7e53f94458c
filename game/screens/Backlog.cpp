/*
 * Keeps a bounded list of one day's lines. Recording passes through KeepDay first, so a line from
 * a different day empties the list before it is stored.
 */
#include "game/screens/Backlog.h"

namespace game {

BacklogVoice VoiceOfCommand(const std::string& command) {
    ScriptCommand c = ParseScriptCommand(command);
    if (c.id != CommandKeyword::JiyooVoice && c.id != CommandKeyword::HannahVoice && c.id != CommandKeyword::RuliVoice)
        return {};
    return {c.id, c.args.empty() ? "" : c.args[0]};
}

void Backlog::KeepDay(int day) {
    if (day == day_) return;
    entries_.clear();
    day_ = day;
}

void Backlog::Add(int day, BacklogEntry entry) {
    KeepDay(day);
    entries_.push_back(std::move(entry));
    while (entries_.size() > kLimit) entries_.pop_front();
}

void Backlog::Extend(int day, const std::string& more, const BacklogVoice& voice) {
    KeepDay(day);
    // With nothing to continue, or a phone message last, the text starts a nameless entry.
    if (entries_.empty() || entries_.back().phone) {
        Add(day, {"", more, false, voice});
        return;
    }
    BacklogEntry& last = entries_.back();
    last.text += more;
    // An unvoiced continuation keeps the earlier clip.
    if (voice) last.voice = voice;
}

}  // namespace game
