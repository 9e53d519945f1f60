/*
 * Keeps the per-user configuration file open in ctx.configFile and reads or writes its
 * fixed-offset records in place. OpenConfigFile runs first. CheckConfigMarker then makes the file
 * usable: a short file with the marker is padded, and any other non-empty file is set aside before
 * a fresh image is written. ReadWriteModeSettings, ReadWriteLastCourseware and the two
 * AccessDictionarySelection overloads then transfer their records at offsets from config, and
 * ModeSettingsValid screens the settings that are read.
 */
#include "core/config_file.h"

#include <vector>

#include "base/file_io.h"
#include "core/app_context.h"
#include "core/mode_settings.h"

namespace vane {
namespace {

std::u16string ConfigPath(std::u16string_view dataFolder) {
    return std::u16string(dataFolder) + config::kFileName;
}

// Writes the gap [from, to) as one zero-filled buffer; an empty or reversed range succeeds without
// writing. A fresh image buffers kSize - 1 bytes at once.
bool WriteZeros(File* file, std::uint64_t from, std::uint64_t to) {
    if (from >= to) return true;
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(to - from), 0);
    return WriteAt(file, from, zeros.data(), zeros.size());
}

bool WriteFreshImage(File* file) {
    const std::uint8_t marker = config::kMarker;
    // The marker goes at byte 0 with zeros up to kSize, and the file is synced so it is complete
    // before any record is read.
    return WriteAt(file, 0, &marker, 1) && WriteZeros(file, 1, config::kSize) && file->Sync();
}

// Moves a file of another kind aside; an older set-aside copy gives way.
bool SetAside(AppContext& ctx, std::u16string_view dataFolder) {
    FileSystem& files = ctx.host->Files();
    const std::u16string path = ConfigPath(dataFolder);
    const std::u16string aside = path + config::kSetAsideSuffix;
    // The handle is dropped before the rename, and afterwards a new file is opened at the old
    // path, so ctx.configFile ends on a new, empty file. The result is false if either the rename
    // or the reopen failed.
    ctx.configFile.reset();
    // Only one set-aside copy is kept; an older one is deleted before the rename.
    if (files.Exists(aside)) files.DeleteFile(aside);
    const bool moved = files.Rename(path, aside);
    ctx.configFile = files.Open(path, OpenMode::ReadWriteCreate);
    return moved && ctx.configFile != nullptr;
}

// Bytes are unsigned, so this accepts 0 through highest.
bool InRange(std::uint8_t value, std::uint8_t highest) { return value <= highest; }

// The four dictionary selection records, stored one behind the other.
using DictionaryRecordBytes =
    std::array<std::uint8_t, config::kDictionaryRecords * config::kDictionaryRecordSize>;

// Record index i covers bytes i*200 through i*200+199 of the block, so record 3 is bytes 600 to
// 799.
std::span<std::uint8_t> DictionaryRecord(DictionaryRecordBytes& bytes, std::size_t index) {
    return std::span(bytes).subspan(index * config::kDictionaryRecordSize,
                                    config::kDictionaryRecordSize);
}

}  // namespace

bool OpenConfigFile(AppContext& ctx, std::u16string_view dataFolder) {
    // A link in the file's place may lead to anyone's file: it is set aside
    // like a file of another kind, never written through.
    const std::u16string path = ConfigPath(dataFolder);
    if (ctx.host->Files().IsLink(path)) return SetAside(ctx, dataFolder);
    ctx.configFile = ctx.host->Files().Open(path, OpenMode::ReadWriteCreate);
    return ctx.configFile != nullptr;
}

std::optional<ConfigState> CheckConfigMarker(AppContext& ctx, std::u16string_view dataFolder) {
    File* file = ctx.configFile.get();
    if (!file) return std::nullopt;
    const std::optional<std::uint64_t> size = file->Size();
    // A failed size query or marker read yields nullopt and leaves the file as it was.
    if (!size) return std::nullopt;
    std::uint8_t marker = 0;
    if (*size > 0 && !ReadAt(file, 0, &marker, 1)) return std::nullopt;
    if (*size > 0 && marker == config::kMarker) {
        // With the marker, a file of at least kSize is used as it is. A shorter file is padded
        // with zeros from its end, so a 100-byte file gets bytes 100 to 14866 zeroed and keeps its
        // first 100.
        if (*size >= config::kSize) return ConfigState::Existing;
        if (!WriteZeros(file, *size, config::kSize) || !file->Sync()) return std::nullopt;
        return ConfigState::Existing;
    }
    // An empty file needs no setting aside, but a non-empty one without the marker is moved aside.
    // The image then goes to ctx.configFile, which is read again because SetAside replaces it.
    if (*size > 0 && !SetAside(ctx, dataFolder)) return std::nullopt;
    if (!WriteFreshImage(ctx.configFile.get())) return std::nullopt;
    return ConfigState::Fresh;
}

bool ModeSettingsValid(int mode, const ModeSettingsBytes& b) {
    namespace ls = listen_setting;
    namespace ts = text_setting;
    switch (mode) {
    case kListeningScreen:
        // Each byte must lie between 0 and its bound: a listening pause of 19 passes and 20 fails.
        // For the layout flags only the low four bits are checked, so the high bits may hold
        // anything.
        return InRange(b[ls::kLargeFont], 1) && InRange(b[ls::kRepeats], 9) && InRange(b[ls::kSpeed], 4) &&
               InRange(b[ls::kPause], 19) && InRange(b[ls::kCloze], 5);
    case kReadingScreen:
    case kSentenceScreen:
        return InRange(b[ts::kLineSpacing], 5) && InRange(b[ts::kLargeFont], 1) &&
               InRange(b[ts::kForeignColour], 6) && InRange(b[ts::kBackground], 6) &&
               InRange(b[ts::kReadingLine], 6) && InRange(b[ts::kChineseColour], 6) &&
               InRange(b[ts::kLayoutFlags] & 0x0F, 2) && InRange(b[ts::kDisplayMode], 3);
    default:  // the drill screen checks its one byte itself; the others keep none
        return true;
    }
}

std::size_t ReadWriteModeSettings(AppContext& ctx, int read) {
    const int mode = ctx.screenMode;
    // The home screen and modes past the stored count have no record, so nothing is transferred.
    if (mode == kHomeScreen || mode >= config::kModeCount) return 0;
    File* file = ctx.configFile.get();
    if (!file || !file->Seek(config::ModeSettingsOffset(mode))) {
        // Without a file or a seek, a read leaves the settings all zero, so byte 0 marks them as
        // not initialised.
        if (read) ctx.modeSettings.fill(0);
        return 0;
    }
    if (!read) return WriteBytes(file, ctx.modeSettings.data(), ctx.modeSettings.size());
    // The settings are cleared first, so a short read leaves zeros after the bytes read. A short
    // or out-of-range record has only byte 0 cleared, and the count read is still returned.
    ctx.modeSettings.fill(0);
    const std::size_t got = ReadBytes(file, ctx.modeSettings.data(), ctx.modeSettings.size());
    if (got != ctx.modeSettings.size() || !ModeSettingsValid(mode, ctx.modeSettings))
        ctx.modeSettings[0] = 0;
    return got;
}

std::size_t ReadWriteLastCourseware(AppContext& ctx, CourseRef& courseRef, int mode, int read) {
    if (mode < 0 || mode >= config::kModeCount) return 0;
    File* file = ctx.configFile.get();
    std::array<std::uint8_t, kCourseRefSlot> slot{};
    if (read) {
        // Resetting first means any failed read leaves an empty reference. A short read returns
        // its count but keeps the reference empty.
        courseRef = CourseRef{};
        if (!file || !file->Seek(config::LastCoursewareOffset(mode))) return 0;
        const std::size_t got = ReadBytes(file, slot.data(), slot.size());
        if (got == slot.size()) courseRef = ParseCourseRef(slot);
        return got;
    }
    if (!file || !file->Seek(config::LastCoursewareOffset(mode))) return 0;
    SerializeCourseRef(courseRef, slot);
    const std::size_t count = courseRef.IsEmpty() ? 4 : slot.size();
    return WriteBytes(file, slot.data(), count);
}

std::optional<DictionarySelection> AccessDictionarySelection(AppContext& ctx) {
    DictionaryRecordBytes bytes{};
    // All four records are read in one transfer, so any failure drops the whole selection.
    if (!ReadAt(ctx.configFile.get(), config::kDictionarySelectionOffset, bytes.data(),
                bytes.size()))
        return std::nullopt;
    DictionarySelection selection;
    for (std::size_t i = 0; i < selection.size(); ++i)
        selection[i] = ParseCourseRef(DictionaryRecord(bytes, i));
    return selection;
}

bool AccessDictionarySelection(AppContext& ctx, DictionarySelection& block,
                               const std::array<const CourseRef*, 4>& selection) {
    // This is the longest path a 200-byte record can hold.
    constexpr std::size_t kMaxPath = MaxCourseRefPath(config::kDictionaryRecordSize);
    bool changed = false;
    for (std::size_t i = 0; i < block.size(); ++i) {
        const CourseRef* chosen = selection[i];
        if (chosen && !chosen->IsEmpty()) {
            // A row that is too long, or already stored, leaves its record untouched. An over-long
            // path therefore keeps whatever the record held before.
            if (chosen->length > kMaxPath || SameCourseRef(*chosen, block[i])) continue;
            CopyCourseRef(*chosen, block[i]);
            if (i == 3) ctx.voiceLibraryTried = 0;
            changed = true;
        } else if (!block[i].IsEmpty()) {
            // Only kind is set to 0; the rest of the record stays as it was.
            block[i].kind = 0;
            changed = true;
        }
    }
    // With no change, nothing is written and dictionaryStatus is kept.
    if (!changed) return true;
    ctx.dictionaryStatus = static_cast<std::uint8_t>(DictionaryStatus::NotOpened);
    // All four records are serialised again from block and written together, so block must hold
    // the file's current records, as the reading overload gives them.
    DictionaryRecordBytes bytes{};
    for (std::size_t i = 0; i < block.size(); ++i)
        SerializeCourseRef(block[i], DictionaryRecord(bytes, i));
    return WriteAt(ctx.configFile.get(), config::kDictionarySelectionOffset, bytes.data(),
                   bytes.size());
}

}  // namespace vane
