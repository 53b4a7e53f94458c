#pragma once
// The command line: `bomnal <command> [--option value | --flag]...`.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    std::string command;
    std::map<std::string, std::string> options;  // "--x v" → options["x"] = "v"; flags map to ""
    std::vector<std::string> errors;
    // Every option in command-line order, repeats included.
    std::vector<std::pair<std::string, std::string>> ordered;

    bool Has(const std::string& name) const { return options.count(name) > 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    std::optional<long long> GetInt(const std::string& name) const;
    std::optional<double> GetNumber(const std::string& name) const;
    // All values of a repeatable option, in order.
    std::vector<std::string> GetAll(const std::string& name) const;
};

// `flags` are the options that take no value.
CommandLine ParseCommandLine(int argc, char** argv, const std::vector<std::string>& flags);

}  // namespace app
