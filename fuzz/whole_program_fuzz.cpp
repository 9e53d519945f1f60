// The whole program on the headless host: a scenario sets up a device (a
// course to open, a package, a course from elsewhere, the library), the
// input chooses a profile, a hostile starting state and a script of steps,
// and after the script the device must still be sound:
//  - qel.cfg is a whole file (its size and marker) once any start succeeded;
//  - nothing outside the device root changed, though links lead there;
//  - no temporary file (".*.part") is left anywhere in the device root;
//  - every courseware keeps its bytes. The program writes the learner's
//    state into a courseware in place, so "keeps its bytes" means: its size
//    is unchanged and every byte it did not write through a handle of its
//    own on that file is unchanged; a courseware it never wrote is unchanged
//    whole. It may be missing only after a deletion step. Files that are no
//    courseware (audio, packages, stray files) are never written at all.
// Scenarios are a table: a later screen joins with a row of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/wave_player.h"
#include "base/time_random.h"
#include "core/app_context.h"
#include "core/config_file.h"
#include "core/forwarded_path.h"
#include "core/main_window.h"
#include "core/settings.h"
#include "core/startup.h"
#include "course/course_ref.h"
#include "download/body_sink.h"
#include "download/download_work.h"
#include "download/page_cache.h"
#include "download/task_record.h"
#include "fuzz/full_page.h"
#include "fuzz/fuzz_device.h"
#include "fuzz/marked_paper.h"
#include "fuzz/marked_text.h"
#include "fuzz/whole_program_files.h"
#include "fuzz/whole_program_host.h"
#include "fuzz/whole_program_input.h"
#include "library/open_courseware.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/dictionary/dictionary_state.h"
#include "tests/course/text_course_fixtures.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/demo_dictionary.h"
#include "tools/qelgen/demo_exam.h"
#include "tools/qelgen/dictionary_builder.h"
#include "tools/qelgen/drill_builder.h"
#include "tools/qelgen/exam_builder.h"
#include "tools/qelgen/listen_builder.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/package.h"
#include "tools/qelgen/page_builder.h"
#include "tools/qelgen/text_builder.h"

namespace {

namespace fs = std::filesystem;
namespace wp = vane::fuzz::whole_program;
using Bytes = std::vector<std::uint8_t>;
using vane::fuzz::Fail;
using vane::fuzz::FullPage;
using vane::fuzz::FullPageLink;
using vane::fuzz::FullPagePicture;
using vane::fuzz::ReadWholeFile;

// Bounds of one run, so that replaying the seeds takes seconds.
constexpr std::uint64_t kMaxVirtualMs = 10 * 60 * 1000;
constexpr std::size_t kMaxBuffers = 400;
// Network events handled, or waited for, after one step: a full page with
// its pictures takes a few hundred.
constexpr int kMaxNetworkRounds = 2000;
// Restarts and mode switches after which a run's further ones do nothing:
// each start and each screen entered (the home screen decodes its
// background) costs a good part of a second in a fuzzing build, and no
// input may outlast the fuzzer's time-out.
constexpr int kMaxRestarts = 8;
constexpr int kMaxModeSwitches = 16;

// ---- Courseware the scenarios use, made once by our writer ----

Bytes ListeningCourse(bool embedded) {
    vane::qelgen::ListenCoursePlan course;
    for (int i = 0; i < 6; ++i) {
        vane::qelgen::ListenSentencePlan sentence;
        sentence.startTenths = static_cast<std::uint16_t>(10 * i);
        sentence.text = u"Sentence " + vane::testing::Number(static_cast<std::size_t>(i)) + u" is here.";
        sentence.translation = u"句子";
        if (i == 2) sentence.notes = {u"A note."};
        course.sentences.push_back(sentence);
    }
    course.chapters = {{u"One", 0}, {u"Two", 3}};
    vane::qelgen::CoursewarePlan plan;
    plan.courseType = 1;
    plan.title = u"Listening";
    plan.courseId = embedded ? 11 : 10;
    if (embedded) {
        plan.layout = vane::qelgen::Layout::Embedded;
        plan.prefix = vane::qelgen::SilentMp3(vane::qelgen::Mp3FramesFor(6000));
    }
    return vane::qelgen::BuildListenCourse(plan, course).bytes;
}

// Sentences whose texts hold Chinese punctuation in every place the wraps
// treat apart, text 1 behind an English sentence: the chapter a course
// opens at.
vane::qelgen::TextChapterPlan MarkedChapter(bool audio) {
    vane::qelgen::TextChapterPlan chapter;
    chapter.title = u"标点（一）";
    chapter.audio = audio;
    const auto paragraphs = vane::fuzz::MarkedParagraphs();
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const auto start = static_cast<std::uint32_t>(1000 * i);
        chapter.sentences.push_back(
            {vane::testing::Sentence1(9, i) + u" " + paragraphs[i], paragraphs[i], start, start + 900});
    }
    return chapter;
}

Bytes TextCourse(std::uint8_t type) {
    vane::qelgen::TextCoursePlan course;
    course.chapters.push_back(MarkedChapter(type == 5));
    for (std::size_t c = 0; c < 2; ++c)
        course.chapters.push_back(vane::testing::SentenceChapter(u"Chapter " + vane::testing::Number(c), c, 8, type == 5));
    course.chapters.push_back(vane::testing::LongChapter(u"Story", vane::testing::Paragraphs(12)));
    vane::qelgen::CoursewarePlan plan;
    plan.courseType = type;
    plan.title = type == 5 ? u"Sentences" : u"Reading";
    plan.courseId = 20u + type;
    if (type == 5) {
        plan.layout = vane::qelgen::Layout::Embedded;
        plan.prefix = vane::qelgen::SilentMp3(vane::qelgen::Mp3FramesFor(2000));
    }
    return vane::qelgen::BuildTextCourse(plan, course).bytes;
}

// Words at every counter, one a note, so that learning, the quiz and the
// quick view all have something to show; every other word's transcription
// is longer than a line.
Bytes DrillCourse() {
    vane::qelgen::DrillPlan drill;
    drill.initialised = true;
    for (std::size_t i = 0; i < 8; ++i) {
        vane::qelgen::DrillWordPlan word;
        word.headword = u"word" + vane::testing::Number(i);
        word.explanation = u"解释" + vane::testing::Number(i);
        word.example1 = u"An example.";
        word.translation1 = u"例句";
        word.phonetic = i % 4 == 0   ? vane::fuzz::LongTranscription()
                        : i % 4 == 2 ? vane::fuzz::DenselyMarkedTranscription()
                                     : std::vector<std::uint8_t>{'w', '@', ':', 'd'};
        word.state = static_cast<std::uint8_t>(0x10 | (i % 6));
        if (i == 2) word.notes = u"A note\non two lines";
        drill.words.push_back(word);
    }
    drill.words[7].state = 0x20 | 0x10;
    vane::qelgen::CoursewarePlan plan;
    plan.courseType = 4;
    plan.title = u"Drill";
    plan.courseId = 40;
    return vane::qelgen::BuildCourseware(plan, [&](vane::qelgen::ByteWriter& out) {
               vane::qelgen::WriteDrillBody(out, drill);
           }).bytes;
}

const Bytes& Companion() {
    static const Bytes mp3 = vane::qelgen::SilentMp3(vane::qelgen::Mp3FramesFor(6000));
    return mp3;
}
const Bytes& PlainListening() {
    static const Bytes bytes = ListeningCourse(false);
    return bytes;
}
const Bytes& EmbeddedListening() {
    static const Bytes bytes = ListeningCourse(true);
    return bytes;
}
const Bytes& Reading() {
    static const Bytes bytes = TextCourse(2);
    return bytes;
}
const Bytes& Sentences() {
    static const Bytes bytes = TextCourse(5);
    return bytes;
}
// The demo's exam: two papers, passages in its companion, pictures; and
// before them, the paper it opens at, of Chinese text with every mark.
const Bytes& Exam() {
    static const Bytes bytes = [] {
        vane::qelgen::CoursewarePlan plan;
        plan.courseType = 6;
        plan.title = u"Exam";
        plan.courseId = 60;
        vane::qelgen::ExamPlan exam = vane::qelgen::DemoExam();
        exam.papers.insert(exam.papers.begin(), vane::fuzz::MarkedPaper());
        return vane::qelgen::BuildCourseware(plan, [&](vane::qelgen::ByteWriter& out) {
                   vane::qelgen::WriteExamBody(out, exam);
               }).bytes;
    }();
    return bytes;
}
const Bytes& Drill() {
    static const Bytes bytes = DrillCourse();
    return bytes;
}
// A few words in both entry formats, and a voice library over the companion.
const Bytes& Dictionary() {
    static const Bytes bytes = vane::qelgen::DemoDictionaryFiles().at(0).bytes;
    return bytes;
}
const Bytes& Thesaurus() {
    static const Bytes bytes = vane::qelgen::DemoDictionaryFiles().at(1).bytes;
    return bytes;
}
// Entries of Chinese text with every mark for words the demo dictionary
// holds too, so that they show beside its entries: definitions, notes and
// example translations with opening marks, ellipses and dashes, and
// transcriptions longer than a line.
constexpr std::uint32_t kDemoDictionaryId = 90003;  // the demo dictionary's courseware id
constexpr std::uint32_t kMarksDictionaryId = 90010;
const Bytes& MarkedDictionary() {
    static const Bytes bytes = [] {
        const auto paragraphs = vane::fuzz::MarkedParagraphs();
        const std::size_t n = paragraphs.size();
        vane::qelgen::DictionaryPlan plan;
        const char16_t* headwords[] = {u"walk", u"apple", u"look", u"supercalifragilisticexpialidocious"};
        for (std::size_t i = 0; i < std::size(headwords); ++i) {
            vane::qelgen::DictWord word;
            word.headword = headwords[i];
            const auto phonetic = i % 2 ? vane::fuzz::DenselyMarkedTranscription() : vane::fuzz::LongTranscription();
            word.fields.phonetic.assign(phonetic.begin(), phonetic.end());
            word.fields.definitions = {paragraphs[2 * i % n], paragraphs[(2 * i + 1) % n]};
            word.fields.notes = {paragraphs[(i + 4) % n]};
            word.fields.examples = {{u"A \"quoted\" line.", paragraphs[(i + 2) % n]}};
            plan.words.push_back(std::move(word));
        }
        vane::qelgen::CoursewarePlan courseware;
        courseware.title = u"辞典 Marks";  // listed after the demo dictionaries
        courseware.courseId = kMarksDictionaryId;
        courseware.encoding = 2;
        return vane::qelgen::BuildDictionary(courseware, plan).bytes;
    }();
    return bytes;
}
const Bytes& Package() {
    static const Bytes bytes = [] {
        vane::qelgen::PackagePlan plan;
        plan.entries = {{"b.mp3", Companion(), {}, {}},
                        {"b.qel", PlainListening(), {}, {}},
                        {"c.qel", Reading(), {}, {}}};
        return vane::qelgen::BuildPackage(plan).bytes;
    }();
    return bytes;
}

// ---- The device of one run ----

struct Run {
    explicit Run(const wp::Input& input)
        : input(input),
          centre(wp::DecodeCentrePlan(input.indexBytes)),
          posixFiles(Roots()),
          confined(posixFiles),
          files(confined, posixFiles.Map(), Budget(input.storageUnits)),
          host(files) {
        ctx.host = &host;
        ctx.profile = &vane::GetProfile(static_cast<vane::ProfileId>(input.profile % 5));
        vane::InstallDefaultHandlers(ctx);
        host.SetEventSink([this](const vane::UiEvent& event) {
            // The library's delete command, whichever way it came (a command,
            // a menu item, a soft key): the learner may delete whichever
            // courseware the list shows.
            if (event.kind == vane::UiEventKind::Command && event.a == vane::cmd::kPopupDelete) deleted = true;
            return vane::HandleMainWindowMessage(ctx, event);
        });
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Room for the settings and the index at least, so that a start can
    // succeed, then the input's share: the card fills up later in the run.
    static std::optional<std::uint64_t> Budget(std::uint8_t units) {
        if (units == 0) return std::nullopt;
        return vane::config::kSize + 2048u + 512u * units;
    }

    vane::posix::DevicePathMap Roots() {
        fs::create_directories(root.Path() / "My Documents" / "Verbanta");
        fs::create_directories(root.Path() / "Temp");
        return vane::posix::DevicePathMap(vane::posix::DeviceRoots{root.Path(), {}});
    }

    fs::path Data() const { return root.Path() / "My Documents"; }
    fs::path Folder() const { return Data() / "Verbanta"; }
    std::u16string Device(const fs::path& host_path) { return posixFiles.Map().ToDevice(host_path); }

    // A courseware the run starts with, whose bytes the checks follow.
    void PutCourse(const fs::path& at, const Bytes& bytes) {
        Put(at, bytes);
        courses[at] = bytes;
    }
    // Any other file the run starts with: the program never writes it.
    void PutOther(const fs::path& at, const Bytes& bytes) {
        Put(at, bytes);
        others[at] = bytes;
    }
    static void Put(const fs::path& at, const Bytes& bytes) {
        std::ofstream(at, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    int Deliver(vane::UiEvent event) {
        if (!running) return 0;
        const int result = host.Deliver(event);
        Pump();
        return result;
    }
    void Pump() {
        if (running) host.PumpPosted();
        SettleNetwork();
        if (host.quit || host.destroyed) running = false;
    }
    // The network thread answers from the scripted replies at once: its
    // events are handled as they come, a bounded number of them, until it
    // has told whether it reached the server and its transfers are done, so
    // that a run follows its script. A transfer ends with an event posted
    // after it left the table, so a busy thread always has one more to post.
    void SettleNetwork() {
        for (int round = 0; round < kMaxNetworkRounds && running && !host.quit && !host.destroyed; ++round) {
            const std::uint64_t seen = host.Posts();
            const bool busy = NetworkBusy();
            if (host.PumpPosted() > 0) continue;
            if (!busy) return;
            host.WaitForPostAfter(seen);
        }
    }
    bool NetworkBusy() {
        vane::DownloadWork* work = ctx.downloadWork.get();
        if (work == nullptr || !work->client.started) return false;
        if (!host.Announced(work->client.thread.get_id())) return true;
        std::lock_guard guard(work->client.lock);
        return std::any_of(work->client.slots.begin(), work->client.slots.end(),
                           [](const vane::TransferState* slot) { return slot != nullptr; });
    }
    bool Start(std::u16string_view commandLine) {
        host.quit = false;
        host.destroyed = false;
        running = vane::SetUpMainWindow(ctx, commandLine);
        startedOnce = startedOnce || running;
        Pump();
        return running;
    }
    void Stop() {
        vane::TearDownMainWindow(ctx);
        running = false;
    }

    const wp::Input& input;
    const wp::CentrePlan centre;
    vane::testing::TempFolder root;
    vane::testing::TempFolder outside;
    vane::posix::PosixFileSystem posixFiles;
    vane::fuzz::ConfinedFiles confined;
    wp::WatchedFiles files;
    wp::PostWatchingHost host;
    vane::AppContext ctx;
    bool running = false;
    bool startedOnce = false;
    bool deleted = false;
    int restarts = 0;
    int modeSwitches = 0;
    std::uint64_t virtualMs = 0;
    std::size_t buffers = 0;
    std::map<fs::path, Bytes> courses;
    std::map<fs::path, Bytes> others;
    std::vector<std::u16string> paths;  // what forwarded paths name
    vane::Settings settings;
};

// ---- Scenarios ----

vane::UiEvent Event(vane::UiEventKind kind, std::uint32_t a = 0, std::int64_t b = 0) {
    vane::UiEvent event;
    event.kind = kind;
    event.a = a;
    event.b = b;
    return event;
}

struct Scenario {
    const char* name;
    void (*prepare)(Run&);  // files the scenario starts with
    void (*start)(Run&);    // the first start and what the learner does first
};

// Opens the scenario's course as the library does: a course behind its
// audio (an MP3 frame first) as an embedded one.
void OpenFirstCourse(Run& run) {
    if (!run.Start(u"")) return;
    vane::CourseRef ref;
    if (!vane::MakeCourseRef(run.paths.front(), vane::kCourseRefSlot, ref)) return;
    const Bytes& bytes = run.courses.begin()->second;
    if (bytes.size() > 2 && bytes[0] == 0xFF) ref.kind = static_cast<std::uint8_t>(vane::CourseRefKind::Embedded);
    vane::OpenCourseware(run.ctx, ref, 0);
    run.Pump();
}

void StartNamingFirst(Run& run) { run.Start(run.paths.front()); }

void PrepareListening(Run& run) {
    run.PutCourse(run.Folder() / "listen.qel", PlainListening());
    run.PutOther(run.Folder() / "listen.mp3", Companion());
    run.paths.push_back(run.Device(run.Folder() / "listen.qel"));
}
void PrepareEmbedded(Run& run) {
    run.PutCourse(run.Folder() / "embedded.qel", EmbeddedListening());
    run.paths.push_back(run.Device(run.Folder() / "embedded.qel"));
}
void PrepareReading(Run& run) {
    run.PutCourse(run.Folder() / "reading.qel", Reading());
    run.paths.push_back(run.Device(run.Folder() / "reading.qel"));
}
void PrepareSentences(Run& run) {
    run.PutCourse(run.Folder() / "sentences.qel", Sentences());
    run.paths.push_back(run.Device(run.Folder() / "sentences.qel"));
}
void PrepareExam(Run& run) {
    run.PutCourse(run.Folder() / "exam.qel", Exam());
    run.PutOther(run.Folder() / "exam.mp3", Companion());
    run.paths.push_back(run.Device(run.Folder() / "exam.qel"));
}
void PrepareDrill(Run& run) {
    run.PutCourse(run.Folder() / "drill.qel", Drill());
    run.paths.push_back(run.Device(run.Folder() / "drill.qel"));
}
void PrepareMovedIn(Run& run) {
    run.PutCourse(run.root.Path() / "Temp" / "away.qel", PlainListening());
    run.PutOther(run.root.Path() / "Temp" / "away.mp3", Companion());
    run.paths.push_back(run.Device(run.root.Path() / "Temp" / "away.qel"));
}
void PreparePackage(Run& run) {
    run.PutOther(run.root.Path() / "lessons.qep", Package());
    run.paths.push_back(run.Device(run.root.Path() / "lessons.qep"));
}
void HandOverPackage(Run& run) {
    if (!run.Start(u"")) return;
    vane::UiEvent event;
    event.kind = vane::UiEventKind::ForwardedPath;
    event.payload = vane::EncodeForwardedPath(run.paths.front());
    run.Deliver(event);
}
void PrepareLibrary(Run& run) {
    PrepareListening(run);
    PrepareEmbedded(run);
    PrepareReading(run);
    PrepareSentences(run);
}
// The dictionaries a learner chooses in the list the first start offers;
// the program only ever reads them.
void PrepareDictionaries(Run& run) {
    run.PutOther(run.Folder() / "dictionary.qel", Dictionary());
    run.PutOther(run.Folder() / "thesaurus.qel", Thesaurus());
    run.PutOther(run.Folder() / "marks.qel", MarkedDictionary());
}
void PrepareReadingWithDictionaries(Run& run) {
    PrepareReading(run);
    PrepareDictionaries(run);
}
// A first start offers the dictionary list, which is saved as it stands;
// downs > 0 first moves the row that many below the first to the top.
void StartChoosingDictionary(Run& run, int downs = 0) {
    if (!run.Start(u"")) return;
    if (downs > 0) {
        for (int i = 0; i < downs; ++i) run.Deliver(Event(vane::UiEventKind::KeyDown, vane::vk::Down));
        run.Deliver(Event(vane::UiEventKind::Command, vane::cmd::kPopupSelect));
        run.Deliver(Event(vane::UiEventKind::KeyDown, vane::vk::Up));
    }
    run.Deliver(Event(vane::UiEventKind::KeyDown, vane::vk::Return));
}
void OpenDictionaryScreen(Run& run, int downs) {
    StartChoosingDictionary(run, downs);
    run.Deliver(Event(vane::UiEventKind::Command, vane::cmd::kDictionary));
}
// The list holds the dictionaries by title: first the thesaurus, whose
// entries are lists of words, then the dictionary, whose entries have
// transcriptions and notes, then the marked one.
void OpenFirstDictionary(Run& run) { OpenDictionaryScreen(run, 0); }
// From a clean start with room to write, the row moved up is the demo
// dictionary and the dictionary of marks is chosen beside it: else the
// entries prepared for the wraps were never read.
void OpenSecondDictionary(Run& run) {
    OpenDictionaryScreen(run, 1);
    if (run.input.flags != 0 || run.input.storageUnits != 0 || !run.running ||
        run.ctx.screenMode != vane::kDictionaryScreen || !run.ctx.dictionary)
        return;
    const auto& slots = run.ctx.dictionary->slots;
    const auto chosen = [](const vane::DictionarySlot& slot, std::uint32_t courseId) {
        return slot.IsOpen() && slot.dictionary.courseFile->header.courseId == courseId;
    };
    if (!chosen(slots.front(), kDemoDictionaryId)) Fail("the second row did not put the demo dictionary first");
    if (std::none_of(slots.begin(), slots.end(), [&](const auto& slot) { return chosen(slot, kMarksDictionaryId); }))
        Fail("the dictionary of marks was not chosen");
}
// The reading course, and a word of it looked up in the pop-up dictionary.
void OpenPopupOverReading(Run& run) {
    StartChoosingDictionary(run);
    vane::CourseRef ref;
    if (!run.running || !vane::MakeCourseRef(run.paths.front(), vane::kCourseRefSlot, ref)) return;
    vane::OpenCourseware(run.ctx, ref, 0);
    run.Pump();
    vane::OpenPopupDictionary(run.ctx, u"walk");
    run.Pump();
}

void ShowLibrary(Run& run) {
    if (!run.Start(u"")) return;
    vane::UiEvent event;
    event.kind = vane::UiEventKind::Command;
    event.a = vane::cmd::kChooseCourseware;
    run.Deliver(event);
}

// ---- The courseware server's replies ----

// A page of every kind of line: links of each type, a truncated text, a
// multi-line text, a picture, a clip, the download status bar.
Bytes DemoPage() {
    using vane::qelgen::PageBuilder;
    PageBuilder b;
    b.Title(u"下载中心");
    b.DownloadStatusBar();
    b.UserId("fuzz_user-1");
    b.Background({250, 250, 240});
    b.CentredText({0, 0, 0}, u"Welcome to the centre", {200, 220, 240});
    b.Link({0, 0, 255}, 3, 0, u"next page", "/client/next.jsp");
    b.Link({0, 0, 0}, 0, 0, std::u16string(70, u'长') + u"\nsecond line of a truncated text", "");
    b.Link({0, 0, 0}, 5, 13, u"first line\nsecond line\nthird line with some words", "");
    b.Picture(1, 40, 30, "/p.png");
    b.Link({0, 0, 255}, 0, 10, u"clip", "/clip.mp3");
    b.Link({0, 0, 255}, 0, 8, u"server action", "/client/act.jsp");
    b.Link({0, 0, 255}, 0, 2, u"phone", "/client/phone.jsp");
    b.Link({0, 0, 255}, 0, 12, u"reload", "/client/next.jsp");
    b.Link({0, 0, 255}, 0, 11, u"back", "/client/localize.jsp");
    b.Link({0, 0, 255}, 0, 1, u"outside", "http://127.0.0.1:9/x");
    b.EmptyLine();
    b.Link({0, 128, 0}, 0, 0, u"word pick line with several words", "", {255, 255, 200});
    return b.Finish();
}

// What the server may send: pages, an action reply, a picture, a clip,
// anything, the input's own bytes, or the full page.
Bytes ReplyBody(const Run& run, std::uint8_t which) {
    switch (which % 9) {
    case 0: return DemoPage();
    case 1: {
        vane::qelgen::PageBuilder b;
        b.StatusText({0, 0, 0}, std::u16string(80, u'状'));
        for (int i = 0; i < 60; ++i) b.Link({0, 0, 255}, static_cast<unsigned>(i % 78), 0, u"line", "/l");
        return b.Finish();
    }
    case 2: return {0x7D, 0x59, 0x20, 0x00};  // "好 " in UTF-16LE
    case 3: return vane::qelgen::CheckerPng(40, 30, 0xFF0000, 0x00FF00);
    case 4: return Companion();
    case 5: return Bytes(300, 'x');
    case 6: return {};
    case 7: return run.input.indexBytes;
    default: return FullPage();
    }
}

// A reply with its header; b damages it: a status other than 200, a length
// that lies, or a byte of the body changed.
Bytes Reply(const Run& run, std::uint8_t a, std::uint8_t b) {
    Bytes body = ReplyBody(run, a);
    if ((b & 0x1F) != 0 && !body.empty()) body[(b * 2654435761u) % body.size()] ^= static_cast<std::uint8_t>(b | 1);
    std::size_t length = body.size();
    if (b & 0x20) length += 7;
    if (b & 0x40 && length > 0) length -= 1;
    const std::string head = std::string(b & 0x80 ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK") +
                             "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
    Bytes reply(head.begin(), head.end());
    reply.insert(reply.end(), body.begin(), body.end());
    return reply;
}

void PrepareDownloadCentre(Run& run) {
    run.settings.values["CoursewareServerHost"] = u"127.0.0.1:9";
    run.settings.values["TariffOperatorName"] = u"运营商";
    run.ctx.settings = &run.settings;
    run.host.network.scriptedReplies = true;
    run.host.network.QueueReply(Reply(run, 0, 0));
}

// ---- The download centre's stored files ----

// What a cached page's slot may be filed under: the home page, the demo
// page's next page, a link of the full page, none, the longest URL a slot
// keeps, and the first of its bytes past that.
std::string CachedUrl(std::uint8_t which) {
    switch (which % 6) {
    case 0: return "/client/localize.jsp";
    case 1: return "/client/next.jsp";
    case 2: return FullPageLink(1);
    case 3: return "";
    case 4: return "/" + std::string(vane::kMaxCachedUrl - 1, 'u');
    default: return "/" + std::string(vane::kMaxCachedUrl, 'u');
    }
}

Bytes CachedPageBytes(const Run& run, std::uint8_t which) {
    switch (which & wp::cached_page::kWhichPage) {
    case 0: return FullPage();
    case 1: return DemoPage();
    case 2: return ReplyBody(run, 1);
    default: return run.input.configBytes;
    }
}

// t.N as the program writes it: header, slot, page, then the pictures it
// stored, each at its place behind the ones before.
Bytes CacheFile(const Run& run, const wp::CachedPagePlan& plan) {
    namespace cp = wp::cached_page;
    namespace pics = wp::cached_pictures;
    const Bytes page = CachedPageBytes(run, plan.page);
    vane::PageFileHeader header;
    header.cursorRow = plan.cursorRow;
    header.topLine = plan.topLine;
    header.pageTotal = static_cast<std::uint32_t>(page.size());
    header.pageReceived = plan.page & cp::kIncomplete ? header.pageTotal / 2 : header.pageTotal;
    const std::size_t pictures = (plan.page & cp::kWhichPage) == 0 ? 5 : (plan.page & cp::kWhichPage) == 1 ? 1 : 0;
    const std::size_t stored = std::min<std::size_t>(plan.pictures & pics::kStoredMask, pictures);
    std::vector<Bytes> pictureBytes;
    for (std::size_t i = 0; i < stored; ++i) {
        Bytes picture = (plan.page & cp::kWhichPage) == 0 ? FullPagePicture(i) : vane::qelgen::CheckerPng(40, 30, 0xFF0000, 0x00FF00);
        if (plan.pictures & pics::kDamaged) picture[(i * 131 + plan.cursorRow) % picture.size()] ^= 0x5A;
        vane::PictureProgress& entry = header.pictures[i];
        entry.total = static_cast<std::uint32_t>(picture.size());
        entry.received = entry.total;
        if (i + 1 == stored && plan.pictures & pics::kLastPartial) {
            entry.received = entry.total / 2;
            picture.resize(entry.received);
        }
        if (plan.pictures & pics::kTotalsLie) entry.total += 4096;
        pictureBytes.push_back(std::move(picture));
    }
    vane::PageCacheSlot slot;
    const std::string url = CachedUrl(plan.page >> cp::kUrlShift & cp::kUrlMask);
    const std::size_t kept = std::min(url.size(), slot.url.size() - 1);
    std::copy_n(url.begin(), kept, slot.url.begin());
    slot.urlLength = static_cast<std::uint8_t>(std::min<std::size_t>(url.size(), 255));
    slot.age = plan.page & cp::kAged ? plan.topLine : 1;

    Bytes file = vane::fuzz::CacheFileBytes(header, slot, page, pictureBytes);
    if (plan.page & cp::kTruncated) file.resize(vane::kPageBytesOffset + page.size() * plan.cursorRow / 256);
    return file;
}

// The background download's record behind the settings, and qelnet.tmp
// holding what it says arrived: the first part of a course.
void PutDownload(const Run& run, Bytes& config, const fs::path& folder) {
    namespace cf = wp::centre_files;
    const std::uint8_t flags = run.centre.flags;
    const Bytes& course = Reading();
    vane::TaskRecord record;
    record.total = static_cast<std::uint32_t>(course.size());
    record.received = flags & cf::kDownloadDone ? record.total : record.total / 2;
    record.inProgress = true;
    record.fileName = "fetched.qel";
    record.urlPath = "/d/fetched.qel";
    record.displayName = std::u16string(vane::kMaxTaskDisplayName, u'课');
    const auto bytes = vane::EncodeTaskRecord(record);
    std::copy(bytes.begin(), bytes.end(), config.begin() + vane::kTaskRecordOffset);
    const std::size_t stored = flags & cf::kTempShort ? record.received / 3 : record.received;
    Run::Put(folder / "qelnet.tmp", Bytes(course.begin(), course.begin() + static_cast<std::ptrdiff_t>(stored)));
}

void Patch(const fs::path& file, const wp::FilePatch& patch) {
    Bytes bytes = ReadWholeFile(file);
    const std::size_t end = std::size_t{patch.offset} + patch.bytes.size();
    if (bytes.size() < end) bytes.resize(end);
    std::copy(patch.bytes.begin(), patch.bytes.end(), bytes.begin() + patch.offset);
    Run::Put(file, bytes);
}

// The centre's folder as an earlier visit left it, then damaged as planned.
void PrepareStoredCentre(Run& run) {
    namespace cf = wp::centre_files;
    PrepareDownloadCentre(run);
    const wp::CentrePlan& plan = run.centre;
    // The courseware folder's qelnet, where the program keeps them.
    const fs::path folder = run.Folder() / "qelnet";
    fs::create_directories(folder);
    if (plan.flags & cf::kSettings) {
        Bytes config(vane::kTaskRecordOffset + vane::kTaskRecordSize, 0);
        config[0] = 1;
        config[1] = plan.storedSlot;
        config[2] = plan.flags & cf::kLargeFont ? 1 : 0;
        config[3] = plan.flags & cf::kTariffShown ? vane::kTariffShown : 0;
        const std::uint32_t now = vane::MinutesSince1601(run.host.SystemClock());
        const std::uint32_t left = now - (plan.flags & cf::kRecentVisit ? 30u : 800u);
        for (std::size_t i = 0; i < 4; ++i) config[4 + i] = static_cast<std::uint8_t>(left >> (8 * i));
        if (plan.flags & cf::kUserId) std::copy_n("fuzz_user-1", 11, config.begin() + 8);
        if (plan.flags & cf::kDownload) PutDownload(run, config, folder);
        Run::Put(folder / "qelnet.cfg", config);
    }
    std::size_t next = 0;
    for (int slot = 0; slot < static_cast<int>(vane::kPageCacheSlots); ++slot) {
        if (!(plan.slots & 1u << slot) || next == plan.pages.size()) continue;
        Run::Put(folder / ("t." + std::to_string(slot)), CacheFile(run, plan.pages[next++]));
    }
    for (const wp::FilePatch& patch : plan.patches) {
        const std::string name = patch.file == wp::kPatchConfig ? "qelnet.cfg"
                                 : patch.file == wp::kPatchTemp ? "qelnet.tmp"
                                                                : "t." + std::to_string(patch.file);
        Patch(folder / name, patch);
    }
}

void EnterDownloadCentre(Run& run) {
    if (!run.Start(u"")) return;
    vane::UiEvent event;
    event.kind = vane::UiEventKind::SwitchModeRequest;
    event.a = vane::kDownloadCentre;
    run.Deliver(event);
}

// True when the plan leaves a download interrupted half-way whose record
// and qelnet.tmp no patch changes.
bool PlansInterruptedDownload(const wp::CentrePlan& plan) {
    namespace cf = wp::centre_files;
    const bool interrupted = plan.flags & cf::kSettings && plan.flags & cf::kDownload && !(plan.flags & cf::kDownloadDone);
    return interrupted && std::none_of(plan.patches.begin(), plan.patches.end(), [](const wp::FilePatch& patch) {
               return patch.file >= wp::kPatchConfig;
           });
}

// Once the centre is up and connected, a planned interrupted download is
// offered for continuing: stored files the program never read cannot pass.
void EnterStoredCentre(Run& run) {
    EnterDownloadCentre(run);
    const vane::DownloadWork* work = run.ctx.downloadWork.get();
    if (!PlansInterruptedDownload(run.centre) || !run.running || run.ctx.screenMode != vane::kDownloadCentre ||
        work == nullptr || !work->setUp)
        return;
    if (std::none_of(run.host.boxes.begin(), run.host.boxes.end(), [](const vane::headless::ShownBox& box) {
            return box.request.text == u"是否继续上次未完成的下载?";
        }))
        Fail("a planned interrupted download was not offered for continuing");
}

constexpr Scenario kScenarios[] = {
    {"listening", PrepareListening, OpenFirstCourse},
    {"listening embedded", PrepareEmbedded, OpenFirstCourse},
    {"reading", PrepareReading, OpenFirstCourse},
    {"sentences", PrepareSentences, OpenFirstCourse},
    {"moved in from outside", PrepareMovedIn, StartNamingFirst},
    {"package opened", PreparePackage, StartNamingFirst},
    {"package handed over", PreparePackage, HandOverPackage},
    {"library list", PrepareLibrary, ShowLibrary},
    {"exam", PrepareExam, OpenFirstCourse},
    {"word drill", PrepareDrill, OpenFirstCourse},
    {"dictionary", PrepareDictionaries, OpenFirstDictionary},
    {"pop-up dictionary", PrepareReadingWithDictionaries, OpenPopupOverReading},
    {"download centre", PrepareDownloadCentre, EnterDownloadCentre},
    {"download centre from its stored files", PrepareStoredCentre, EnterStoredCentre},
    {"the dictionary list's second row", PrepareDictionaries, OpenSecondDictionary},
};

// ---- The hostile starting state ----

void MakeLink(const fs::path& target, const fs::path& link) {
    std::error_code ignored;
    fs::create_symlink(target, link, ignored);
}

void PrepareStartState(Run& run) {
    namespace ss = wp::start_state;
    const wp::Input& in = run.input;
    const fs::path config = run.Data() / "qel.cfg";
    if (in.flags & ss::kHostileConfig) {
        Bytes bytes = in.configBytes;
        if (in.configOffset != 0xFFFF) {
            bytes.assign(vane::config::kSize, 0);
            bytes[0] = vane::config::kMarker;
            const std::size_t at = in.configOffset % vane::config::kSize;
            for (std::size_t i = 0; i < in.configBytes.size() && at + i < bytes.size(); ++i)
                bytes[at + i] = in.configBytes[i];
        }
        Run::Put(config, bytes);
    }
    if (in.flags & ss::kHostileIndex) Run::Put(run.Data() / "qelkj.dat", in.indexBytes);

    // The outside folder: what links lead to; it must not change.
    const fs::path out = run.outside.Path();
    fs::create_directories(out / "folder");
    Run::Put(out / "course.qel", Reading());
    Run::Put(out / "course.mp3", Companion());
    Run::Put(out / "notes.txt", Bytes{'k', 'e', 'e', 'p'});
    Run::Put(out / "folder" / "inner.qel", PlainListening());
    if (in.flags & ss::kOutsideLinks) {
        MakeLink(out / "course.qel", run.Folder() / "linked.qel");
        MakeLink(out / "course.mp3", run.Folder() / "linked.mp3");
        MakeLink(out / "folder", run.Folder() / "linked folder");
        MakeLink(out / "notes.txt", run.Folder() / "notes.qel");
        MakeLink(out / "folder", run.root.Path() / "Temp" / "linked folder");
        run.paths.push_back(run.Device(run.Folder() / "linked.qel"));
        run.paths.push_back(run.Device(run.Folder() / "linked folder" / "inner.qel"));
    }
    if (in.flags & ss::kDanglingLinks) {
        MakeLink(out / "gone.qel", run.Folder() / "gone.qel");
        MakeLink(out / "gone.mp3", run.Folder() / "reading.mp3");
        MakeLink(out / "gone", run.Folder() / "gone folder");
        run.paths.push_back(run.Device(run.Folder() / "gone.qel"));
    }
    if (in.flags & ss::kWrongKinds) {
        std::error_code ignored;
        fs::create_directories(run.Folder() / "folder.qel", ignored);
        fs::create_directories(run.Folder() / "sentences.mp3", ignored);
        ::mkfifo((run.Folder() / "pipe.qel").c_str(), 0644);
        ::mkfifo((run.Folder() / "embedded.mp3").c_str(), 0644);
        ::mkfifo((run.Data() / "qel_res.dat").c_str(), 0644);
        run.paths.push_back(run.Device(run.Folder() / "pipe.qel"));
        run.paths.push_back(run.Device(run.Folder() / "folder.qel"));
    }
    if (in.flags & ss::kPackageNames) {
        run.PutOther(run.Folder() / "B.QEL", Bytes(64, 'x'));
        run.PutOther(run.Folder() / "b.mp3", Bytes(32, 0));
    }
    if (in.flags & ss::kReadOnly) {
        for (const auto& [path, bytes] : run.courses) ::chmod(path.c_str(), 0444);
        ::chmod((run.Folder() / "listen.mp3").c_str(), 0444);
    }
    if (in.flags & ss::kDataFileLinks) {
        std::error_code exists;
        if (!fs::exists(config, exists)) MakeLink(out / "notes.txt", config);
        if (!fs::exists(run.Data() / "qelkj.dat", exists)) MakeLink(out / "course.mp3", run.Data() / "qelkj.dat");
    }
    run.paths.push_back(u"\\My Documents\\Verbanta\\missing.qel");
    run.paths.push_back(u"\\Host\\etc\\passwd");
    run.paths.push_back(u"\\My Documents\\Verbanta\\..\\..\\x.qel");
}

// ---- Steps ----

constexpr std::uint32_t kKeys[] = {vane::vk::Back, vane::vk::Return, vane::vk::Left, vane::vk::Up,
                                   vane::vk::Right, vane::vk::Down, vane::vk::F1, vane::vk::F2,
                                   vane::vk::F8};
constexpr vane::CommandId kCommands[] = {
    vane::cmd::kOk, vane::cmd::kCancel, vane::cmd::kPause, vane::cmd::kExit, vane::cmd::kChooseCourseware,
    vane::cmd::kDictionarySettings, vane::cmd::kMainScreen, vane::cmd::kDictionary, vane::cmd::kVolume, vane::cmd::kAbout,
    vane::cmd::kHelp, vane::cmd::kLookUp, vane::cmd::kPopupCancel, vane::cmd::kPopupSelect, vane::cmd::kPopupDelete,
    vane::cmd::kPopupSave, vane::cmd::kPopupRefresh, vane::cmd::kMenuButton};

// What a learner types into the word-entry box: prefixes, a whole word, a
// capitalised and a Chinese one, nothing, and more than the box holds; a
// word longer than a line with a transcription to match, and one whose note
// holds Chinese brackets.
const std::u16string kTexts[] = {u"a", u"ap", u"apple", u"Walk", u"walk", u"中", u"", std::u16string(120, u'z'),
                                 u"able", u"zzz", u"supercalifragilisticexpialidocious", u"look"};

// A digit, a key of the table or, on the landscape profile's keyboard
// (b from 128 on), a letter.
std::uint32_t KeyOf(const vane::ScreenProfile& profile, const wp::Step& step) {
    if (profile.id == vane::ProfileId::Landscape && step.b >= 128) return 'A' + step.a % 26u;
    return step.a < 10 ? vane::vk::Digit0 + step.a : kKeys[step.a % std::size(kKeys)];
}

void Collect(const vane::headless::HeadlessMenu& menu, std::vector<std::uint32_t>& ids) {
    for (const auto& item : menu.items) {
        if (item.submenu) Collect(*item.submenu, ids);
        else if (!item.label.empty() && item.enabled) ids.push_back(item.id);
    }
}

void Pen(Run& run, int x0, int y0, int x1, int y1) {
    run.Deliver(Event(vane::UiEventKind::PenDown, static_cast<std::uint32_t>(x0), y0));
    run.Deliver(Event(vane::UiEventKind::PenUp, static_cast<std::uint32_t>(x1), y1));
}

int Scale(std::uint8_t share, int size) { return share * size / 256; }

void QueueDialogAnswer(Run& run, std::uint8_t a, std::uint8_t b) {
    using vane::headless::DialogStep;
    vane::headless::DialogScript script;
    script.failToOpen = a % 8 == 7;
    switch (a % 4) {
    case 0: script.steps.push_back(DialogStep::Ok()); break;
    case 1: script.steps.push_back(DialogStep::Cancel()); break;
    case 2: script.steps.push_back(DialogStep::Back()); break;
    default:
        // Changes one control the way a learner can, then confirms.
        script.steps.push_back(DialogStep::Run([b](vane::headless::HeadlessDialogWindow& dialog) {
            if (dialog.controls.empty()) return;
            vane::headless::HeadlessControl& control = dialog.controls[b % dialog.controls.size()];
            const bool list = control.kind == vane::DialogControlKind::DropDownList ||
                              control.kind == vane::DialogControlKind::SpinList;
            if (list && !control.entries.empty())
                dialog.SetSelection(control.id, b % static_cast<int>(control.entries.size()));
            else if (control.kind == vane::DialogControlKind::CheckBox)
                dialog.SetCheck(control.id, !control.checked);
        }));
        script.steps.push_back(DialogStep::Ok());
    }
    run.host.dialogScripts.push_back(std::move(script));
    run.host.questionAnswers.push_back(b & 1);
}

void DeleteStep(Run& run, std::uint8_t a, std::uint8_t b) {
    if (a % 2 == 0) {
        run.host.questionAnswers.push_front(true);
        run.Deliver(Event(vane::UiEventKind::Command, vane::cmd::kPopupDelete));
        return;
    }
    if (run.courses.empty()) return;
    auto course = run.courses.begin();
    std::advance(course, b % run.courses.size());
    std::error_code ignored;
    fs::remove(run.files.Current(course->first), ignored);
    run.deleted = true;
}

void AudioEvent(Run& run, std::uint8_t a, std::uint8_t b) {
    vane::UiEvent event = Event(vane::UiEventKind::AudioNotify, a % 8, std::int64_t{b} * 1000);
    if (run.ctx.globalPlayer) event.stamp = run.ctx.globalPlayer->Generation() - (a >= 128 ? 1 : 0);
    if (!run.running) return;
    run.host.PostEvent(event);
    run.Pump();
}

void RunStep(Run& run, const wp::Step& step) {
    const auto& profile = *run.ctx.profile;
    const int w = profile.screenWidth, h = profile.screenHeight;
    switch (step.op) {
    case wp::Op::Key:
        run.Deliver(Event(vane::UiEventKind::KeyDown, KeyOf(profile, step)));
        break;
    case wp::Op::Tap:
        Pen(run, Scale(step.a, w), Scale(step.b, h), Scale(step.a, w), Scale(step.b, h));
        break;
    case wp::Op::Drag:
        Pen(run, Scale(step.a, w), Scale(step.b, h), Scale(step.b, w), Scale(step.a, h));
        break;
    case wp::Op::Command:
        run.Deliver(Event(vane::UiEventKind::Command, step.a < 10 ? step.a : kCommands[step.a % std::size(kCommands)]));
        break;
    case wp::Op::Menu: {
        if (!run.running) break;
        if (step.b & 1) {
            run.host.PressSoftKey(step.b & 2);
        } else if (auto* bar = run.host.TopBar()) {
            std::vector<std::uint32_t> ids;
            Collect(bar->menu, ids);
            if (!ids.empty()) run.host.ChooseMenuItem(ids[step.a % ids.size()]);
        }
        run.Pump();
        break;
    }
    case wp::Op::DialogAnswer:
        QueueDialogAnswer(run, step.a, step.b);
        break;
    case wp::Op::Ticks: {
        const std::uint64_t ms = std::min<std::uint64_t>(100u * (step.a % 64 + 1), kMaxVirtualMs - run.virtualMs);
        run.virtualMs += ms;
        if (run.running && ms > 0) run.host.Advance(ms);
        run.Pump();
        break;
    }
    case wp::Op::AudioBuffers: {
        const std::size_t n = std::min<std::size_t>(step.a % 16 + 1, kMaxBuffers - run.buffers);
        for (std::size_t i = 0; i < n && run.running && run.host.waveOut; ++i) {
            if (run.host.waveOut->Complete(1) != 1) break;
            ++run.buffers;
            run.Pump();
        }
        break;
    }
    case wp::Op::AudioEvent:
        AudioEvent(run, step.a, step.b);
        break;
    case wp::Op::ModeSwitch:
        if (run.modeSwitches == kMaxModeSwitches) break;
        ++run.modeSwitches;
        run.Deliver(Event(vane::UiEventKind::SwitchModeRequest, step.a % vane::config::kModeCount));
        break;
    case wp::Op::Restart:
        if (run.restarts == kMaxRestarts) break;
        ++run.restarts;
        run.Stop();
        run.Start(step.a & 1 ? run.paths[step.b % run.paths.size()] : u"");
        break;
    case wp::Op::ForwardedPath: {
        vane::UiEvent event = Event(vane::UiEventKind::ForwardedPath);
        event.payload = vane::EncodeForwardedPath(run.paths[step.a % run.paths.size()]);
        if (step.b & 1) event.payload[step.b % event.payload.size()] ^= static_cast<std::uint8_t>(step.b);
        run.Deliver(event);
        break;
    }
    case wp::Op::FailAllocation:
        run.host.failAllocationNumber = run.host.allocations + 1 + step.a % 8;
        break;
    case wp::Op::Delete:
        DeleteStep(run, step.a, step.b);
        break;
    case wp::Op::Paint:
        switch (step.a % 5) {
        case 0: run.Deliver(Event(vane::UiEventKind::Activate)); break;
        case 1: run.Deliver(Event(vane::UiEventKind::Deactivate)); break;
        case 2: run.Deliver(Event(vane::UiEventKind::Paint)); break;
        case 3: run.Deliver(Event(vane::UiEventKind::PowerTransition, vane::kPowerStateSuspend)); break;
        default: run.Deliver(Event(vane::UiEventKind::PowerTransition, vane::kPowerStateIdle)); break;
        }
        break;
    case wp::Op::Type:
        if (run.running) run.host.SetWordEntryText(kTexts[step.a % std::size(kTexts)]);
        run.Pump();
        break;
    case wp::Op::Reply:
        run.host.network.QueueReply(Reply(run, step.a, step.b));
        break;
    case wp::Op::Count:
        break;
    }
}

// ---- Checks ----

struct Entry {
    fs::file_type type;
    Bytes bytes;
    bool operator==(const Entry&) const = default;
};

// Every entry below folder, links as links (never followed).
std::map<fs::path, Entry> Snapshot(const fs::path& folder) {
    std::map<fs::path, Entry> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::file_type type = it->symlink_status(ec).type();
        entries[it->path()] = {type, type == fs::file_type::regular ? ReadWholeFile(it->path()) : Bytes{}};
    }
    return entries;
}

void CheckConfig(const Run& run) {
    if (!run.startedOnce) return;
    const fs::path config = run.Data() / "qel.cfg";
    std::error_code ec;
    if (fs::symlink_status(config, ec).type() != fs::file_type::regular) Fail("qel.cfg is not a file");
    const Bytes now = ReadWholeFile(config);
    if (now.size() < vane::config::kSize || now[0] != vane::config::kMarker) Fail("qel.cfg is not whole");
}

void CheckNoTemporaryFile(const Run& run) {
    for (const auto& [path, entry] : Snapshot(run.root.Path())) {
        const std::string name = path.filename().string();
        if (name.size() > 6 && name[0] == '.' && name.ends_with(".part")) Fail("a temporary file was left");
    }
}

bool InsideWritten(const wp::WrittenRanges* written, std::uint64_t at) {
    return written && std::any_of(written->begin(), written->end(), [at](const auto& range) {
               return range.first <= at && at < range.second;
           });
}

void CheckCourseware(const Run& run) {
    for (const auto& [start, bytes] : run.courses) {
        const fs::path now = run.files.Current(start);
        std::error_code ec;
        if (fs::symlink_status(now, ec).type() != fs::file_type::regular) {
            if (!run.deleted) Fail("a courseware is gone though nothing deleted it");
            continue;
        }
        const Bytes after = ReadWholeFile(now);
        if (after.size() != bytes.size()) Fail("a courseware changed its size");
        const wp::WrittenRanges* written = run.files.Written(now);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (after[i] != bytes[i] && !InsideWritten(written, i)) Fail("a courseware byte the program never wrote changed");
        }
    }
    for (const auto& [start, bytes] : run.others) {
        const fs::path now = run.files.Current(start);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(now, ec))) continue;  // moved on or deleted with its course
        if (ReadWholeFile(now) != bytes) Fail("a file that is no courseware was changed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wp::Input input = wp::Decode({data, size});
    const Scenario& scenario = kScenarios[input.scenario % std::size(kScenarios)];
    Run run(input);
    scenario.prepare(run);
    PrepareStartState(run);
    const auto outsideBefore = Snapshot(run.outside.Path());

    scenario.start(run);
    for (const wp::Step& step : input.steps) RunStep(run, step);
    run.Stop();

    if (Snapshot(run.outside.Path()) != outsideBefore) Fail("something outside the device root changed");
    CheckConfig(run);
    CheckNoTemporaryFile(run);
    CheckCourseware(run);
    return 0;
}
