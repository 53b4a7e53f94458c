#pragma once
// Libraries that open devices (ALSA, the Wayland and X probes) write their own chatter
// straight to standard error. While a QuietStderr lives, that chatter goes nowhere,
// unless it was asked for (`bomnal play --verbose`). Our own log lines are written
// after the scope ends, so none of them is lost.
namespace engine {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    // Shows the libraries' own messages from now on (off by default).
    static void ShowLibraryMessages(bool show);

private:
    int saved_ = -1;
};

}  // namespace engine
