// Replays saved inputs through a fuzz target without the fuzzing engine:
// every file named, and every file inside every folder named (in name
// order), goes once through LLVMFuzzerTestOneInput. A folder that does not
// exist is skipped, so a target without kept reproducers needs none; a run
// that finds no input at all fails.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& arg) {
    std::error_code ec;
    if (fs::is_regular_file(arg, ec)) return {arg};
    std::vector<fs::path> files;
    if (!fs::is_directory(arg, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(arg, ec)) {
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool Replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A copy of exactly the input's size, so that reading one byte past it
    // is caught as it is under the fuzzer.
    std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t replayed = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        for (const auto& file : InputsOf(argv[i])) {
            ok = Replay(file) && ok;
            ++replayed;
        }
    }
    if (replayed == 0) {
        // Every target has seeds: none found means its seeder wrote nothing
        // or the folders named are wrong.
        std::fprintf(stderr, "no inputs found in");
        for (int i = 1; i < argc; ++i) std::fprintf(stderr, " %s", argv[i]);
        std::fprintf(stderr, ": every target needs seeds to replay\n");
        return 1;
    }
    std::printf("replayed %zu inputs\n", replayed);
    return ok ? 0 : 1;
}
