// An in-memory file that fails the running test when a read reaches outside
// its region, and the pictures made with the libraries' own encoders: the
// fixtures of the picture and pack tests.
#pragma once

#include <utility>

#include "tests/memory_file.h"
#include "tests/ui/picture_encoders.h"

namespace vane::fixtures {

class MemoryFile final : public testing::MemoryFile {
public:
    explicit MemoryFile(Bytes bytes);
};

}  // namespace vane::fixtures
