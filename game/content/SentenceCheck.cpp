/*
 * Measures scenario sentences against the two text labels that a scene layout describes, and finds
 * characters the fonts lack. ReadLayout copies the labels out of the JSON; UseFonts redirects the
 * resource root and must come before Line, which yields no faults without fonts; Finish puts the
 * root back. In between, StartFile resets the modes and then Line is fed a file's lines in order,
 * because the modes and the text already shown carry over from one line to the next.
 */
#include "game/content/SentenceCheck.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/assets/ResourceLoader.h"
#include "engine/layout/Layout.h"
#include "engine/render/Fonts.h"
#include "engine/core/RichText.h"
#include "engine/render/TextLayout.h"
#include "game/common/TextTable.h"
#include "game/scenario/ScriptCommand.h"
#include "game/scenario/TypingSteps.h"

namespace game {
namespace {

using nlohmann::json;

// Searches depth first, an object's own behaviours before its children. The result points into the
// given JSON and lives only as long as it does.
const json* FindBehaviour(const json& objects, const char* cls) {
    if (!objects.is_array()) return nullptr;
    for (auto& o : objects) {
        if (!o.is_object()) continue;
        if (auto b = o.find("behaviours"); b != o.end() && b->is_array())
            for (auto& behaviour : *b)
                if (behaviour.is_object() && behaviour.value("class", "") == cls) return &behaviour;
        if (auto c = o.find("children"); c != o.end())
            if (const json* found = FindBehaviour(*c, cls)) return found;
    }
    return nullptr;
}

// The object at a path of names from the scene root.
const json* FindObject(const json& objects, const std::string& path) {
    const json* level = &objects;
    const json* object = nullptr;
    for (auto& name : SplitFields(path, '/')) {
        object = nullptr;
        if (!level->is_array()) return nullptr;
        for (auto& o : *level)
            if (o.is_object() && o.value("name", "") == name) {
                object = &o;
                break;
            }
        if (!object) return nullptr;
        auto c = object->find("children");
        // An object without children leads to this empty list, so a path that goes on below it
        // ends in nullptr. It is static because level still points to it in the next round.
        static const json none = json::array();
        level = c != object->end() ? &*c : &none;
    }
    return object;
}

std::string CodePoint(char32_t c) {
    char buffer[16];
    // At least four digits: 0xE9 gives U+00E9 and 0x1F600 gives U+1F600.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

void SentenceCheck::ReadLayout(const json& layout) {
    // One label found is enough to ignore later layouts, so the two never come from different
    // ones.
    if (dialogue_.found || cinematic_.found || !layout.is_object() || !layout.contains("objects")) return;
    const json& objects = layout["objects"];
    const json* manager = FindBehaviour(objects, "DialogueManager");
    if (!manager || !manager->contains("fields") || !(*manager)["fields"].is_object()) return;
    const json& fields = (*manager)["fields"];
    for (auto [label, field] : {std::pair{&dialogue_, "dialogueText"}, std::pair{&cinematic_, "cinematicText"}}) {
        if (!fields.contains(field) || !fields[field].is_string()) continue;
        const json* object = FindObject(objects, fields[field].get<std::string>());
        if (!object || !object->contains("text")) continue;
        engine::ReadTextLabel((*object)["text"], label->text);
        auto size = object->find("size");
        // Without a proper size the height stays 0 and Line skips the fit test, though characters
        // are still checked.
        if (size != object->end() && size->is_array() && size->size() == 2 && (*size)[0].is_number() &&
            (*size)[1].is_number()) {
            label->width = (*size)[0].get<float>();
            label->height = (*size)[1].get<float>();
        }
        label->name = fields[field].get<std::string>();
        label->found = true;
    }
}

bool SentenceCheck::UseFonts(const std::string& contentFolder) {
    // Fonts are opened from the resource root: point it at the checked folder for now,
    // and drop fonts another folder may have opened.
    previousRoot_ = engine::ResourceLoader::Root();
    engine::ResourceLoader::SetRoot(contentFolder);
    engine::Fonts::CloseAll();
    // Opening one font is the probe for the whole set: if it fails, Line and Uncovered return
    // empty lists.
    fonts_ = engine::Fonts::Get(40, false) != nullptr;
    return fonts_;
}

void SentenceCheck::Finish() {
    // Closed along with the switch of root, so that no font opened from the checked folder stays
    // in use under the restored one.
    engine::Fonts::CloseAll();
    engine::ResourceLoader::SetRoot(previousRoot_);
}

void SentenceCheck::StartFile() {
    cinematic_mode_ = false;
    connect_ = false;
    shown_.clear();
}

std::vector<std::string> SentenceCheck::Uncovered(const std::string& text, bool bold) const {
    std::vector<std::string> faults;
    if (!fonts_) return faults;
    std::set<char32_t> reported;
    for (auto& run : engine::ParseRichText(text, {1, 1, 1, 1}))
        for (size_t i = 0; i < run.text.size();) {
            // Clamped so that a character cut off at the end of the run cannot read past it.
            size_t length = std::min(engine::Utf8Length(static_cast<unsigned char>(run.text[i])), run.text.size() - i);
            char32_t c = engine::DecodeUtf8(run.text, i, length);
            if (!engine::Fonts::Covers(c, bold) && reported.insert(c).second)
                faults.push_back("character " + CodePoint(c) + " \"" + run.text.substr(i, length) +
                                 "\" is in none of the bundled fonts");
            i += length;
        }
    return faults;
}

std::vector<std::string> SentenceCheck::Line(const std::string& sentence, const std::string& command) {
    if (!command.empty()) {
        ScriptCommand c = ParseScriptCommand(command);
        const std::string a0 = c.args.empty() ? "" : c.args[0];
        // Other arguments leave the mode, and the text shown so far, as they were.
        if (c.id == CommandKeyword::CinematicMode && (a0 == "0" || a0 == "1")) {
            cinematic_mode_ = a0 == "1";
            shown_.clear();  // switching empties the label it leaves
        }
        if (c.id == CommandKeyword::ConnectMode && (a0 == "0" || a0 == "1")) connect_ = a0 == "1";
    }
    std::vector<std::string> faults;
    if (!fonts_ || sentence.empty()) return faults;
    Label& label = cinematic_mode_ ? cinematic_ : dialogue_;
    std::string text = (connect_ ? shown_ : std::string()) + TypedText(TypingSteps(sentence));
    // Kept even with connect mode off, since a later line may turn it on: "Hi." followed by a
    // connecting "Yes." is measured as "Hi.Yes.", and a third connecting sentence is added to
    // both.
    shown_ = text;

    faults = Uncovered(text, label.text.bold);

    if (label.found && label.height > 0) {
        label.text.SetText(text);
        engine::TextBlock block = engine::LayOutLabel(label.text, label.width, label.height);
        if (block.cut)
            faults.push_back("the sentence does not fit " + label.name + " even at " + std::to_string(block.fontSize) +
                             " px (" + std::to_string(block.lines.size()) + " lines shown)");
    }
    return faults;
}

}  // namespace game
