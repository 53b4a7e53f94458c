/*
 * Works out the stage a scenario ends on by applying its commands to plain data, without drawing
 * or waiting. Build gathers the command fields in file order and hands each to Replay, which
 * overwrites only what that command changes. Position and distance act as a current setting copied
 * into the next character drawn, so the order of commands matters.
 */
#include "game/scenario/SkipRecord.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/common/TextTable.h"
#include "game/scenario/ScriptCommand.h"

namespace game {

SkipRecord SkipRecord::Build(const std::vector<std::string>& lines, std::string startBackground) {
    SkipRecord record;
    record.background = std::move(startBackground);
    for (const std::string& line : lines) {
        std::vector<std::string> fields = SplitFields(line);
        // Trim serves only the blank test; the field itself is stored as it came.
        if (fields.size() == 3 && !Trim(fields[2]).empty()) record.commands.push_back(fields[2]);
    }
    for (const std::string& command : record.commands) record.Replay(command);
    return record;
}

// The pointer goes into the vector, so it holds only until characters next grows or shrinks.
CharacterInfo* SkipRecord::Find(const std::string& name) {
    auto it = std::find_if(characters.begin(), characters.end(), [&](const CharacterInfo& c) { return c.charName == name; });
    return it == characters.end() ? nullptr : &*it;
}

void SkipRecord::Replay(const std::string& command) {
    using K = CommandKeyword;
    // Not trimmed: white space before the keyword keeps it out of the table, as in the file.
    const ScriptCommand c = ParseScriptCommand(command);
    if (c.id == K::Unknown) return;
    if (!c.hasParenthesis) {
        engine::Log("명령어에 괄호가 없습니다: " + command);
        return;
    }
    const std::vector<std::string>& a = c.args;
    // Checked ahead of the switch because its cases index a[1] and a[2] directly.
    if ((c.id == K::DrawCharacter && a.size() < 3) || (c.id == K::MoveCharacter && a.size() < 2)) {
        engine::Log("명령어의 인자가 부족합니다: " + command);
        return;
    }
    // Redrawing a name replaces its entry in place and keeps its slot; a new name goes last. After
    // Position 300, drawing A stores 300 in A, and a later Position leaves A where it is.
    auto stand = [&](const std::string& name, int pose, int expression) {
        CharacterInfo info{name, pose, expression, distance, posX};
        if (CharacterInfo* existing = Find(name)) *existing = info;
        else characters.push_back(info);
    };
    switch (c.id) {
        case K::DrawCharacter: stand(a[0], CommandInt(a[1]), CommandInt(a[2])); break;
        case K::DrawExtra: stand(a[0], 0, 0); break;
        case K::DeleteCharacter:
            std::erase_if(characters, [&](const CharacterInfo& info) { return info.charName == a[0]; });
            break;
        case K::DrawBackground:
        case K::Transition: background = a[0]; break;
        case K::RemoveBackground: background.clear(); break;
        case K::CinematicMode: cinematic = CommandInt(a[0]); break;
        case K::Position: posX = CommandFloat(a[0]); break;
        case K::Distance: distance = CommandInt(a[0]); break;
        case K::ConnectMode: connect = CommandInt(a[0]); break;
        case K::MoveCharacter:
            // A name the scenario never drew (one left by an earlier scenario) has nothing to move.
            if (CharacterInfo* existing = Find(a[0])) existing->posX = CommandFloat(a[1]);
            break;
        default: break;
    }
}

}  // namespace game
