#include "core/file_associations.h"

namespace vane {

// Registering the file types with the desktop comes with the file-association
// work; nothing is written yet.
void RegisterFileAssociations(AppContext&) {}

}  // namespace vane
