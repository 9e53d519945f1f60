// Writes compiled pages as the courseware server sends them: the "QeL"
// string table and the '$' lines. Written from the page format alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

class PageBuilder {
public:
    // Adds a string to the table and gives its index.
    unsigned String(std::u16string_view text);

    void Title(std::u16string_view text);
    void DownloadStatusBar();
    void StatusText(Rgb colour, std::u16string_view text);
    void StatusText(Rgb colour, std::u16string_view text, Rgb background);
    void UserId(std::string_view id);
    void Background(Rgb colour);
    void FontStyle(unsigned style);
    void EmptyLine();
    void Picture(unsigned alignment, unsigned width, unsigned height, std::string_view url);
    void CentredText(Rgb colour, std::u16string_view text);
    void CentredText(Rgb colour, std::u16string_view text, Rgb background);
    void Link(Rgb colour, unsigned icon, unsigned linkType, std::u16string_view text, std::string_view url);
    void Link(Rgb colour, unsigned icon, unsigned linkType, std::u16string_view text, std::string_view url,
              Rgb background);
    // A line of any fields, as written ("$" before each and after the last).
    void Line(const std::vector<std::string>& fields);
    // Ends lines with CR LF (the default) or CR alone.
    void UseBareCarriageReturns(bool bare) { bareCr_ = bare; }

    // The page: the table padded with empty strings to an even, non-zero count.
    Bytes Finish() const;

private:
    std::vector<std::u16string> strings_;
    std::string lines_;
    bool bareCr_ = false;
};

}  // namespace vane::qelgen
