/*
 * Lays out the demo server's download area under folder. Under d/ it writes a reading courseware
 * and a package that wraps a second courseware. Under client/ it saves the download manager page
 * under two names and writes the queue file downloads.lst, which names the two d/ files. The
 * directories are made first, and the queue is written last, after every file it lists.
 */
#include "tools/qelgen/demo_downloads.h"

#include <fstream>

#include "tools/qelgen/container.h"
#include "tools/qelgen/demo.h"
#include "tools/qelgen/package.h"
#include "tools/qelgen/page_builder.h"
#include "tools/qelgen/text_demo.h"

namespace vane::qelgen {
namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kDarkRed{160, 0, 0};

// A reading courseware the learner can open once it has arrived, under a
// title and course id of its own. A work area of 64 KiB gives a long text a
// window that moves on.
Bytes DemoLesson(std::u16string title, std::uint32_t courseId, void (*writeContent)(ByteWriter&)) {
    CoursewarePlan plan;
    plan.courseType = 2;
    plan.title = std::move(title);
    plan.courseId = courseId;
    plan.workSize = 65536;
    return BuildCourseware(plan, writeContent).bytes;
}

// One page serves as both downmag.jsp and downpage.jsp. Both start links point to downpage.jsp, so
// following either one shows this same page again, and Back leads to localize.jsp.
Bytes ManagerPage() {
    PageBuilder b;
    b.Title(u"下载管理 Downloads");
    b.DownloadStatusBar();
    b.CentredText(kDarkRed, u"后台下载 Background downloads");
    b.EmptyLine();
    b.Link(kBlue, 3, 9, u"开始下载 Start downloading", "/client/downpage.jsp");
    b.Link(kBlue, 3, 7, u"重新下载 Start again from the beginning", "/client/downpage.jsp");
    b.Link(kBlue, 0, 11, u"上一页 Back", "/client/localize.jsp");
    return b.Finish();
}

}  // namespace

bool WriteDemoDownloads(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder / "d", error);
    std::filesystem::create_directories(folder / "client", error);
    // create_directories reports through error instead of throwing; only the state left after both
    // calls is checked.
    if (error) return false;
    PackagePlan package;
    PackageEntryPlan unit;
    unit.name = "demo-unit.qel";
    unit.data = DemoLesson(u"下载的包 Downloaded unit", 90202, WriteDemoStory);
    package.entries.push_back(unit);
    if (!WriteFileBytes(folder / "d" / "demo-lesson.qel", DemoLesson(u"下载的课 Downloaded lesson", 90201, WriteDemoReading)) ||
        !WriteFileBytes(folder / "d" / "demo-pack.qep", BuildPackage(package).bytes) ||
        !WriteFileBytes(folder / "client" / "downmag.jsp", ManagerPage()) ||
        !WriteFileBytes(folder / "client" / "downpage.jsp", ManagerPage())) {
        return false;
    }
    // Binary mode keeps each line ending a bare newline, and the display names are UTF-8 bytes
    // written as escapes. Returning the stream's state turns a failed open or write into false.
    std::ofstream queue(folder / "client" / "downloads.lst", std::ios::binary);
    queue << "/d/demo-lesson.qel\t\xE4\xB8\x8B\xE8\xBD\xBD\xE7\x9A\x84\xE8\xAF\xBE Downloaded lesson\n"
          << "/d/demo-pack.qep\t\xE4\xB8\x8B\xE8\xBD\xBD\xE7\x9A\x84\xE5\x8C\x85 Downloaded unit\n";
    return static_cast<bool>(queue);
}

}  // namespace vane::qelgen
