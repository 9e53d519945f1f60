/*
 * Runs a shell command through popen and gathers its standard output and exit status.
 */
#include "tests/apps/run_qelinspect.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace vane::testing {

CommandRun RunCommandLine(const std::string& commandLine) {
    CommandRun run;
    FILE* pipe = ::popen(commandLine.c_str(), "r");
    // If popen fails, the run keeps status -1 and empty output.
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.out += buffer.data();
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

CommandRun Inspect(const std::string& arguments) {
    // Standard error goes to /dev/null, so out holds standard output only.
    return RunCommandLine(std::string(QELINSPECT_PATH) + " " + arguments + " 2>/dev/null");
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace vane::testing
