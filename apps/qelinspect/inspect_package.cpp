/*
 * Turns a Package from the package reader into a text report or one JSON object. Both forms ask
 * MainCoursewareEntry for the main courseware only when the package is accepted, so a refused
 * package lists its entries with no main one. The text form escapes names for a terminal with
 * PrintableName. The JSON form escapes them through PackageNameText and JsonString. The verdict
 * labels below are shared by both forms.
 */
#include "apps/qelinspect/inspect_package.h"

#include <cstdio>

#include "apps/qelinspect/inspect.h"
#include "apps/qelinspect/text_output.h"

namespace vane {
namespace {

// Label of a package verdict, used both in the text line and in the JSON "verdict" field; "" only
// for a value outside the enumeration.
const char* VerdictName(PackageVerdict verdict) {
    switch (verdict) {
    case PackageVerdict::Accepted: return "accepted";
    case PackageVerdict::Unreadable: return "unreadable";
    case PackageVerdict::BadHeader: return "bad header";
    case PackageVerdict::SizeMismatch: return "size mismatch";
    case PackageVerdict::ShortTable: return "short table";
    case PackageVerdict::BadEntry: return "bad entry";
    }
    return "";
}

// Only refusals have an explanation; Accepted falls to the default and gives "".
const char* VerdictMeaning(PackageVerdict verdict) {
    switch (verdict) {
    case PackageVerdict::Unreadable: return "missing, unreadable or shorter than its header";
    case PackageVerdict::BadHeader: return "a header field fails its test";
    case PackageVerdict::SizeMismatch: return "the header's total size is not the file's size";
    case PackageVerdict::ShortTable: return "the entry table reaches past the end";
    case PackageVerdict::BadEntry: return "an entry is refused";
    default: return "";
    }
}

// Label of an entry verdict, shared by the text rows and the JSON entries.
const char* EntryVerdictName(EntryVerdict verdict) {
    switch (verdict) {
    case EntryVerdict::Ok: return "ok";
    case EntryVerdict::BadName: return "bad name";
    case EntryVerdict::DataOutsideFile: return "data outside the file";
    case EntryVerdict::DataOverlaps: return "data overlapping another entry's";
    }
    return "";
}

// A name for a terminal: printable ASCII as is, every other byte as \xHH.
std::string PrintableName(const std::string& name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x20 to 0x7E are kept as they are. For example, byte 0x0A prints as \x0a, and a
        // two-byte UTF-8 character prints as two escapes.
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            // "\xHH" is four characters plus the terminator, so eight bytes are enough.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        }
    }
    return out;
}

std::string JsonName(const std::string& name) { return JsonString(PackageNameText(name)); }

}  // namespace

std::string FormatPackageText(const std::string& path, const Package& package) {
    std::string out = path + ": package of " + std::to_string(package.entryCount) + " entries, " +
                      std::to_string(package.totalSize) + " bytes: " + VerdictName(package.verdict);
    // The parenthesised meaning is added only for a refused package.
    if (!package.Accepted()) out += std::string(" (") + VerdictMeaning(package.verdict) + ")";
    out += "\n";
    // No main entry is looked up for a refused package, so no row gets the mark then.
    const std::optional<std::size_t> main = package.Accepted() ? MainCoursewareEntry(package) : std::nullopt;
    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        const PackageEntry& entry = package.entries[i];
        // main == i is false when main is nullopt, so only the one index found is marked.
        out += "  " + std::to_string(i) + "  " + PrintableName(entry.name) + "  offset " +
               std::to_string(entry.offset) + ", " + std::to_string(entry.size) + " bytes: " +
               EntryVerdictName(entry.verdict) + (main == i ? " (main courseware)" : "") + "\n";
    }
    return out;
}

std::string FormatPackageJson(const std::string& path, const Package& package) {
    const std::optional<std::size_t> main = package.Accepted() ? MainCoursewareEntry(package) : std::nullopt;
    // The path is escaped as UTF-8 bytes, unlike the entry names, which go through JsonName.
    std::string out = "{\"path\":\"" + JsonEscaped(std::string_view(path)) + "\"";
    out += std::string(",\"verdict\":\"") + VerdictName(package.verdict) + "\"";
    out += ",\"entry_count\":" + std::to_string(package.entryCount);
    out += ",\"total_size\":" + std::to_string(package.totalSize);
    // null when the package is refused or when MainCoursewareEntry finds no main entry.
    out += ",\"main\":" + (main ? JsonName(package.entries[*main].name) : std::string("null"));
    out += ",\"entries\":[";
    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        const PackageEntry& entry = package.entries[i];
        // A comma goes before every entry but the first.
        if (i > 0) out += ",";
        out += "{\"name\":" + JsonName(entry.name) + ",\"offset\":" + std::to_string(entry.offset) +
               ",\"size\":" + std::to_string(entry.size) + ",\"verdict\":\"" +
               EntryVerdictName(entry.verdict) + "\"}";
    }
    return out + "]}";
}

}  // namespace vane
