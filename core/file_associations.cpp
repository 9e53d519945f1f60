/*
 * Hands the host the product title and a two-entry table of extension, description and MIME-style
 * type for courseware and packages.
 */
#include "core/file_associations.h"

#include <array>

#include "core/app_context.h"
#include "core/message_table.h"

namespace vane {
namespace {

constexpr std::array<FileType, 2> kFileTypes = {{
    {u".qel", u"Qel Courseware File", u"application/qel"},
    {u".qep", u"Qel Package File", u"application/qep"},
}};

}  // namespace

void RegisterFileAssociations(AppContext& ctx) {
    ctx.host->RegisterFileTypes(kProductTitle, kFileTypes);
}

}  // namespace vane
