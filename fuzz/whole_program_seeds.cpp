// Seeds for the whole-program target: each scenario with a script a learner
// might follow, and the same scripts over hostile starting states (a course
// index and settings from our writer, damaged; links, pipes, read-only
// files; a card that fills up).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "course/course_ref.h"
#include "download/page_cache.h"
#include "download/task_record.h"
#include "fuzz/seed_writer.h"
#include "fuzz/whole_program_input.h"
#include "tools/qelgen/course_index.h"
#include "tools/qelgen/page_builder.h"

namespace {

namespace wp = vane::fuzz::whole_program;
using wp::Op;
using Steps = std::vector<wp::Step>;

// Keys only, as on a keypad: the star key, 'A' and the letters W and X
// (landscape), both soft keys, Back until the program leaves.
Steps KeypadTail() {
    return {{Op::Key, 17, 0},   {Op::Key, 26, 128}, {Op::Key, 22, 128}, {Op::Key, 23, 128},
            {Op::Menu, 0, 1},   {Op::Key, 18, 0},   {Op::Menu, 0, 3},   {Op::Key, 10, 0},
            {Op::Key, 18, 0},   {Op::Key, 18, 0},   {Op::Key, 18, 0},   {Op::Key, 18, 0}};
}

// Play a while, move about, pause, look at the menus, come back.
Steps Listening() {
    return {{Op::AudioBuffers, 15, 0}, {Op::Ticks, 9, 0},      {Op::Key, 1, 0},
            {Op::AudioBuffers, 15, 0}, {Op::AudioEvent, 4, 2}, {Op::Key, 12, 0},
            {Op::Key, 14, 0},          {Op::Command, 2, 0},    {Op::Ticks, 20, 0},
            {Op::Tap, 128, 200},       {Op::Drag, 40, 230},    {Op::Menu, 0, 0},
            {Op::DialogAnswer, 3, 1},  {Op::Menu, 3, 0},       {Op::AudioBuffers, 15, 0},
            {Op::Restart, 0, 0},       {Op::AudioBuffers, 7, 0}, {Op::Key, 15, 0}};
}

// Page through, open the chapter list, choose, go back, switch to the home screen.
Steps Text() {
    return {{Op::Key, 15, 0},   {Op::Key, 15, 0},        {Op::Key, 13, 0},  {Op::Key, 10, 0},
            {Op::Key, 16, 0},   {Op::Key, 11, 0},        {Op::Tap, 100, 120}, {Op::Drag, 30, 200},
            {Op::Menu, 1, 0},   {Op::DialogAnswer, 0, 0}, {Op::Menu, 2, 0},  {Op::Key, 10, 0},
            {Op::Ticks, 30, 0}, {Op::AudioBuffers, 10, 0}, {Op::ModeSwitch, 0, 0}, {Op::Restart, 0, 0},
            {Op::Paint, 1, 0},  {Op::Paint, 0, 0}};
}

// Choose from the list, open, delete another, refresh.
Steps Library() {
    return {{Op::Key, 15, 0},   {Op::Key, 11, 0},          {Op::Command, 13, 0}, {Op::Ticks, 5, 0},
            {Op::Command, 4, 0}, {Op::Key, 15, 0},         {Op::Delete, 0, 0},   {Op::Command, 16, 0},
            {Op::Key, 10, 0},   {Op::ForwardedPath, 0, 0}, {Op::Restart, 0, 0},  {Op::Command, 4, 0},
            {Op::Key, 15, 0},   {Op::Key, 11, 0}};
}

// Type into the word-entry box, open the entry, move among its words, look
// one up, step back, look at the menus and the book, restart, come again.
Steps Dictionary() {
    return {{Op::Type, 0, 0},  {Op::Type, 1, 0},  {Op::Type, 2, 0},  {Op::Key, 10, 0},        {Op::Key, 14, 0},
            {Op::Key, 13, 0},  {Op::Key, 10, 0},  {Op::Key, 18, 0},  {Op::Type, 5, 0},        {Op::Type, 7, 0},
            {Op::Menu, 0, 0},  {Op::Menu, 1, 0},  {Op::Menu, 2, 0},  {Op::DialogAnswer, 0, 1}, {Op::Key, 18, 0},
            {Op::Restart, 0, 0}, {Op::Command, 25, 0}, {Op::Type, 8, 0}, {Op::Key, 10, 0},   {Op::Tap, 128, 120},
            {Op::Key, 18, 0},  {Op::Key, 18, 0}};
}

// Look up the word longer than a line and open its entry, whose
// transcription takes lines of its own, move down it, then the word whose
// note holds Chinese brackets; type the long word again, where the list's
// cursor row wraps, and go through the menus.
Steps LongEntries() {
    return {{Op::Type, 10, 0}, {Op::Paint, 2, 0}, {Op::Key, 10, 0}, {Op::Key, 14, 0},  {Op::Key, 14, 0},
            {Op::Key, 14, 0},  {Op::Key, 18, 0},  {Op::Type, 11, 0}, {Op::Key, 10, 0},  {Op::Key, 14, 0},
            {Op::Key, 14, 0},  {Op::Key, 14, 0},  {Op::Key, 14, 0},  {Op::Key, 18, 0},  {Op::Type, 10, 0},
            {Op::Menu, 0, 0},  {Op::Menu, 1, 0},  {Op::DialogAnswer, 0, 1}, {Op::Command, 25, 0},
            {Op::Key, 14, 0},  {Op::Key, 18, 0}};
}

// In the pop-up over the reading course: move, look up, tap, close, switch
// mode under it, look up again, restart.
Steps Popup() {
    return {{Op::Key, 14, 0},  {Op::Key, 13, 0},   {Op::Key, 10, 0},       {Op::Tap, 128, 100},
            {Op::Key, 18, 0},  {Op::Key, 18, 0},   {Op::Key, 13, 0},       {Op::Command, 29, 0},
            {Op::Key, 10, 0},  {Op::ModeSwitch, 3, 0}, {Op::Type, 4, 0},   {Op::Restart, 0, 0},
            {Op::Key, 18, 0}};
}

// A package or a moved course: open it again by a second start, restart naming it.
Steps Outside() {
    return {{Op::DialogAnswer, 0, 1}, {Op::ForwardedPath, 0, 0}, {Op::AudioBuffers, 10, 0},
            {Op::Key, 15, 0},         {Op::Restart, 1, 0},       {Op::Command, 4, 0},
            {Op::Key, 11, 0},         {Op::FailAllocation, 2, 0}, {Op::Command, 4, 0},
            {Op::ForwardedPath, 1, 3}, {Op::Ticks, 10, 0}};
}

// Answer, move between questions, play the passage, mark a word, score,
// switch paper from the list, close and reopen.
Steps Exam() {
    return {{Op::Key, 2, 0},    {Op::Key, 13, 0},   {Op::Key, 6, 0},     {Op::Key, 7, 0},
            {Op::AudioBuffers, 10, 0}, {Op::AudioEvent, 4, 2}, {Op::Key, 7, 0}, {Op::Key, 14, 0},
            {Op::Key, 8, 0},    {Op::Command, 11, 0}, {Op::Key, 13, 0},  {Op::Key, 10, 0},
            {Op::Command, 11, 0}, {Op::Key, 0, 0},  {Op::Key, 0, 0},     {Op::Menu, 0, 0},
            {Op::Key, 14, 0},   {Op::Key, 10, 0},   {Op::Tap, 100, 200}, {Op::Restart, 0, 0},
            {Op::Key, 12, 0},   {Op::Key, 11, 0},   {Op::Key, 3, 0},     {Op::ModeSwitch, 0, 0}};
}

// Learn and grade, answer a quiz, open the quick view from the menu, mark,
// leave it, close and open again.
Steps Drill() {
    return {{Op::Key, 2, 0},  {Op::Key, 11, 0},  {Op::Key, 2, 0},   {Op::Key, 3, 0},  {Op::Key, 1, 0},
            {Op::Key, 5, 0},  {Op::Tap, 128, 230}, {Op::Tap, 100, 150}, {Op::Menu, 4, 0},
            {Op::Key, 15, 0}, {Op::Key, 11, 0},  {Op::Key, 2, 0},   {Op::Key, 1, 0},  {Op::Menu, 9, 0},
            {Op::Tap, 60, 100}, {Op::Key, 3, 0},  {Op::Menu, 2, 0},  {Op::DialogAnswer, 0, 1},
            {Op::Restart, 0, 0}, {Op::Key, 2, 0},  {Op::ModeSwitch, 0, 0}, {Op::Paint, 2, 0}};
}

// The download centre: the home page arrives; follow a link, open a
// truncated line's whole text, pick words and tap one twice, run a server
// action, fetch a picture and a clip, page by taps, leave and come back
// while a reply fails, restart.
Steps DownloadCentre() {
    return {{Op::Ticks, 5, 0},  {Op::Reply, 0, 0},   {Op::Key, 10, 0},    {Op::Key, 14, 0},   {Op::Key, 10, 0},
            {Op::Key, 14, 0},   {Op::Key, 14, 0},    {Op::Paint, 2, 0},   {Op::Menu, 1, 0},   {Op::Tap, 128, 60},
            {Op::Tap, 128, 60}, {Op::Key, 14, 0},    {Op::Key, 10, 0},    {Op::Menu, 1, 0},   {Op::Menu, 2, 0},
            {Op::Menu, 3, 0},   {Op::Menu, 4, 0},    {Op::Tap, 128, 60},  {Op::Tap, 128, 60}, {Op::Key, 12, 0},
            {Op::Key, 10, 0},   {Op::Menu, 4, 0},    {Op::Menu, 5, 0},    {Op::Menu, 6, 0},   {Op::Tap, 100, 90},
            {Op::Reply, 2, 0},  {Op::Key, 14, 0},    {Op::Key, 14, 0},    {Op::Key, 10, 0},   {Op::Reply, 3, 0},
            {Op::Reply, 4, 0},  {Op::Tap, 250, 250}, {Op::Tap, 250, 20},  {Op::Ticks, 50, 0}, {Op::Reply, 1, 0x80},
            {Op::Menu, 0, 0},   {Op::ModeSwitch, 0, 0}, {Op::ModeSwitch, 7, 0}, {Op::Reply, 7, 0x21},
            {Op::Restart, 0, 0}, {Op::ModeSwitch, 7, 0}, {Op::Key, 18, 0}};
}

// The centre from its stored files: page about, follow links that the cache
// holds, change the font, play a clip, go back, leave and come again,
// restart, clear the cache.
Steps StoredCentre() {
    return {{Op::Ticks, 5, 0},   {Op::DialogAnswer, 0, 1}, {Op::Key, 14, 0},  {Op::Key, 14, 0},   {Op::Key, 15, 0},
            {Op::Key, 15, 0},    {Op::Key, 10, 0},         {Op::Reply, 8, 0}, {Op::Key, 13, 0},   {Op::Menu, 3, 0},
            {Op::Key, 16, 0},    {Op::Key, 10, 0},         {Op::Reply, 3, 0}, {Op::Reply, 3, 0x40}, {Op::Ticks, 20, 0},
            {Op::Key, 12, 0},    {Op::Menu, 5, 0},         {Op::ModeSwitch, 0, 0}, {Op::ModeSwitch, 7, 0},
            {Op::Restart, 0, 0}, {Op::ModeSwitch, 7, 0},  {Op::Key, 15, 0},  {Op::Key, 10, 0},   {Op::Reply, 0, 0},
            {Op::DialogAnswer, 0, 1}, {Op::Menu, 7, 0},    {Op::Ticks, 30, 0}, {Op::Key, 18, 0}};
}

// Stored centres: every slot a full page with its pictures and a view
// position; pictures cut, damaged or lying; a download cut off or finished;
// files cut short, a slot past the table, and patched bytes.
std::vector<wp::CentrePlan> StoredCentres() {
    namespace cf = wp::centre_files;
    namespace cp = wp::cached_page;
    namespace pics = wp::cached_pictures;
    const std::uint8_t visit = cf::kSettings | cf::kUserId | cf::kRecentVisit | cf::kTariffShown;
    std::vector<wp::CentrePlan> plans;

    wp::CentrePlan full;
    full.flags = visit;
    full.storedSlot = 4;
    full.slots = 0x1FF;
    for (std::uint8_t i = 0; i < 9; ++i) {
        full.pages.push_back({static_cast<std::uint8_t>(i % 2 << cp::kUrlShift | (i == 2 ? 0 : i % 3 == 1 ? 1 : 0)),
                              static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(20 * i), 5});
    }
    plans.push_back(full);

    wp::CentrePlan pictures;
    pictures.flags = visit | cf::kLargeFont | cf::kDownload;
    pictures.storedSlot = 0;
    pictures.slots = 0x3;
    pictures.pages = {{0, 7, 150, 3 | pics::kLastPartial}, {1 << cp::kUrlShift, 2, 0, 1 | pics::kDamaged}};
    plans.push_back(pictures);

    wp::CentrePlan lying;
    lying.flags = visit | cf::kDownload | cf::kTempShort;
    lying.storedSlot = 1;
    lying.slots = 0x0F;
    lying.pages = {{0, 200, 255, 5 | pics::kTotalsLie},
                   {cp::kTruncated | 1 << cp::kUrlShift, 128, 3, 0},
                   {cp::kIncomplete | 2 << cp::kUrlShift, 0, 0, 2},
                   {cp::kAged | 4 << cp::kUrlShift | 2, 1, 9, 0}};
    plans.push_back(lying);

    wp::CentrePlan finished;
    finished.flags = cf::kSettings | cf::kUserId | cf::kDownload | cf::kDownloadDone;
    finished.storedSlot = 200;
    finished.slots = 0x100;
    finished.pages = {{5 << cp::kUrlShift | 1, 0, 0, 1}};
    plans.push_back(finished);

    wp::CentrePlan patched = full;
    patched.flags = visit | cf::kDownload;
    // A URL length past its field, an age, a huge page total, and the
    // download's received count beyond its total.
    patched.patches = {{0, 52 + 2, {200}},          {1, 52 + 1, {255}},
                       {2, 4, {0xFF, 0xFF, 0xFF, 0x7F}},
                       {wp::kPatchConfig, 32 + 4, {0xFF, 0xFF, 0xFF, 0x00}},
                       {wp::kPatchTemp, 0, {0x51, 0x45}}};
    plans.push_back(patched);
    return plans;
}

constexpr std::u16string_view kFolder = u"\\My Documents\\Verbanta\\";

// The course index our writer makes of these records, cut to what an input holds.
std::vector<std::uint8_t> IndexBytes(const vane::qelgen::IndexPlan& plan) {
    auto bytes = vane::qelgen::BuildCourseIndex(plan).bytes;
    bytes.resize(std::min<std::size_t>(bytes.size(), 255));
    return bytes;
}

// The stored centre at the most an input holds: every slot, three of them
// the cut page below, and patches that fill the plan to 255 bytes: a page
// header whose counts and view lie, a slot filed under another page, and a
// user id with a line break.
std::vector<std::uint8_t> FullestStoredCentre() {
    namespace cf = wp::centre_files;
    namespace cp = wp::cached_page;
    wp::CentrePlan plan;
    plan.flags = cf::kSettings | cf::kUserId | cf::kRecentVisit | cf::kDownload;
    plan.storedSlot = 3;
    plan.slots = 0x1FF;
    for (std::uint8_t i = 0; i < 9; ++i) {
        const std::uint8_t which = i % 3 == 0 ? cp::kWhichPage : static_cast<std::uint8_t>(i % 3 - 1);
        plan.pages.push_back(
            {static_cast<std::uint8_t>(which | (i % 6) << cp::kUrlShift), i, static_cast<std::uint8_t>(9 * i), 5});
    }
    vane::PageFileHeader header;
    header.cursorRow = 250;
    header.topLine = 0xFFFF;
    header.pageTotal = header.pageReceived = 30720;
    for (vane::PictureProgress& picture : header.pictures) picture = {512 * 1024, 512 * 1024};
    const auto head = vane::EncodePageFileHeader(header);
    plan.patches.push_back({3, 0, {head.begin(), head.end()}});
    vane::PageCacheSlot slot;
    const std::string url = "/client/localize.jsp";
    std::copy(url.begin(), url.end(), slot.url.begin());
    slot.urlLength = static_cast<std::uint8_t>(url.size());
    slot.age = 0xFF;
    const auto slotBytes = vane::EncodePageCacheSlot(slot);
    plan.patches.push_back({6, vane::kPageFileHeaderSize, {slotBytes.begin(), slotBytes.end()}});
    const std::size_t used = wp::EncodeCentrePlan(plan).size() + 4;
    std::string userId = "user\r\nX: 1";
    userId.resize(255 - used, 'u');
    plan.patches.push_back({wp::kPatchConfig, vane::centre_config::kUserIdAt, {userId.begin(), userId.end()}});
    return wp::EncodeCentrePlan(plan);
}

// A page of links our page builder wrote, cut where an input's bytes end.
std::vector<std::uint8_t> CutPage() {
    vane::qelgen::PageBuilder b;
    b.Title(u"存页");
    b.UserId("fuzz_user-2");
    b.Picture(1, 40, 30, "/cut.png");
    for (int i = 0; i < 12; ++i)
        b.Link({0, 0, 255}, static_cast<unsigned>(i % 4), i % 14, u"链接 link", "/client/c.jsp?i=" + std::to_string(i));
    std::vector<std::uint8_t> page = b.Finish();
    page.resize(255);
    return page;
}

std::vector<std::uint8_t> IndexOfOneCourse() {
    vane::qelgen::IndexPlan plan;
    vane::qelgen::IndexRecordPlan record;
    record.courseType = 1;
    record.courseId = 10;
    record.title = u"Listening";
    record.path = std::u16string(kFolder) + u"listen.qel";
    plan.records.push_back(record);
    return IndexBytes(plan);
}

// The library scenario's four courses, in the index and as the last
// courseware of the listening and reading modes in qel.cfg.
constexpr std::array<std::pair<std::uint8_t, std::u16string_view>, 4> kLibraryCourses = {{
    {1, u"listen.qel"}, {1, u"embedded.qel"}, {2, u"reading.qel"}, {5, u"sentences.qel"}}};

std::vector<std::uint8_t> IndexOfTheLibrary() {
    vane::qelgen::IndexPlan plan;
    for (const auto& [type, name] : kLibraryCourses) {
        vane::qelgen::IndexRecordPlan record;
        record.courseType = type;
        record.courseId = static_cast<std::uint32_t>(20 + plan.records.size());
        record.title = name;
        record.path = std::u16string(kFolder) + std::u16string(name);
        plan.records.push_back(record);
    }
    return IndexBytes(plan);
}

// qel.cfg's last-courseware records of the listening and the reading mode,
// as the program writes them, from the first one's place: 255 bytes, so
// the second one is cut inside its path.
std::vector<std::uint8_t> LastCoursewareRecords() {
    std::vector<std::uint8_t> bytes(2 * vane::config::kLastCoursewareSlot, 0);
    for (std::size_t i = 0; i < 2; ++i) {
        vane::CourseRef ref;
        vane::MakeCourseRef(std::u16string(kFolder) + std::u16string(kLibraryCourses[2 * i].second),
                            vane::kCourseRefSlot, ref);
        vane::SerializeCourseRef(ref, std::span(bytes).subspan(i * vane::config::kLastCoursewareSlot,
                                                               vane::kCourseRefSlot));
    }
    bytes.resize(255);
    return bytes;
}

// A learner's long session: the scenario's own script, then the scripts of
// every scenario in turn, up to the most steps an input holds. The fuzzer
// grows its inputs slowly; these give it whole sessions to mutate from the
// start.
Steps LongSession(const Steps& first, std::span<const Steps> scripts) {
    Steps steps = first;
    for (std::size_t i = 0; steps.size() < wp::kMaxSteps; i = (i + 1) % scripts.size()) {
        steps.insert(steps.end(), scripts[i].begin(), scripts[i].end());
    }
    steps.resize(wp::kMaxSteps);
    return steps;
}

bool WriteSeeds(const vane::fuzz::SeedSink& write) {
    const Steps scripts[] = {Listening(), Listening(), Text(),    Text(),  Outside(),   Outside(),
                             Outside(),   Library(),   Exam(),    Drill(), Dictionary(), Popup(),
                             DownloadCentre()};
    const char* names[] = {"listening", "embedded", "reading", "sentences", "moved-in",   "package",
                           "handed-over", "library", "exam",    "drill",     "dictionary", "popup",
                           "download-centre"};
    bool ok = true;
    for (std::uint8_t s = 0; s < std::size(scripts); ++s) {
        wp::Input plain;
        plain.scenario = s;
        plain.profile = s % 5;
        plain.steps = scripts[s];
        ok = write(std::string(names[s]) + ".in", wp::Encode(plain)) && ok;

        wp::Input hostile = plain;
        hostile.profile = (s + 2) % 5;
        hostile.flags = static_cast<std::uint8_t>(wp::start_state::kHostileConfig | wp::start_state::kHostileIndex |
                                                  wp::start_state::kOutsideLinks | wp::start_state::kDanglingLinks |
                                                  wp::start_state::kWrongKinds | wp::start_state::kPackageNames);
        // A listening course's settings out of range, and a damaged index.
        hostile.configOffset = static_cast<std::uint16_t>(vane::config::ModeSettingsOffset(1));
        hostile.configBytes = {1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        hostile.indexBytes = IndexOfOneCourse();
        if (hostile.indexBytes.size() > 8) hostile.indexBytes[8] ^= 0x7F;
        ok = write(std::string(names[s]) + "-hostile.in", wp::Encode(hostile)) && ok;

        // Every scenario in each keypad profile too, ending in keypad keys.
        for (std::uint8_t profile = 2; profile < 5; ++profile) {
            wp::Input keypad = plain;
            keypad.profile = profile;
            const Steps tail = KeypadTail();
            keypad.steps.insert(keypad.steps.end(), tail.begin(), tail.end());
            ok = write(std::string(names[s]) + "-keypad" + std::to_string(profile) + ".in", wp::Encode(keypad)) && ok;
        }

        wp::Input longSession = plain;
        longSession.steps = LongSession(scripts[s], scripts);
        ok = write(std::string(names[s]) + "-long.in", wp::Encode(longSession)) && ok;

        wp::Input full = plain;
        full.flags = wp::start_state::kReadOnly;
        full.storageUnits = static_cast<std::uint8_t>(4 + 7 * s);
        ok = write(std::string(names[s]) + "-full.in", wp::Encode(full)) && ok;
    }
    // The long entries in every profile, in the dictionary of entries: the
    // narrowest profile's lines are shortest.
    constexpr std::uint8_t kSecondDictionaryScenario = 14;
    for (std::uint8_t profile = 0; profile < 5; ++profile) {
        wp::Input entries;
        entries.scenario = kSecondDictionaryScenario;
        entries.profile = profile;
        entries.steps = LongEntries();
        ok = write("long-entries-" + std::to_string(profile) + ".in", wp::Encode(entries)) && ok;
    }
    constexpr std::uint8_t kStoredCentreScenario = 13;
    const auto centres = StoredCentres();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        wp::Input stored;
        stored.scenario = kStoredCentreScenario;
        stored.profile = static_cast<std::uint8_t>(i % 5);
        stored.indexBytes = wp::EncodeCentrePlan(centres[i]);
        stored.steps = StoredCentre();
        ok = write("stored-centre-" + std::to_string(i) + ".in", wp::Encode(stored)) && ok;
    }
    // The fullest stored centre beside a long session that starts in it.
    wp::Input storedLong;
    storedLong.scenario = kStoredCentreScenario;
    storedLong.indexBytes = wp::EncodeCentrePlan(centres.front());
    storedLong.steps = LongSession(StoredCentre(), scripts);
    ok = write("stored-centre-long.in", wp::Encode(storedLong)) && ok;
    // Inputs of the most bytes there are: both hostile files whole and 200
    // steps. The fuzzer's length limit starts at its longest input and grows
    // slowly after; from these, its long sessions carry whole hostile files.
    constexpr std::uint8_t kLibraryScenario = 7;
    wp::Input library;
    library.scenario = kLibraryScenario;
    library.profile = 1;
    library.flags = wp::start_state::kHostileConfig | wp::start_state::kHostileIndex;
    library.configOffset = static_cast<std::uint16_t>(vane::config::LastCoursewareOffset(vane::kListeningScreen));
    library.configBytes = LastCoursewareRecords();
    library.indexBytes = IndexOfTheLibrary();
    library.indexBytes[100] ^= 0x40;  // inside the second record
    library.steps = LongSession(Library(), scripts);
    ok = write("library-longest.in", wp::Encode(library)) && ok;
    wp::Input centre;
    centre.scenario = kStoredCentreScenario;
    centre.profile = 3;
    centre.configBytes = CutPage();
    centre.indexBytes = FullestStoredCentre();
    centre.steps = LongSession(StoredCentre(), scripts);
    ok = write("stored-centre-longest.in", wp::Encode(centre)) && ok;
    wp::Input foreign;
    foreign.flags = wp::start_state::kHostileConfig;
    foreign.configOffset = 0xFFFF;
    foreign.configBytes = {'X', 'Y', 'Z'};
    foreign.steps = Listening();
    ok = write("foreign-config.in", wp::Encode(foreign)) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) { return vane::fuzz::RunSeeder(argc, argv, WriteSeeds); }
