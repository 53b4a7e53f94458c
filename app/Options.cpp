#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace app {

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

std::optional<long long> CommandLine::GetInt(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    long long v = 0;
    const std::string& s = it->second;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> CommandLine::GetNumber(const std::string& name) const {
    auto it = options.find(name);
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

CommandLine ParseCommandLine(int argc, char** argv, const std::vector<std::string>& flags) {
    CommandLine cl;
    int i = 1;
    if (i < argc && argv[i][0] != '-') cl.command = argv[i++];
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            cl.errors.push_back("unexpected argument " + arg);
            continue;
        }
        std::string name = arg.substr(2);
        if (auto eq = name.find('='); eq != std::string::npos) {
            cl.options[name.substr(0, eq)] = name.substr(eq + 1);
            cl.ordered.emplace_back(name.substr(0, eq), name.substr(eq + 1));
            continue;
        }
        if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
            cl.options[name] = "";
            cl.ordered.emplace_back(name, "");
        } else if (i + 1 < argc) {
            cl.options[name] = argv[++i];
            cl.ordered.emplace_back(name, cl.options[name]);
        } else {
            cl.errors.push_back("option --" + name + " needs a value");
        }
    }
    return cl;
}

}  // namespace app
