// The content of a dictionary or voice library: the index block, then every
// word in the order of its number with its entry or its pronunciation range.
#pragma once

#include "apps/qelinspect/inspect.h"

namespace vane {

void InspectDictionary(File& file, Inspection& inspection);

}  // namespace vane
