#include "ui/search_list.h"

namespace vane {

// The search arrives with the text screen's lists; until then a confirmed
// search prompt finds nothing to search.
void RunSearch(AppContext&, std::u16string_view) {}

}  // namespace vane
