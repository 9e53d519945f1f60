/*
 * Checks MessageText, which maps a message number to its text and can fill placeholders from a
 * Settings object. Numbers outside the table or in its gaps give an empty string. Site addresses
 * come from settings or fall back to a not-configured marker. Entry 75 builds an about text that
 * always ends with a fixed version line.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/message_table.h"
#include "core/settings.h"

namespace vane {
namespace {

TEST(MessageTable, EntriesAroundTheGaps) {
    struct Case {
        int number;
        std::u16string_view text;
    };
    // Empty rows sit beside filled ones (0 and 1, 54 and 55, 70 and 71, 85 and 86), so any shift
    // in the table's numbering fails here. So does any out-of-range lookup (-1).
    const Case cases[] = {
        {-1, u""},
        {0, u"这是调试版本！"},
        {1, u""},
        {3, u"为方便查找课件.\n是否将此课件保存到指定目录?"},
        {16, u""},
        {19, u"请先在主界面\"Lexivo设置\"字典课件!"},
        {24, u"\n操作失败！"},
        {27, u""},
        {35, u"正在录音．．"},
        {54, u"生词本添加成功!"},
        {55, u""},
        {70, u""},
        {71, u"播放原音．．"},
        {74, u"关于..."},
        {76, u"展开QEP打包文件后,是否将打包文件删除?"},
        {78, u""},
        {85, u"删除笔记成功!"},
        {86, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageText(nullptr, c.number), c.text) << c.number;
}

TEST(MessageTable, SiteAddressesComeFromSettings) {
    Settings settings;
    ASSERT_TRUE(
        LoadSettings("SiteAddress=www.example.cn\nWapSiteAddress=wap.example.cn\n", settings));
    // Entry 6 takes SiteAddress and entry 26 takes WapSiteAddress, each spliced in place of a
    // placeholder.
    EXPECT_EQ(MessageText(&settings, 6),
              u"当前Lexivo没有你要查询的单词，请登陆www.example.cn"
              u"免费下载附件库（支持上万单词查询和发音）或其它Lexivo课件。");
    EXPECT_EQ(MessageText(&settings, 26), u"当前语音库中无此单词，请登陆wap.example.cn下载更全的语音库。");
    // Without settings, the address slot is filled with a not-configured marker instead of being
    // left out.
    EXPECT_EQ(MessageText(nullptr, 26), u"当前语音库中无此单词，请登陆（未设置）下载更全的语音库。");
}

TEST(MessageTable, AboutTextEndsWithTheVersionLine) {
    Settings settings;
    ASSERT_TRUE(LoadSettings("RightsHolder=R\nServiceTelephone=T\nServiceEmail=E\nSiteAddress=S\n",
                             settings));
    const std::u16string about = MessageText(&settings, 75);
    // The four fields come from four settings keys, in this order, each on its own line. The
    // version line comes last.
    EXPECT_EQ(about, u"版权所有：R\n客服电话：T\n客服邮箱：E\n网址：S\n程序版本：2.5.0.0");

    const Settings none;
    // With empty settings each of the four fields falls back to kNotConfigured, so the count below
    // is 4. The version line is still present and last.
    const std::u16string unset = MessageText(&none, 75);
    const std::size_t label = unset.find(kAboutVersionLabel);
    ASSERT_NE(label, std::u16string::npos);
    EXPECT_EQ(unset.substr(label), u"程序版本：2.5.0.0");
    std::size_t marks = 0;
    for (std::size_t at = unset.find(kNotConfigured); at != std::u16string::npos;
         at = unset.find(kNotConfigured, at + 1))
        ++marks;
    EXPECT_EQ(marks, 4u);
}

}  // namespace
}  // namespace vane
