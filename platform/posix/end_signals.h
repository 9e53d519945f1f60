// The signals that ask a program to end (SIGTERM from a logout, a shutdown or
// kill, SIGHUP when its terminal goes, SIGINT from Ctrl-C) end it in order
// rather than at once: while an EndSignals lives, each of them only makes
// its pipe readable, and the event loop runs the shutdown from there. Once
// one came, later ones change nothing until the process has exited.
#pragma once

#include <memory>
#include <string>

namespace vane::posix {

class EndSignals {
public:
    // Takes over the three signals; null, with error set, when the pipe or
    // a handler cannot be made (the signals then keep their actions). One
    // EndSignals may live at a time.
    static std::unique_ptr<EndSignals> Install(std::string* error);
    // Gives the signals back the actions they had; after a signal came,
    // keeps the handlers, now without effect, as the process is ending on it.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Readable once one of the signals has come.
    int ReadFd() const;
    // Empties the pipe; true when a signal came since the last call.
    bool Take();

private:
    EndSignals() = default;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vane::posix
