// A read-only File over the fuzzer's input, for readers that take a File.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/files.h"

namespace vane::fuzz {

class ByteFile final : public File {
public:
    explicit ByteFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Reads from the current position. At or past the end it returns 0, including after a seek
    // beyond the data.
    std::size_t Read(void* buffer, std::size_t count) override {
        if (position_ >= bytes_.size()) return 0;
        const std::size_t n = std::min<std::uint64_t>(count, bytes_.size() - position_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), n,
                    static_cast<std::uint8_t*>(buffer));
        position_ += n;
        return n;
    }
    // Writes are refused and report 0 bytes.
    std::size_t Write(const void*, std::size_t) override { return 0; }
    // Any offset is accepted, even one past the end. Reads from there return 0.
    bool Seek(std::uint64_t offset) override {
        position_ = offset;
        return true;
    }
    std::optional<std::uint64_t> Size() override { return bytes_.size(); }
    bool Sync() override { return true; }

private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

}  // namespace vane::fuzz
