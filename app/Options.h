#pragma once
// The command line: `bomnal <command> [--option value | --flag]...`, read against the
// command's own table of options, which is also what its --help prints.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct OptionSpec {
    std::string name;   // without the leading "--"
    std::string value;  // what the value is ("DIR", "N"); empty for a flag
    std::string help;   // one line
};

struct CommandSpec {
    std::string name;  // "play", "run", "check"
    std::string summary;
    std::vector<OptionSpec> options;
    const OptionSpec* Find(const std::string& option) const;
};

struct CommandLine {
    std::string command;
    std::map<std::string, std::string> options;  // "--x v" → options["x"] = "v"; flags map to ""
    std::vector<std::string> errors;
    // Every option in command-line order, repeats included.
    std::vector<std::pair<std::string, std::string>> ordered;
    bool help = false;  // --help or -h was given

    bool Has(const std::string& name) const { return options.count(name) > 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    std::optional<long long> GetInt(const std::string& name) const;
    std::optional<double> GetNumber(const std::string& name) const;
    // All values of a repeatable option, in order.
    std::vector<std::string> GetAll(const std::string& name) const;
};

// argv[1] is the command; options outside the command's table are errors.
CommandLine ParseCommandLine(int argc, char** argv, const CommandSpec& spec);
// "usage: bomnal NAME [options]", the summary, and one line per option.
std::string Usage(const CommandSpec& spec);

}  // namespace app
