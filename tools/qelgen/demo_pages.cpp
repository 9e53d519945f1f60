/*
 * Writes the demo server's files under one folder. It first creates the client, pic and clip
 * folders. It then compiles the home page, the links page and two reply pages with PageBuilder,
 * and writes a raw action reply, the downloads, a checker picture and a welcome clip. The targets
 * of the home page's links are the files written here. The writes are chained with &&, so the
 * first failure stops the rest and returns false.
 */
#include "tools/qelgen/demo_pages.h"

#include <array>
#include <string>

#include "tools/qelgen/demo.h"
#include "tools/qelgen/demo_downloads.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/page_builder.h"
#include "tools/qelgen/speech.h"

namespace vane::qelgen {
namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kDarkRed{160, 0, 0};

// The two numbers in each Link call are handed to PageBuilder as they stand. The relative targets
// all name files that WriteDemoPages writes: the links, search, phone, action and localize pages,
// the clip and the picture.
Bytes HomePage() {
    PageBuilder b;
    b.Title(u"演示下载中心");
    b.UserId("demo_user");
    b.StatusText({0, 0, 128}, u"欢迎来到演示服务器 — welcome to the demo server, a long status line that scrolls",
                 {230, 230, 255});
    b.CentredText(kDarkRed, u"Zorvel 下载中心演示", {255, 240, 200});
    b.EmptyLine();
    b.Link(kBlue, 1, 0, u"链接示例 Links", "/client/links.jsp");
    b.Link(kBlue, 2, 3, u"输入表单 Search the library", "/client/search.jsp");
    b.Link(kBlue, 3, 2, u"手机号码 Phone number (digits)", "/client/phone.jsp");
    b.Link(kBlue, 4, 8, u"服务器操作 Server action", "/client/action.jsp");
    b.Link(kBlue, 0, 1, u"外部网页 Outside page (browser)", "http://127.0.0.1/");
    b.Link(kBlue, 0, 12, u"重新载入 Reload this page", "/client/localize.jsp");
    b.Link(kBlue, 0, 10, u"听一段 Play a clip", "/clip/welcome.mp3");
    b.Link(kBlack, 0, 13,
           u"多行文本：this text is long enough to wrap over several lines of the page view.\n"
           u"第二段 A second paragraph.\n第三段 And a third.\n"
           u"本中心的课件分为三类（1）阅读课件，供逐句阅读和收听；（2）单词课件，供记忆单词；（3）试卷，供答题练习。",
           "", {245, 245, 245});
    b.Link(kBlack, 0, 0,
           u"A text line whose first line is far too long to fit on one line of the screen and so it is truncated",
           "");
    // The 120 by 60 size matches the checker picture that WriteDemoPages writes to pic/demo.png.
    b.Picture(1, 120, 60, "/pic/demo.png");
    b.Link(kBlue, 0, 0, u"页面末尾 End of the page", "/client/links.jsp");
    return b.Finish();
}

Bytes LinksPage() {
    PageBuilder b;
    b.Title(u"链接 Links");
    b.DownloadStatusBar();
    b.Background({250, 250, 235});
    // There are forty links; the label digit is i % 10 and the first number is i % 26. For i = 12
    // that gives 12 and the label "第 2 项 item", and for i = 26 it gives 0 and "第 6 项 item". An
    // empty line follows every fifth link.
    for (int i = 1; i <= 40; ++i) {
        b.Link(kBlue, static_cast<unsigned>(i % 26), 0, u"第 " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u" 项 item",
               "/client/links.jsp");
        if (i % 5 == 0) b.EmptyLine();
    }
    b.Link(kBlue, 0, 11, u"上一页 Back", "/client/localize.jsp");
    return b.Finish();
}

// The search and phone pages share this page; they differ only in the title.
Bytes ReplyPage(std::u16string_view title) {
    PageBuilder b;
    b.Title(title);
    b.CentredText(kDarkRed, u"服务器收到了您的输入。The server got your input.");
    b.Link(kBlue, 0, 11, u"上一页 Back", "/client/localize.jsp");
    return b.Finish();
}

// The home page's clip: spoken when espeak-ng and lame are installed, else
// three seconds of silence that still shows the download and the playing.
bool WriteClip(const std::filesystem::path& mp3) {
    const std::array<std::u16string, 1> sentences{u"Welcome to the demo server. Enjoy your English lessons."};
    // The fallback below is used whenever speaking fails, so the clip file exists either way.
    if (SpeakToMp3(sentences, mp3)) return true;
    return WriteFileBytes(mp3, SilentMp3(Mp3FramesFor(3000)));
}

}  // namespace

// Each code unit is written low byte first: u'A' (0x0041) becomes 0x41, 0x00. Surrogate halves
// pass through as their own code units.
Bytes ActionReply(std::u16string_view text) {
    Bytes bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

bool WriteDemoPages(const std::filesystem::path& folder) {
    const std::filesystem::path client = folder / "client";
    std::error_code error;
    // create_directories sets no error for a folder that already exists, so the demo can be
    // written again over an earlier one.
    for (const char* served : {"client", "pic", "clip"}) {
        std::filesystem::create_directories(folder / served, error);
        if (error) return false;
    }
    return WriteFileBytes(client / "localize.jsp", HomePage()) && WriteFileBytes(client / "links.jsp", LinksPage()) &&
           WriteFileBytes(client / "search.jsp", ReplyPage(u"搜索 Search")) &&
           WriteFileBytes(client / "phone.jsp", ReplyPage(u"号码 Phone")) &&
           WriteFileBytes(client / "action.jsp", ActionReply(u"操作成功！The action ran on the server.")) && WriteDemoDownloads(folder) &&
           WriteFileBytes(folder / "pic" / "demo.png", CheckerPng(120, 60, 0x2060C0, 0xE0F0FF)) &&
           WriteClip(folder / "clip" / "welcome.mp3");
}

}  // namespace vane::qelgen
