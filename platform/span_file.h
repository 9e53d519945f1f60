// A read-only File over bytes the caller keeps alive: lets the readers of
// outside input run over a buffer (fuzzing, benchmarks) as over a real file.
#pragma once

#include <cstdint>
#include <span>

#include "platform/files.h"

namespace vane {

class SpanFile final : public File {
public:
    explicit SpanFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void*, std::size_t) override { return 0; }
    bool Seek(std::uint64_t offset) override;
    std::optional<std::uint64_t> Size() override { return bytes_.size(); }
    bool Sync() override { return true; }

private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

}  // namespace vane
