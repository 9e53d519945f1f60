// Runs a command, such as the built qelinspect, through the shell and
// collects what it prints on standard output and its exit status.
#pragma once

#include <filesystem>
#include <string>

namespace vane::testing {

struct CommandRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
};

// Runs a command line through the shell: quote paths, add redirections.
CommandRun RunCommandLine(const std::string& commandLine);

// arguments are put after the command as they are: quote paths.
CommandRun Inspect(const std::string& arguments);
// A path quoted for the shell (paths of the tests hold no quote).
std::string Quoted(const std::filesystem::path& path);

}  // namespace vane::testing
