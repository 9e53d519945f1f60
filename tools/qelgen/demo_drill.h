// The demo library's word drill: eighty everyday words with transcriptions,
// explanations and examples, some with notes, one with a picture.
#pragma once

#include "tools/qelgen/drill_builder.h"

namespace vane::qelgen {

DrillPlan DemoDrill();

}  // namespace vane::qelgen
