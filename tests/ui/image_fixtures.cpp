/*
 * Builds the fixture memory file, whose reads outside its region add a non-fatal test failure
 * naming position, count and region.
 */
#include "tests/ui/image_fixtures.h"

#include <gtest/gtest.h>

namespace vane::fixtures {

MemoryFile::MemoryFile(Bytes bytes)
    : testing::MemoryFile(std::move(bytes), [this](std::uint64_t position, std::size_t count) {
          ADD_FAILURE() << "read of " << count << " bytes at " << position << " outside ["
                        << readBegin << ", " << readEnd << ")";
      }) {}

}  // namespace vane::fixtures
