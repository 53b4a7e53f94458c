/*
 * Checks a content folder without playing it and collects what it finds wrong as ContentFaults
 * with file and line. CheckContent registers the behaviours, then a Checker runs once: scene
 * layouts, calendar and event tables, scenarios with the choice files they name, jump cycles and
 * the album. Earlier steps feed later ones: the layouts are handed to the sentence check, the
 * stage's face lists bound the expressions in scenarios, and the silent jumps gathered from
 * scenarios are searched for cycles. Faults are added as they turn up and sorted before they are
 * returned.
 */
#include "game/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/layout/Layout.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/JsonRecord.h"
#include "game/common/Heroines.h"
#include "game/common/StatUnits.h"
#include "game/common/TextTable.h"
#include "game/GameRegistry.h"
#include "game/content/KeyScan.h"
#include "game/content/SentenceCheck.h"
#include "game/scenario/ScriptCommand.h"
#include "game/stage/EmoticonController.h"
#include "game/stage/SpriteManager.h"

namespace game {

std::string ContentFault::Text() const {
    std::string text = file;
    if (line > 0) {
        text += ':';
        text += std::to_string(line);
    }
    text += ": ";
    text += message;
    return text;
}

namespace {

namespace fs = std::filesystem;

// The arrays of a choice file run in parallel, one entry per choice. CheckChoice reads just the
// keys listed here, so a key dropped from this list would look empty to its later checks.
const char* kChoiceKeys[] = {"choice", "stat_needed", "ability_needed", "ability_debuff", "possibility",
                             "stat_discriminator", "ability_discriminator", "stat_changed", "ability_gained",
                             "nextScenario"};

// Good for one run: faults_, silentJumps_ and checkedChoices_ only grow, so a second Run on the
// same object would report the earlier faults again and skip choice files already seen.
class Checker {
public:
    Checker(std::string root, const SceneList& scenes) : root_(std::move(root)), scenes_(scenes) {}

    std::vector<ContentFault> Run() {
        for (auto& scene : scenes_.all)
            CheckLayout(scene, std::find(scenes_.required.begin(), scenes_.required.end(), scene) != scenes_.required.end());
        CheckTables();
        for (const char* fixed : {"StartScene", "Hpzero", "Mpzero", "weekend_event_start"}) NeedScenario(fixed, "", 0);
        for (const AbilityScenario& result : kAbilityScenarios) NeedScenario(std::string(result.scenario), "", 0);
        std::vector<std::string> scenarios;
        // The non-throwing queries: a name the file system refuses (too long, say) is a
        // missing file, not the end of the check.
        std::error_code ec;
        for (fs::directory_iterator it(root_ + "/4_Scenario", ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".txt") scenarios.push_back(it->path().stem().string());
        std::sort(scenarios.begin(), scenarios.end());
        // The order matters: face counts must be in before the first 캐릭터출력 is checked, Finish
        // comes after the last sentence, and the cycle search needs the silent jumps of all
        // scenarios.
        ReadFaceCounts();
        // Fonts are part of the content; a folder without them gets no text checks.
        bool fonts = sentences_.UseFonts(root_);
        for (auto& s : scenarios) CheckScenario(s, fonts);
        sentences_.Finish();
        CheckJumpCycles();
        CheckAlbum();
        std::sort(faults_.begin(), faults_.end(), [](auto& a, auto& b) {
            return std::tie(a.file, a.line, a.message) < std::tie(b.file, b.line, b.message);
        });
        return faults_;
    }

private:
    void Fault(const std::string& file, int line, std::string message) {
        faults_.push_back({file, line, std::move(message)});
    }

    // Each extension is tried on the path, and an empty one tests the name as written, so {".txt",
    // ""} accepts both "intro" and "intro.txt" for the file intro.txt. A folder of that name does
    // not count, and a file-system error counts as not there.
    bool Exists(const std::string& path, std::initializer_list<const char*> extensions) const {
        std::error_code ec;
        for (const char* ext : extensions)
            if (fs::is_regular_file(root_ + "/" + path + ext, ec)) return true;
        return false;
    }

    std::optional<std::string> Read(const std::string& path) const { return engine::ReadWholeFile(root_ + "/" + path); }

    void NeedScenario(const std::string& name, const std::string& file, int line) {
        if (name.empty() || !Exists("4_Scenario/" + name, {".txt", ""}))
            Fault(file.empty() ? "4_Scenario/" + name + ".txt" : file, line, "scenario \"" + name + "\" does not exist");
    }

    void NeedAsset(const std::string& folder, const std::string& name, std::initializer_list<const char*> ext,
                   const std::string& what, const std::string& file, int line) {
        if (name.empty() || !Exists(folder + name, ext)) Fault(file, line, what + " \"" + name + "\" does not exist");
    }

    // ------------------------------------------------------------ scene layouts

    // Without its layout a scene cannot be entered, and the game stops there.
    // An album picture is unlocked in play only by the SD image or the scenario it is
    // named after (game/screens/AlbumUnlock.h); one named after nothing stays locked.
    void CheckAlbum() {
        constexpr std::string_view kThumb = "_thumb";
        std::error_code ec;
        for (fs::directory_iterator it(root_ + "/Sprites/Album", ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".png") continue;
            std::string name = it->path().stem().string();
            // Thumbnails are not pictures of their own. For "beach_thumb" the comparison starts at
            // 11 - 6 = 5 and matches; the size test in front keeps that subtraction from wrapping
            // below zero on short names.
            if (name.size() > kThumb.size() && name.compare(name.size() - kThumb.size(), kThumb.size(), kThumb) == 0)
                continue;
            std::string file = "Sprites/Album/" + name + ".png";
            if (!Exists("Sprites/Album/" + name + "_thumb", {".png"}))
                Fault(file, 0, "the album picture has no thumbnail \"" + name + "_thumb\"");
            if (!Exists("5_SDScene/" + name, {".png"}) && !Exists("4_Scenario/" + name, {".txt"}))
                Fault(file, 0, "nothing unlocks the album picture: name it after an SD image or a scenario");
        }
    }

    // Tries the name with .json, then bare, though faults name the .json path either way. An
    // optional scene without a layout passes silently. The first structural fault ends the check,
    // because each test relies on the one before.
    void CheckLayout(const std::string& scene, bool required) {
        std::string file = "Scenes/" + scene + ".json";
        auto text = Read(file);
        if (!text) text = Read("Scenes/" + scene);
        if (!text) {
            if (required) Fault(file, 0, "the layout of scene \"" + scene + "\" is missing");
            return;
        }
        auto json = engine::ParseJson(*text);
        if (!json || !json->is_object()) return Fault(file, 0, "the layout is not a JSON object (cut short?)");
        sentences_.ReadLayout(*json);
        auto objects = json->find("objects");
        if (objects == json->end() || !objects->is_array() || objects->empty())
            return Fault(file, 0, "the layout has no \"objects\"");
        if (auto fault = engine::CheckLayout(*json)) Fault(file, 0, *fault);
    }

    // ------------------------------------------------------------ scenarios

    void CheckScenario(const std::string& name, bool measure) {
        std::string file = "4_Scenario/" + name + ".txt";
        auto text = Read(file);
        if (!text) return;
        auto lines = SplitLines(*text);
        // A file of "a" and a line break splits into "a" and an empty second line, hence the size
        // test: one empty line alone is just an empty file and brings no fault.
        if (lines.size() > 1 && lines.back().empty())
            Fault(file, static_cast<int>(lines.size()), "the file ends with a line break, which plays as an empty line");
        bool shown = false;  // the player has seen something of this scenario
        sentences_.StartFile();
        for (size_t i = 0; i < lines.size(); ++i) {
            int n = static_cast<int>(i) + 1;
            // The empty last line was dealt with above; going on would report it a second time as
            // a line with too few fields. An empty line further up does get that fault.
            if (lines[i].empty() && i + 1 == lines.size()) continue;
            auto fields = SplitFields(lines[i]);
            if (fields.size() < 2) {
                Fault(file, n, "a line needs at least a name and a sentence field");
                continue;
            }
            // Trimmed because a carriage return at the line's end would stay in the last field.
            // There is no quoting, so a comma inside a sentence moves its rest here: "name,hi,
            // there" leaves "there" to be checked as a command.
            std::string command = fields.size() > 2 ? Trim(fields[2]) : "";
            const bool commandOnly = fields[0].empty() && fields[1].empty();
            if (commandOnly && command.empty()) Fault(file, n, "a command-only line without a command");
            if (!command.empty()) CheckCommand(command, file, n);
            const ScriptCommand parsed = ParseScriptCommand(command);
            const CommandKeyword id = parsed.id;
            // Once true, shown stays true for the rest of the scenario, so jumps after the first
            // visible line are not recorded. A phone message, a choice or a Gatcha counts as
            // visible even on a line with no name or sentence.
            if (!commandOnly || id == CommandKeyword::PhoneMessage || id == CommandKeyword::Choice ||
                id == CommandKeyword::Gatcha)
                shown = true;
            else if (!shown && id == CommandKeyword::Scenario && !parsed.args.empty())  // no parentheses: no target
                silentJumps_[name].push_back({parsed.args[0], n});
            if (measure) {
                for (auto& fault : sentences_.Uncovered(fields[0], true)) Fault(file, n, "name: " + fault);
                for (auto& fault : sentences_.Line(fields[1], command)) Fault(file, n, fault);
            }
        }
    }

    // Jumps taken before the player has seen a line of the scenario that makes them; a
    // cycle of them would go round for ever, so the game cuts it.
    struct Jump {
        std::string target;
        int line = 0;
    };

    // One cycle per tangle of scenarios that reach each other silently, from its first name.
    void CheckJumpCycles() {
        // A scenario named in a reported cycle is not used as a start again, so the cycle A, B, A
        // is reported from A and not once more from B.
        std::set<std::string> reported;
        for (auto& [start, jumps] : silentJumps_) {
            if (reported.count(start)) continue;
            // Breadth first from start: the shortest way back to it, if there is one.
            std::map<std::string, std::pair<std::string, int>> cameFrom;  // scenario -> (from, line)
            std::vector<std::string> queue = {start};
            std::pair<std::string, int> back;
            bool closed = false;
            for (size_t q = 0; q < queue.size() && !closed; ++q) {
                auto it = silentJumps_.find(queue[q]);
                if (it == silentJumps_.end()) continue;
                for (const Jump& j : it->second) {
                    if (j.target == start) {
                        back = {queue[q], j.line};
                        closed = true;
                        break;
                    }
                    // emplace succeeds only for the first way to a target, so each scenario is
                    // queued once and the search ends even when it meets a cycle that does not
                    // include start. start itself never gets in, being caught above, which lets
                    // the walk back stop there.
                    if (cameFrom.emplace(j.target, std::make_pair(queue[q], j.line)).second) queue.push_back(j.target);
                }
            }
            if (!closed) continue;
            std::vector<std::string> path = {start};
            int firstLine = back.second;
            for (std::string at = back.first; at != start; at = cameFrom[at].first) {
                path.insert(path.begin() + 1, at);
                firstLine = cameFrom[at].second;
            }
            std::string names;
            for (auto& p : path) {
                names += p + " → ";
                reported.insert(p);
            }
            Fault("4_Scenario/" + start + ".txt", firstLine,
                  "jumps go round without showing a line (the game cuts them): " + names + start);
        }
    }

    // The face lists of the game scene's stage, by heroine code and pose; empty when the
    // layout does not say, and then expressions are not checked.
    void ReadFaceCounts() {
        // Face counts come from the lists in the fields of a SpriteManager in this layout: a key
        // such as jy_expression_front with 5 entries stores 5. A layout that is missing or
        // unreadable just ends the method, with no fault from here.
        auto text = Read("Scenes/02_GameScene.json");
        auto json = text ? engine::ParseJson(*text) : std::nullopt;
        if (!json || !json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) return;
        for (auto& object : (*json)["objects"]) {
            if (!object.is_object() || !object.contains("behaviours") || !object["behaviours"].is_array()) continue;
            for (auto& b : object["behaviours"]) {
                if (!b.is_object() || b.value("class", "") != "SpriteManager" || !b.contains("fields")) continue;
                for (const Heroine& h : kHeroines)
                    for (const char* pose : {"front", "side"}) {
                        std::string key = std::string(h.code) + "_expression_" + pose;
                        // A list the layout leaves out gets no entry at all, not a count of 0,
                        // which would put every expression out of range.
                        auto it = b["fields"].find(key);
                        if (it != b["fields"].end() && it->is_array()) faceCounts_[key] = static_cast<int>(it->size());
                    }
            }
        }
    }

    // Needs three arguments in `a`, which the caller has made sure of. Name and pose are tested
    // first because together they form the key into faceCounts_: 한나 with pose 1 looks up
    // hn_expression_side. With 5 faces there, expressions 0 to 4 pass and 5 is a fault.
    void CheckCharacter(const std::vector<std::string>& a, const std::string& file, int line) {
        const Heroine* heroine = HeroineOfStageName(a[0]);
        if (!heroine) return Fault(file, line, "\"" + a[0] + "\" is not a heroine's stage name (지유, 한나, 루리)");
        int pose = CommandInt(a[1]);
        if (pose != 0 && pose != 1) return Fault(file, line, "pose " + a[1] + " must be 0 (front) or 1 (side)");
        auto faces = faceCounts_.find(std::string(heroine->code) + (pose == 0 ? "_expression_front" : "_expression_side"));
        int expression = CommandInt(a[2]);
        if (faces != faceCounts_.end() && (expression < 0 || expression >= faces->second))
            Fault(file, line, "expression " + a[2] + " is outside " + std::string(heroine->stageName) + "'s " +
                                  (pose == 0 ? "front" : "side") + " faces (0 to " + std::to_string(faces->second - 1) + ")");
    }

    // The three tests before the switch each end the check, so a command gets at most one of these
    // faults, and the cases can count on a known keyword with at least ArgumentsRead arguments.
    // Commands without a case have nothing further to check.
    void CheckCommand(const std::string& text, const std::string& file, int line) {
        ScriptCommand c = ParseScriptCommand(text);
        if (!c.hasParenthesis) return Fault(file, line, "command \"" + text + "\" has no parentheses");
        if (c.id == CommandKeyword::Unknown) return Fault(file, line, "unknown command \"" + c.keyword + "\"");
        if (static_cast<int>(c.args.size()) < ArgumentsRead(c.id))
            return Fault(file, line, "command \"" + text + "\" has too few arguments");
        const std::string& a0 = c.args[0];
        switch (c.id) {
            case CommandKeyword::Scenario: NeedScenario(a0, file, line); break;
            case CommandKeyword::DrawBackground:
                if (c.args.size() > 2) Fault(file, line, "배경출력 takes a file, or file / time");
                NeedAsset("1_Background/", a0, {".png"}, "background", file, line);
                break;
            case CommandKeyword::RemoveBackground:
                if (c.args.size() > 2) Fault(file, line, "배경제거 takes nothing, a time, or time / delay");
                break;
            case CommandKeyword::DeleteCharacter:
                if (c.args.size() > 2) Fault(file, line, "캐릭터제거 takes a name, or name / time");
                break;
            case CommandKeyword::MoveCharacter:
                if (c.args.size() > 3) Fault(file, line, "캐릭터이동 takes name / x, or name / x / speed");
                break;
            case CommandKeyword::ConnectMode:
            case CommandKeyword::CinematicMode:
                if (a0 != "0" && a0 != "1") Fault(file, line, c.keyword + " takes \"0\" or \"1\"");
                break;
            case CommandKeyword::Transition: {
                NeedAsset("1_Background/", a0, {".png"}, "background", file, line);
                // A missing direction becomes 0, which lies outside 1 to 4, so it is reported by
                // the same test as a wrong one.
                int direction = c.args.size() > 2 ? CommandInt(c.args[2]) : 0;
                if (direction < 1 || direction > 4) Fault(file, line, "transition direction must be 1 to 4");
                break;
            }
            case CommandKeyword::DrawSD: NeedAsset("5_SDScene/", a0, {".png"}, "SD image", file, line); break;
            case CommandKeyword::DrawExtra:
                if (SpriteManager::ExtraOf(a0) < 0) Fault(file, line, "\"" + a0 + "\" is not one of the twelve extras");
                break;
            case CommandKeyword::Emoticon:
                if (!HeroineOfStageName(a0) && SpriteManager::ExtraOf(a0) < 0)
                    Fault(file, line, "\"" + a0 + "\" is neither a heroine's stage name nor an extra");
                if (!*EmoticonController::TriggerOf(c.args[1]))
                    Fault(file, line, "\"" + c.args[1] + "\" is not an emotion (이펙트, 하트, 분노, 할말없음, 느낌표, 물음표, 땀)");
                break;
            case CommandKeyword::DrawCharacter:
                if (c.args.size() != 3) Fault(file, line, "캐릭터출력 takes exactly name / pose / expression");
                else CheckCharacter(c.args, file, line);
                break;
            case CommandKeyword::PlayBgm: NeedAsset("2_Bgm/", a0, {".ogg", ".wav"}, "music", file, line); break;
            case CommandKeyword::PlayEffect:
                NeedAsset("2_EffectSound/", a0, {".ogg", ".wav"}, "effect", file, line);
                break;
            case CommandKeyword::JiyooVoice: NeedAsset("2_Voice/Jiyoo/", a0, {".ogg", ".wav"}, "voice", file, line); break;
            case CommandKeyword::HannahVoice: NeedAsset("2_Voice/Hannah/", a0, {".ogg", ".wav"}, "voice", file, line); break;
            case CommandKeyword::RuliVoice: NeedAsset("2_Voice/Ruli/", a0, {".ogg", ".wav"}, "voice", file, line); break;
            case CommandKeyword::Choice:
                if (!Exists("ChoiceData/" + a0, {".json", ".txt", ""}))
                    Fault(file, line, "choice file \"" + a0 + "\" does not exist");
                else
                    CheckChoice(a0);
                break;
            default: break;
        }
    }

    // ------------------------------------------------------------ choice files

    template <size_t N>
    void CheckStatUnits(const std::string& units, const std::array<std::string_view, N>& vocabulary, const char* what,
                        const std::string& file, const std::string& where) {
        // A unit gets one fault at most: the name is looked at only when the amount could be read.
        // The vocabulary depends on the use, so 지유호감도_5 passes as a change but is a fault as a
        // condition, where the name is 지유애정도.
        for (auto& unit : SplitStatUnits(units)) {
            if (!unit.amount) Fault(file, 0, where + ": \"" + unit.stat + "\" is not stat_amount");
            else if (!IsOneOf(vocabulary, unit.stat))
                Fault(file, 0, where + ": \"" + unit.stat + "\" is not a stat name for " + what);
        }
    }

    void CheckAbilities(const std::string& names, const std::string& file, const std::string& where) {
        for (auto& name : SplitFields(names, '/'))
            if (!name.empty() && !IsOneOf(kAbilities, name)) Fault(file, 0, where + ": unknown ability \"" + name + "\"");
    }

    void CheckChoice(const std::string& name) {
        if (!checkedChoices_.insert(name).second) return;
        std::string file = "ChoiceData/" + name + ".json";
        auto text = Read(file);
        auto json = text ? engine::ParseJson(*text) : std::nullopt;
        if (!json || !json->is_object()) return Fault(file, 0, "not a JSON object");
        std::map<std::string, std::vector<std::string>> keys;
        for (const char* key : kChoiceKeys) {
            auto it = json->find(key);
            if (it == json->end()) {
                Fault(file, 0, std::string("\"") + key + "\" is missing (write [] when no choice uses it)");
                // Creates the empty list, so a missing key goes on as one that no choice uses. A
                // key of the wrong type ends the check instead, since get would throw on entries
                // that are not strings.
                keys[key];
                continue;
            }
            if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_string(); })) {
                Fault(file, 0, std::string("\"") + key + "\" must be an array of strings");
                return;
            }
            keys[key] = it->template get<std::vector<std::string>>();
        }
        size_t count = keys["choice"].size();
        if (count == 0) return Fault(file, 0, "no choices");
        for (auto& [key, list] : keys)
            if (!list.empty() && list.size() != count)
                Fault(file, 0, "\"" + key + "\" has " + std::to_string(list.size()) + " entries for " +
                                   std::to_string(count) + " choices");
        auto entry = [&](const char* key, size_t k) {
            auto& list = keys[key];
            return k < list.size() ? list[k] : std::string();
        };
        for (size_t k = 0; k < count; ++k) {
            std::string where = "choice " + std::to_string(k + 1);
            for (auto& fault : sentences_.Uncovered(entry("choice", k), false)) Fault(file, 0, where + ": " + fault);
            CheckStatUnits(entry("stat_needed", k), kConditionStats, "conditions (…애정도)", file, where);
            CheckAbilities(entry("ability_needed", k), file, where);
            CheckAbilities(entry("ability_debuff", k), file, where);
            // nextScenario sets the number of branches: "A|B" gives 2, and "30|100" as possibility
            // gives 30 to the first and 100 to the second. SplitFields gives one part even for
            // empty text, so branches is at least 1 and branches - 1 below cannot wrap.
            auto next = SplitFields(entry("nextScenario", k), '|');
            size_t branches = next.size();
            std::map<std::string, std::vector<std::string>> parts;
            for (const char* key : {"possibility", "stat_discriminator", "ability_discriminator", "stat_changed",
                                    "ability_gained"}) {
                // An unused key gets no entry in parts, so it is not reported as too short, and
                // part answers with empty text for each of its branches. Parts beyond the last
                // branch are not looked at.
                if (keys[key].empty()) continue;
                parts[key] = SplitFields(entry(key, k), '|');
                if (parts[key].size() < branches)
                    Fault(file, 0, where + ": \"" + key + "\" has fewer branch parts than nextScenario");
            }
            auto part = [&](const char* key, size_t i) {
                auto it = parts.find(key);
                return it != parts.end() && i < it->second.size() ? it->second[i] : std::string();
            };
            for (size_t i = 0; i < branches; ++i) {
                std::string bw = where + " branch " + std::to_string(i + 1);
                CheckStatUnits(part("stat_discriminator", i), kConditionStats, "conditions (…애정도)", file, bw);
                CheckStatUnits(part("stat_changed", i), kChangeStats, "changes (…호감도)", file, bw);
                CheckAbilities(part("ability_discriminator", i), file, bw);
                std::string gained = part("ability_gained", i);
                if (!gained.empty() && !IsOneOf(kAbilities, gained)) Fault(file, 0, bw + ": unknown ability \"" + gained + "\"");
                std::string chance = part("possibility", i);
                if (!chance.empty() && !ParseInt(chance)) Fault(file, 0, bw + ": chance \"" + chance + "\" is not a number");
                if (!Trim(next[i]).empty()) NeedScenario(Trim(next[i]), file, 0);
            }
            std::string chance = part("possibility", branches - 1);
            // The last branch is what remains when the ones before it fail, so it may carry no
            // condition and its chance must be empty or at least 100: "30|100" passes, "30|70" is
            // reported. value_or(0) makes a chance that is no number count as not passing, besides
            // its own fault in the loop.
            bool alwaysPasses = part("stat_discriminator", branches - 1).empty() &&
                                part("ability_discriminator", branches - 1).empty() &&
                                (chance.empty() || ParseInt(chance).value_or(0) >= 100);
            if (!alwaysPasses || Trim(next[branches - 1]).empty())
                Fault(file, 0, where + ": the last branch must always pass and name a next scenario");
        }
    }

    // ------------------------------------------------------------ calendar and event tables

    void CheckTables() {
        const std::string dateFile = "NextDayData/DateData.txt";
        auto dates = Read(dateFile);
        // The calendar comes first because the dates in the event and route tables are checked
        // against it; when it is missing, the method ends and the other tables are not read.
        if (!dates) return Fault(dateFile, 0, "the calendar is missing");
        dateLines_ = SplitLines(*dates);
        dateKeyOf_.assign(dateLines_.size(), -1);
        for (size_t n = 0; n < dateLines_.size(); ++n) {
            int line = static_cast<int>(n) + 1;
            auto f = SplitFields(dateLines_[n]);
            if (f.size() < 4) {
                Fault(dateFile, line, "a date line needs day, key, date and weekday");
                continue;
            }
            if (ParseInt(f[0]) != static_cast<int>(n)) Fault(dateFile, line, "the day number must be the line's position " + std::to_string(n));
            dateKeyOf_[n] = f[1].empty() ? -1 : dateKeys_.Add(f[1]);
            // An empty key occurs everywhere: the first line is where the game finds it.
            if (f[1].empty() && n > 0) Fault(dateFile, line, "date key \"\" also occurs in line 1");
        }
        // The game looks a key up by the first line that contains it; one scan finds that line for every key.
        std::vector<int> firstLine;
        // Runs after the loop that adds the keys, since a key may occur in a line above its own.
        // firstLine is indexed by key id and grows as ids turn up, with -1 for not found yet.
        // Lines go in rising order and a stored line is never overwritten, so the first hit is the
        // lowest.
        for (size_t n = 0; n < dateLines_.size(); ++n)
            dateKeys_.Scan(dateLines_[n], [&](int key) {
                if (key < static_cast<int>(firstLine.size()) && firstLine[static_cast<size_t>(key)] >= 0) return false;
                if (key >= static_cast<int>(firstLine.size())) firstLine.resize(static_cast<size_t>(key) + 1, -1);
                firstLine[static_cast<size_t>(key)] = static_cast<int>(n);
                return true;
            });
        for (size_t n = 0; n < dateLines_.size(); ++n) {
            int key = dateKeyOf_[n];
            if (key < 0) continue;
            int first = key < static_cast<int>(firstLine.size()) ? firstLine[static_cast<size_t>(key)] : -1;
            if (first >= 0 && first < static_cast<int>(n))
                Fault(dateFile, static_cast<int>(n) + 1,
                      "date key \"" + FieldOf(dateLines_[n], 1) + "\" also occurs in line " + std::to_string(first + 1));
        }
        const std::string eventFile = "NextDayData/DayEventData.txt";
        if (auto events = Read(eventFile)) {
            auto lines = SplitLines(*events);
            for (size_t i = 0; i < lines.size(); ++i) {
                std::string name = Trim(lines[i]);
                int line = static_cast<int>(i) + 1;
                if (name.empty()) {
                    Fault(eventFile, line, "an empty line");
                    continue;
                }
                bool dated = false;
                // The single = is an assignment: a hit sets dated, and the negation hands false
                // back to Scan.
                dateKeys_.Scan(name, [&](int) { return !(dated = true); });
                if (!dated) Fault(eventFile, line, "\"" + name + "\" contains no date key of the calendar");
                NeedScenario(name, eventFile, line);
            }
        }
        // Both dates of all three routes are gathered first and checked together after the loop.
        // Each is stored as written, so the fault can quote it, and trimmed in CheckRouteDates;
        // the last date may hold the line's carriage return.
        std::vector<RouteDate> routeDates;
        for (const char* code : {"jy", "hn", "rl"}) {
            std::string file = std::string("NextDayData/") + code + "Data.txt";
            auto text = Read(file);
            if (!text) {
                Fault(file, 0, "the heroine's event list is missing");
                continue;
            }
            auto lines = SplitLines(*text);
            for (size_t i = 0; i < lines.size(); ++i) {
                int line = static_cast<int>(i) + 1;
                auto f = SplitFields(lines[i]);
                if (f.size() < 4) {
                    Fault(file, line, "a route line needs scenario, love, first and last date");
                    continue;
                }
                NeedScenario(Trim(f[0]), file, line);
                for (size_t d : {2u, 3u}) routeDates.push_back({file, line, f[d]});
            }
        }
        CheckRouteDates(routeDates);
        for (const char* list : {"NextDayData/RandomEventData.txt", "NextDayData/RepeatEventData.txt"}) {
            auto text = Read(list);
            if (!text) {
                Fault(list, 0, "the event list is missing");
                continue;
            }
            auto lines = SplitLines(*text);
            for (size_t i = 0; i < lines.size(); ++i) {
                std::string name = Trim(FieldOf(lines[i], 0));
                if (name.empty()) Fault(list, static_cast<int>(i) + 1, "an empty line is an event with no scenario");
                else NeedScenario(name, list, static_cast<int>(i) + 1);
            }
        }
    }

    struct RouteDate {
        std::string file;
        int line;
        std::string date;
    };

    // A route date must occur in some calendar line; all dates are looked for in one scan.
    void CheckRouteDates(const std::vector<RouteDate>& dates) {
        KeyScan scan;
        std::vector<int> ids;
        for (auto& d : dates) ids.push_back(scan.Add(Trim(d.date)));
        std::vector<bool> known(ids.size() + 1, false);
        for (auto& line : dateLines_)
            scan.Scan(line, [&](int id) {
                if (known[static_cast<size_t>(id)]) return false;
                known[static_cast<size_t>(id)] = true;
                return true;
            });
        // The blank test comes first, so known is not read with the id of an empty date. dates and
        // ids share the index i, which leads each fault back to the route line its date came from.
        for (size_t i = 0; i < dates.size(); ++i)
            if (Trim(dates[i].date).empty() || !known[static_cast<size_t>(ids[i])])
                Fault(dates[i].file, dates[i].line, "date \"" + dates[i].date + "\" is not in the calendar");
    }

    std::string root_;
    std::vector<ContentFault> faults_;
    SentenceCheck sentences_;
    const SceneList& scenes_;
    std::vector<std::string> dateLines_;
    KeyScan dateKeys_;
    std::vector<int> dateKeyOf_;  // each calendar line's key id, -1 for none
    std::set<std::string> checkedChoices_;
    std::map<std::string, std::vector<Jump>> silentJumps_;  // by scenario, in line order
    std::map<std::string, int> faceCounts_;                 // "jy_expression_front" -> faces
};

}  // namespace

// The Checker is a temporary that lives until the end of the return statement, within the life of
// the scenes it refers to; the faults leave as a copy.
std::vector<ContentFault> CheckContent(const std::string& contentFolder, const SceneList& scenes) {
    RegisterGameBehaviours();  // the layouts name them; registering again changes nothing
    return Checker(contentFolder, scenes).Run();
}

}  // namespace game
