/*
 * Parses a command's arguments against its option table, reads the values back as text or numbers,
 * and prints the table as help. ParseCommandLine does not stop at a bad argument: it collects
 * messages in errors and carries on, so the caller has to look at errors and help before acting on
 * the options.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace app {

// The pointer points into this spec's own options, so it lasts as long as that vector is
// unchanged.
const OptionSpec* CommandSpec::Find(const std::string& option) const {
    for (auto& o : options)
        if (o.name == option) return &o;
    return nullptr;
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

std::optional<long long> CommandLine::GetInt(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    long long v = 0;
    const std::string& s = it->second;
    // The whole text must be a number: "12x" stops early, while an empty or overflowing value sets
    // ec. All of these give none, just as an absent option does, so callers that care ask Has
    // first.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> CommandLine::GetNumber(const std::string& name) const {
    auto it = options.find(name);
    // The empty check is needed because strtod on "" stops at the terminator and would pass as 0.
    if (it == options.end() || it->second.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    if (!end || *end) return std::nullopt;
    return v;
}

std::vector<std::string> CommandLine::GetAll(const std::string& name) const {
    std::vector<std::string> values;
    for (auto& [key, value] : ordered)
        if (key == name) values.push_back(value);
    return values;
}

CommandLine ParseCommandLine(int argc, char** argv, const CommandSpec& spec) {
    CommandLine cl;
    cl.command = spec.name;
    // Starts at 2, past the program name and the command.
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            cl.errors.push_back("unexpected argument " + arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // Splits at the first '=', so "--out=a=b" gives the name "out" and the value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionSpec* option = spec.Find(name);
        if (!option) {
            cl.errors.push_back("unknown option --" + name);
            continue;
        }
        if (option->value.empty()) {
            if (value) cl.errors.push_back("option --" + name + " takes no value");
            value = "";
        } else if (!value) {
            // Takes the next argument whatever it looks like, so "--out --days" makes "--days" the
            // value of out.
            if (i + 1 < argc) value = argv[++i];
            else {
                cl.errors.push_back("option --" + name + " needs a value (" + option->value + ")");
                continue;
            }
        }
        // A repeated option keeps its last value here, while ordered keeps them all for GetAll.
        cl.options[name] = *value;
        cl.ordered.emplace_back(name, *value);
    }
    return cl;
}

std::string Usage(const CommandSpec& spec) {
    std::string text = "usage: bomnal " + spec.name + (spec.options.empty() ? "" : " [options]") + "\n" +
                       spec.summary + "\n";
    size_t width = 6;  // "--help"
    // The widest left column counts "--", the name, and a space plus the value name: "--content
    // DIR" is 7 + 2 + 4 = 13. As the maximum over all lines, it keeps the padding in line() from
    // going below two spaces.
    for (auto& o : spec.options) width = std::max(width, o.name.size() + 2 + (o.value.empty() ? 0 : o.value.size() + 1));
    auto line = [&](const std::string& left, const std::string& help) {
        text += "  " + left + std::string(width + 2 - left.size(), ' ') + help + "\n";
    };
    for (auto& o : spec.options) line("--" + o.name + (o.value.empty() ? "" : " " + o.value), o.help);
    line("--help", "show this help and exit");
    return text;
}

}  // namespace app
