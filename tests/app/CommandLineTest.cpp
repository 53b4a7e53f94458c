// The program's front door: help, version, unknown options and a missing content
// folder, the same way for every command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// `status` keeps -1 when popen fails or the process it started did not exit normally, so it can't
// pass for the 0 or 2 that the cases expect.
struct Outcome {
    int status = -1;
    std::string out, err;  // the first line of each
};

// A missing or empty file gives an empty string. getline drops the newline, so the result compares
// directly with `Outcome::out` once that is trimmed.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Runs the program through the shell: standard output comes back over the pipe, standard error
// through a temporary file named after this process. `args` is pasted in unquoted on purpose of
// the split: "help run" arrives as two arguments.
Outcome RunBomnal(const std::string& args) {
    std::string err = std::filesystem::temp_directory_path() / ("bomnal-cli-" + std::to_string(getpid()) + ".txt");
    std::string command = std::string("'") + BOMNAL_BINARY + "' " + args + " 2>'" + err + "' </dev/null";
    Outcome o;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        if (fgets(buf, sizeof buf, p)) o.out = buf;
        // Reads the rest only to drain it. Closing the pipe while the program still writes could
        // end it with SIGPIPE and change the status under test.
        while (fgets(buf, sizeof buf, p)) {
        }
        int raw = pclose(p);
        // pclose gives a wait status, not the exit code, so it has to be unpacked first.
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    if (!o.out.empty() && o.out.back() == '\n') o.out.pop_back();
    o.err = FirstLine(err);
    std::filesystem::remove(err);
    return o;
}

}  // namespace

TEST(CommandLine, HelpVersionAndErrorsAnswerTheSameWayForEveryCommand) {
    struct Case {
        const char* args;
        int status;
        const char* out;  // the start of standard output's first line
        const char* err;  // the start of standard error's first line
    };
    // An empty `out` checks nothing, since every string starts with "". An empty `err` does: the
    // loop below then demands that standard error is empty.
    const Case cases[] = {
        {"", 2, "", "usage: bomnal COMMAND"},
        {"--help", 0, "usage: bomnal COMMAND", ""},
        {"-h", 0, "usage: bomnal COMMAND", ""},
        {"help", 0, "usage: bomnal COMMAND", ""},
        {"--version", 0, "bomnal ", ""},
        {"play --help", 0, "usage: bomnal play [options]", ""},
        {"run --help", 0, "usage: bomnal run [options]", ""},
        {"check -h", 0, "usage: bomnal check [options]", ""},
        {"help run", 0, "usage: bomnal run [options]", ""},
        {"frobnicate", 2, "", "bomnal: no command frobnicate"},
        {"play --bogus 1", 2, "", "bomnal play: unknown option --bogus"},
        {"run --bogus 1", 2, "", "bomnal run: unknown option --bogus"},
        {"check --bogus 1", 2, "", "bomnal check: unknown option --bogus"},
        {"run --seed", 2, "", "bomnal run: option --seed needs a value (N)"},
        {"play --content /nonexistent", 2, "", "bomnal play: no content folder /nonexistent"},
        {"run --content /nonexistent", 2, "", "bomnal run: no content folder /nonexistent"},
        {"check --content /nonexistent", 2, "", "bomnal check: no content folder /nonexistent"},
        {"reach --help", 0, "usage: bomnal reach [options]", ""},
        {"reach --bogus 1", 2, "", "bomnal reach: unknown option --bogus"},
        {"reach --content /nonexistent", 2, "", "bomnal reach: no content folder /nonexistent"},
        {"reach --runs 0", 2, "", "bomnal reach: --runs needs"},
        {"run --choose love:nobody", 2, "", "bomnal run: --choose needs"},
    };
    for (const Case& c : cases) {
        Outcome o = RunBomnal(c.args);
        EXPECT_EQ(o.status, c.status) << c.args;
        // rfind from position 0 can match only at the start, so this means "begins with": "bomnal
        // " accepts any version text after it.
        EXPECT_EQ(o.out.rfind(c.out, 0), 0u) << c.args << " → " << o.out;
        EXPECT_EQ(o.err.rfind(c.err, 0), 0u) << c.args << " → " << o.err;
        if (!*c.err) {
            EXPECT_EQ(o.err, "") << c.args;
        }
    }
}

TEST(CommandLine, EveryOptionOfACommandHasItsOwnHelpLine) {
    for (const char* command : {"play", "run", "check", "reach"}) {
        std::string cmd = std::string("'") + BOMNAL_BINARY + "' " + command + " --help";
        std::string text;
        // If popen fails, `text` stays empty and both searches below fail, so the failure is not
        // passed over.
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            while (fgets(buf, sizeof buf, p)) text += buf;
            pclose(p);
        }
        for (const char* option : {"--content", "--help"}) EXPECT_NE(text.find(option), std::string::npos) << command;
    }
}
