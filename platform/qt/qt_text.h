// The program's UTF-16 text as the toolkit's strings.
#pragma once

#include <string_view>

#include <QString>

namespace vane::qt {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vane::qt
