/*
 * Points file descriptor 2 at /dev/null for the object's lifetime, which also silences code that
 * bypasses stdio, then restores it from a saved duplicate.
 */
#include "engine/base/QuietStderr.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define BOMNAL_HAS_DUP 1
#endif

namespace engine {
namespace {
bool g_show = false;
}

void QuietStderr::ShowLibraryMessages(bool show) { g_show = show; }

QuietStderr::QuietStderr() {
#ifdef BOMNAL_HAS_DUP
    if (g_show) return;
    // Text buffered so far still belongs on the real stream.
    std::fflush(stderr);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = dup(2);
    if (saved_ >= 0) dup2(null, 2);
    close(null);
#endif
}

QuietStderr::~QuietStderr() {
#ifdef BOMNAL_HAS_DUP
    // Still -1 when nothing was redirected.
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
#endif
}

}  // namespace engine
