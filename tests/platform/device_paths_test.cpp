/*
 * Checks DevicePathMap, which turns backslashed device paths into host paths and back. It maps a
 * root folder for the device and numbered storage cards, looks names up without regard to case,
 * uses a \Host prefix for the rest of the host, and refuses paths that cannot be held. Other tests
 * cover the UTF-8/UTF-16 conversion it relies on and how the device root is chosen and prepared. A
 * fixture builds a small tree in a temporary folder and maps it.
 */
#include "platform/posix/device_paths.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "tests/temp_folder.h"

namespace vane::posix {
namespace {

namespace fs = std::filesystem;

// The device form of an absolute host path: "/tmp/x" gives "\tmp\x".
std::u16string Backslashed(const fs::path& path) {
    std::u16string out;
    // relative_path drops the leading /, so each remaining part gets exactly one backslash before
    // it and is converted to UTF-16.
    for (const fs::path& part : path.relative_path()) {
        out += u'\\';
        out += *Utf8ToUtf16(part.string());
    }
    return out;
}

class DevicePathTest : public ::testing::Test {
protected:
    DevicePathTest() {
        // root/ABC and root/abc differ only in case, so these tests need a case-sensitive host
        // file system to show which match wins.
        for (const char* folder : {"root/My Documents/Courses", "root/\xC3\x84rger", "root/ABC",
                                   "root/abc", "card1", "card2/Notes", "elsewhere"}) {
            fs::create_directories(Tmp() / folder);
        }
        std::ofstream(Tmp() / "root/My Documents/Courses/Lesson.QEL") << "x";
        std::ofstream(Tmp() / "elsewhere/File.txt") << "x";
    }

    const fs::path& Tmp() const { return tmp_.Path(); }
    DevicePathMap Map() const {
        // The first card appears on the device as \Storage Card and the second as \Storage Card2,
        // as the cases below show.
        return DevicePathMap({Tmp() / "root", {Tmp() / "card1", Tmp() / "card2"}});
    }

private:
    testing::TempFolder tmp_;
};

TEST_F(DevicePathTest, MapsDevicePathsOntoHostFolders) {
    struct Case {
        std::u16string device;
        const char* host;  // relative to the temporary folder
    };
    // Each part is matched without regard to case against what exists, and the exact spelling
    // wins; parts that do not exist, like New Folder\Sub\A.txt, are kept as written, and a
    // trailing backslash is ignored. Card names count only for cards that exist, so Card3, Card1
    // and Card02 are ordinary folders under the root.
    const Case cases[] = {
        {u"\\", "root"},
        {u"\\My Documents", "root/My Documents"},
        {u"\\My Documents\\", "root/My Documents"},
        {u"\\my documents\\COURSES\\lesson.qel", "root/My Documents/Courses/Lesson.QEL"},
        {u"\\My Documents\\New Folder\\Sub\\A.txt", "root/My Documents/New Folder/Sub/A.txt"},
        {u"\\\u00e4RGER", "root/\xC3\x84rger"},
        {u"\\abc", "root/abc"},  // the exact name wins
        {u"\\Abc", "root/ABC"},  // else the first match in byte order
        {u"\\Storage Card", "card1"},
        {u"\\storage card\\x.qel", "card1/x.qel"},
        {u"\\STORAGE CARD2\\notes", "card2/Notes"},
        {u"\\Storage Card3\\a", "root/Storage Card3/a"},  // no third card
        {u"\\Storage Card1", "root/Storage Card1"},
        {u"\\Storage Card02", "root/Storage Card02"},
    };
    const DevicePathMap map = Map();
    for (const Case& c : cases) {
        const auto host = map.ToHost(c.device);
        ASSERT_TRUE(host.has_value()) << *Utf16ToUtf8(c.device);
        EXPECT_EQ(*host, Tmp() / c.host) << *Utf16ToUtf8(c.device);
    }
}

TEST_F(DevicePathTest, HostPathsKeepTheirCaseAndAreLookedUpLikeTheRest) {
    const DevicePathMap map = Map();
    // \host is matched without regard to case, and the host path after it is looked up the same
    // way, so ELSEWHERE and file.TXT find the real names.
    EXPECT_EQ(map.ToHost(u"\\host" + Backslashed(Tmp()) + u"\\ELSEWHERE\\file.TXT"),
              Tmp() / "elsewhere/File.txt");
    // \Host alone names the host's root folder.
    EXPECT_EQ(map.ToHost(u"\\Host"), fs::path("/"));
}

TEST_F(DevicePathTest, RefusesPathsTheDeviceCannotHold) {
    // Refused inputs are the empty path, a path with no leading backslash, . or .. parts, empty
    // parts, forward slashes, an embedded NUL and an unpaired surrogate; the size is printed
    // because the text may not convert.
    const std::u16string refused[] = {
        u"",
        u"My Documents",
        u"\\..",
        u"\\My Documents\\..\\..\\etc",
        u"\\Host\\..\\etc",
        u"\\Storage Card\\..",
        u"\\.\\a",
        u"\\a\\\\b",
        u"\\\\",
        u"\\a/b",
        u"\\Host\\tmp/../etc",
        std::u16string(u"\\a\0b", 4),
        std::u16string(u"\\a") + char16_t(0xD800),
    };
    const DevicePathMap map = Map();
    for (const std::u16string& device : refused) {
        EXPECT_FALSE(map.ToHost(device).has_value()) << device.size();
    }
}

TEST_F(DevicePathTest, ToDeviceNamesHostPathsAndRoundTrips) {
    struct Case {
        const char* host;  // relative to the temporary folder
        std::u16string device;
    };
    // Host paths outside the root and the cards are named through \Host followed by their full
    // path.
    const std::u16string tmp = u"\\Host" + Backslashed(Tmp());
    const Case cases[] = {
        {"root", u"\\"},
        {"root/My Documents/Courses/Lesson.QEL", u"\\My Documents\\Courses\\Lesson.QEL"},
        {"root/My Documents/../\xC3\x84rger/", u"\\\u00c4rger"},
        {"card1", u"\\Storage Card"},
        {"card2/Notes/n.txt", u"\\Storage Card2\\Notes\\n.txt"},
        {"elsewhere/File.txt", tmp + u"\\elsewhere\\File.txt"},
        // Names the device would read as \Host or as a card go through \Host.
        {"root/Host/x", tmp + u"\\root\\Host\\x"},
        {"root/storage card2", tmp + u"\\root\\storage card2"},
        {"root/Storage Card3", u"\\Storage Card3"},
    };
    const DevicePathMap map = Map();
    for (const Case& c : cases) {
        const std::u16string device = map.ToDevice(Tmp() / c.host);
        EXPECT_EQ(device, c.device) << c.host;
        // ToHost gives back the normalized path: root/My Documents/../X/ normalizes to root/X/,
        // whose filename is empty, so taking the parent drops the trailing slash.
        fs::path expected = (Tmp() / c.host).lexically_normal();
        if (!expected.has_filename()) {
            expected = expected.parent_path();
        }
        EXPECT_EQ(map.ToHost(device), expected) << c.host;
    }
}

TEST_F(DevicePathTest, ToDeviceRefusesNamesTheDeviceCannotSpell) {
    const DevicePathMap map = Map();
    // An empty result means refusal: a backslash inside a host name would split it on the device,
    // and invalid UTF-8 cannot be spelled in UTF-16.
    EXPECT_EQ(map.ToDevice(Tmp() / "elsewhere/a\\b"), u"");
    EXPECT_EQ(map.ToDevice(Tmp() / "root/\xFF.qel"), u"");
}

TEST(Utf, ConvertsValidTextBothWays) {
    // Covers one-, three- and four-byte UTF-8 sequences; the last becomes a surrogate pair in
    // UTF-16.
    const std::string utf8 = "a\xE4\xB8\xAD\xF0\x9F\x98\x80";
    const std::u16string utf16 = u"a\u4e2d\U0001F600";
    EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
    EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
}

TEST(Utf, RejectsInvalidText) {
    // Malformed UTF-8, and unpaired or misordered surrogates in UTF-16, both give nullopt.
    for (const char* bad :
         {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8", "\x80", "a\xFF"}) {
        EXPECT_FALSE(Utf8ToUtf16(bad).has_value()) << bad;
    }
    for (const std::u16string& bad :
         {std::u16string(1, char16_t(0xD800)), std::u16string(u"a") + char16_t(0xDC00),
          std::u16string(1, char16_t(0xD83D)) + u"a"}) {
        EXPECT_FALSE(Utf16ToUtf8(bad).has_value());
    }
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // Saves the current value before changing it; a null value unsets the variable.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // A variable that was not set is recorded as absent, so the destructor unsets it rather
        // than setting it to an empty string.
        saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Restores in reverse order, so a variable set twice ends at the value saved first, the
        // one it had before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->present) {
                ::setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                ::unsetenv(it->name.c_str());
            }
        }
    }

private:
    struct Saved {
        std::string name;
        bool present;
        std::string value;
    };
    std::vector<Saved> saved_;
};

TEST(DefaultDeviceRoot, PrefersTheVariableThenXdgDataHome) {
    struct Case {
        const char* deviceRoot;
        const char* dataHome;
        Edition edition;
        const char* expected;
    };
    // An empty VANE_DEVICE_ROOT counts as unset, a relative XDG_DATA_HOME is ignored in favour of
    // $HOME/.local/share, and the edition picks the folder name.
    const Case cases[] = {
        {"/dev-root", "/data", Edition::PocketPc, "/dev-root"},
        {nullptr, "/data", Edition::PocketPc, "/data/penvane"},
        {"", "/data", Edition::Smartphone, "/data/keyvane"},
        {nullptr, "relative", Edition::PocketPc, "/home/u/.local/share/penvane"},
        {nullptr, nullptr, Edition::Smartphone, "/home/u/.local/share/keyvane"},
    };
    for (const Case& c : cases) {
        // A fresh ScopedEnv for each case puts the environment back after that case.
        ScopedEnv env;
        env.Set("HOME", "/home/u");
        env.Set("VANE_DEVICE_ROOT", c.deviceRoot);
        env.Set("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(DefaultDeviceRoot(c.edition), fs::path(c.expected)) << c.expected;
    }
}

TEST(PrepareDeviceRoot, CreatesAPrivateRootWithMyDocuments) {
    const testing::TempFolder tmp;
    const fs::path root = tmp.Path() / "data/penvane";
    ASSERT_TRUE(PrepareDeviceRoot(root));
    // Running it again on a root that already exists must still succeed.
    ASSERT_TRUE(PrepareDeviceRoot(root));  // again, when everything exists
    struct stat info {};
    ASSERT_EQ(::stat(root.c_str(), &info), 0);
    // Only the owner may read, write or enter the root.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_directory(root / "My Documents"));

    std::ofstream(tmp.Path() / "file") << "x";
    // A regular file where the root should be makes it fail.
    EXPECT_FALSE(PrepareDeviceRoot(tmp.Path() / "file"));
}

}  // namespace
}  // namespace vane::posix
