// A finished background download put in its place: a courseware moved into
// the courseware folder, a package unpacked there, and, in the download
// centre, the offer to open what arrived.
#pragma once

#include <cstdint>
#include <string>

#include "download/task_record.h"

namespace vane {

struct AppContext;

enum class DownloadedKind : std::uint8_t {
    Refused,     // not stored: incomplete, an unaccepted name, a damaged courseware
    Courseware,  // moved into the courseware folder
    Companion,   // an audio file moved beside the courseware
    Package,     // unpacked; path names its main courseware (empty: none)
    KeptPackage, // a package that could not be unpacked, moved into the folder as it is
};

struct StoredDownload {
    DownloadedKind kind = DownloadedKind::Refused;
    bool reportSuccess = false;
    std::u16string path;      // the courseware to offer, or the file as stored
    std::u16string fileName;  // the name it is announced by: once stored, the stored file's
};

// Puts qelnet.tmp in its place when exactly total bytes arrived: only files
// named .qel, .qep or .mp3 are taken, a courseware only with a valid header.
// A file is moved without ever replacing one: a taken name gets a free
// numbered one (name-2.qel, name-3.qel, ...). qelnet.tmp is deleted only
// once it was moved or unpacked; a courseware moved in makes the library
// rescan. Touches no screen and no open courseware.
StoredDownload StoreDownloadedFile(AppContext& ctx, const TaskRecord& record, std::uint32_t bytesDone,
                                   std::uint32_t total);

// In the download centre: offers to open a courseware that arrived, or says
// what arrived; a package kept unpacked is reported as a failure.
void OfferDownloadedFile(AppContext& ctx, const StoredDownload& stored);

}  // namespace vane
