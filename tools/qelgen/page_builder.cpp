/*
 * Builds one page in two parts that stay apart until Finish: a table of UTF-16 strings that lines
 * refer to by index, and a text of '$'-separated lines whose first field is a numeric line type.
 * Each element method turns its arguments into fields and hands them to Line. A method that
 * carries text calls String first, so its line holds the text's table index rather than the text.
 * Finish works on a copy of the table, so it can be called more than once.
 */
#include "tools/qelgen/page_builder.h"

namespace vane::qelgen {
namespace {

// The line type comes first, then the colour as three decimal numbers; type "5" with Rgb{255,0,0}
// gives "5","255","0","0".
std::vector<std::string> WithColour(std::string type, Rgb c) {
    return {std::move(type), std::to_string(c.r), std::to_string(c.g), std::to_string(c.b)};
}

// The background colour goes after the fields already built, so it always ends the line.
void AppendColour(std::vector<std::string>& fields, Rgb c) {
    fields.push_back(std::to_string(c.r));
    fields.push_back(std::to_string(c.g));
    fields.push_back(std::to_string(c.b));
}

}  // namespace

unsigned PageBuilder::String(std::u16string_view text) {
    if (text.size() > 255) Fail("a page string is longer than 255 units", "string");
    // With 255 strings, padding to an even count would give 256, which the count byte Finish
    // writes cannot hold; 254 is already even.
    if (strings_.size() == 254) Fail("a page has room for 254 strings", "string");
    strings_.emplace_back(text);
    // The index is the string's position in the table, starting at 0, and lines store it as
    // decimal text.
    return static_cast<unsigned>(strings_.size() - 1);
}

void PageBuilder::Line(const std::vector<std::string>& fields) {
    // For fields {"4"} this gives "$4$\r\n": a '$' goes before each field, and the line ending
    // supplies the last one.
    for (const auto& field : fields) lines_ += "$" + field;
    lines_ += bareCr_ ? "$\r" : "$\r\n";
}

void PageBuilder::Title(std::u16string_view text) { Line({"0", std::to_string(String(text))}); }
void PageBuilder::DownloadStatusBar() { Line({"4"}); }

void PageBuilder::StatusText(Rgb colour, std::u16string_view text) {
    auto fields = WithColour("5", colour);
    fields.push_back(std::to_string(String(text)));
    Line(fields);
}

void PageBuilder::StatusText(Rgb colour, std::u16string_view text, Rgb background) {
    auto fields = WithColour("6", colour);
    fields.push_back(std::to_string(String(text)));
    AppendColour(fields, background);
    Line(fields);
}

void PageBuilder::UserId(std::string_view id) { Line({"8", std::string(id)}); }
void PageBuilder::Background(Rgb colour) { Line(WithColour("9", colour)); }
void PageBuilder::FontStyle(unsigned style) { Line({"11", std::to_string(style)}); }
void PageBuilder::EmptyLine() { Line({"20"}); }

void PageBuilder::Picture(unsigned alignment, unsigned width, unsigned height, std::string_view url) {
    Line({"21", std::to_string(alignment), std::to_string(width), std::to_string(height), std::string(url)});
}

void PageBuilder::CentredText(Rgb colour, std::u16string_view text) {
    auto fields = WithColour("22", colour);
    fields.push_back(std::to_string(String(text)));
    Line(fields);
}

void PageBuilder::CentredText(Rgb colour, std::u16string_view text, Rgb background) {
    auto fields = WithColour("23", colour);
    fields.push_back(std::to_string(String(text)));
    AppendColour(fields, background);
    Line(fields);
}

void PageBuilder::Link(Rgb colour, unsigned icon, unsigned linkType, std::u16string_view text,
                       std::string_view url) {
    auto fields = WithColour("26", colour);
    // After the colour come the icon, the link type, the text's table index and the URL, in that
    // order.
    fields.insert(fields.end(), {std::to_string(icon), std::to_string(linkType), std::to_string(String(text)),
                                 std::string(url)});
    Line(fields);
}

void PageBuilder::Link(Rgb colour, unsigned icon, unsigned linkType, std::u16string_view text,
                       std::string_view url, Rgb background) {
    auto fields = WithColour("27", colour);
    fields.insert(fields.end(), {std::to_string(icon), std::to_string(linkType), std::to_string(String(text)),
                                 std::string(url)});
    AppendColour(fields, background);
    Line(fields);
}

Bytes PageBuilder::Finish() const {
    // An empty table becomes two empty strings, and three strings become four.
    auto strings = strings_;
    while (strings.empty() || strings.size() % 2 != 0) strings.emplace_back();
    ByteWriter out;
    out.Ascii("QeL");
    out.U8(static_cast<std::uint8_t>(strings.size()));
    // All the length bytes come before any string data; each length counts UTF-16 units and leaves
    // out the terminator.
    for (const auto& s : strings) out.U8(static_cast<std::uint8_t>(s.size()));
    for (const auto& s : strings) {
        out.Utf16(s);
        out.U16(0);
    }
    // The lines follow the strings directly and have no length or count of their own.
    out.Ascii(lines_);
    return out.Finish().bytes;
}

}  // namespace vane::qelgen
