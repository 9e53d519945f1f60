/*
 * Writes the demo package: a dialogue course is first spoken into a private temporary folder, and
 * its courseware and companion audio are read back into memory. A story courseware is built
 * straight into memory, and the three become the entries of one package file. ScratchFolder owns
 * the temporary folder and deletes it when WriteDemoPackage returns, which is after every byte has
 * been read from it.
 */
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "tools/qelgen/container.h"
#include "tools/qelgen/demo.h"
#include "tools/qelgen/listen_demo.h"
#include "tools/qelgen/package.h"
#include "tools/qelgen/text_demo.h"

namespace vane::qelgen {
namespace {

// A file that cannot be opened yields an empty vector, because the two stream iterators compare
// equal at once.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own under the temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelgen-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place and creates the folder. On failure path_ stays
        // empty; WriteDemoPackage checks for that, and the destructor then removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        // Removal errors go into this code and are dropped, since a destructor has no way to
        // report them.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

bool WriteDemoPackage(const std::filesystem::path& path) {
    // The dialogue is spoken into files first, as for the demo library.
    const ScratchFolder scratch;
    if (scratch.Path().empty()) return false;
    bool spoken = false;
    if (!WriteDialogueCourse(scratch.Path() / "dialogue.qel", u"包中对话 Dialogue", 90101, spoken)) return false;
    CoursewarePlan story;
    story.courseType = 2;
    story.title = u"包中故事 Story";
    story.courseId = 90102;
    PackagePlan plan;
    // Both scratch files are read into the plan here, before scratch goes out of scope and its
    // folder is deleted.
    plan.entries = {
        {"dialogue.qel", ReadBytes(scratch.Path() / "dialogue.qel"), {}, {}},
        {"dialogue.mp3", ReadBytes(scratch.Path() / "dialogue.mp3"), {}, {}},
        {"story.qel", BuildCourseware(story, WriteDemoStory).bytes, {}, {}},
    };
    return WriteFileBytes(path, BuildPackage(plan).bytes);
}

}  // namespace vane::qelgen
