/*
 * Turns a message number into its text. Most numbers index a fixed table. The entries for a
 * missing word, a missing voice and the About box are instead composed on each call from the
 * settings. Each of those settings is read through SettingOrMark, so absent settings still give a
 * readable sentence. Callers pass the settings pointer, which may be null.
 */
#include "core/message_table.h"

#include <array>

#include "core/settings.h"

namespace vane {

namespace {

// Indexed by message number. Its size is kMessageCount, so any number that passes the range check
// in MessageText is a valid index. Entries 6, 26 and 75 are never read while MessageText answers
// those numbers itself.
constexpr std::array<std::u16string_view, kMessageCount> kFixedTexts = {
    /*  0 */ u"这是调试版本！",
    /*  1 */ u"",
    /*  2 */ u"删除此课件？",
    /*  3 */ u"为方便查找课件.\n是否将此课件保存到指定目录?",
    /*  4 */ u"",
    /*  5 */ u"有可以复习的单词,复习吗?",
    /*  6 */ u"",  // composed with the site address
    /*  7 */ u"",
    /*  8 */ u"说明：",
    /*  9 */ u"例句：",
    /* 10 */ u"同义词：",
    /* 11 */ u"反义词：",
    /* 12 */ u"学习完毕,请选择其他",
    /* 13 */ u"学习复习笔记全部",
    /* 14 */ u"ABCD",
    /* 15 */ u"√×",
    /* 16 */ u"",
    /* 17 */ u"请输入搜索信息：",
    /* 18 */ u"当前卷子共%u道题,%u分.\n\n您选了%u道题,正确%u道,得分%u.",
    /* 19 */ u"请先在主界面\"Lexivo设置\"字典课件!",
    /* 20 */ u"请先在主界面设置字典！",
    /* 21 */ u"没有书签！",
    /* 22 */ u"",
    /* 23 */ u"读取资源数据失败！",
    /* 24 */ u"\n操作失败！",
    /* 25 */ u"错误询问信息",
    /* 26 */ u"",  // composed with the WAP site address
    /* 27 */ u"",
    /* 28 */ u"打开配置文件失败！",
    /* 29 */ u"内存不足！",
    /* 30 */ u"没有可复习的单词",
    /* 31 */ u"复习完毕,请选择其他",
    /* 32 */ u"您没有添加笔记",
    /* 33 */ u"笔记学习完毕,请选择其他",
    /* 34 */ u"Lexivo",
    /* 35 */ u"正在录音．．",
    /* 36 */ u"播放录音．．",
    /* 37 */ u"录音播放停止！",
    /* 38 */ u"启动录音失败！",
    /* 39 */ u"无录音数据，请重新录音！",
    /* 40 */ u"清除记录将删除学习、复习、笔记等信息！是否继续？",
    /* 41 */ u"选课件",
    /* 42 */ u"选择章节",
    /* 43 */ u"书签",
    /* 44 */ u"搜索...",
    /* 45 */ u"无此内容!",
    /* 46 */ u"选择卷子",
    /* 47 */ u"Lexivo设置",
    /* 48 */ u"词库切换",
    /* 49 */ u"课件太多不能全部列出！",
    /* 50 */ u"请选择搜索范围！",
    /* 51 */ u"保存课件信息...",
    /* 52 */ u"查询历史",
    /* 53 */ u"生词本添加失败!可能是添加的太多!",
    /* 54 */ u"生词本添加成功!",
    /* 55 */ u"",
    /* 56 */ u"",
    /* 57 */ u"",
    /* 58 */ u"",
    /* 59 */ u"",
    /* 60 */ u"",
    /* 61 */ u"",
    /* 62 */ u"",
    /* 63 */ u"",
    /* 64 */ u"",
    /* 65 */ u"",
    /* 66 */ u"",
    /* 67 */ u"",
    /* 68 */ u"",
    /* 69 */ u"",
    /* 70 */ u"",
    /* 71 */ u"播放原音．．",
    /* 72 */ u"读取数据时出现错误!\n\n程序异常退出!",
    /* 73 */ u"保存数据时出现错误!\n可能没有空间了!\n\n程序异常退出!",
    /* 74 */ u"关于...",
    /* 75 */ u"",  // the About text, composed from the About settings
    /* 76 */ u"展开QEP打包文件后,是否将打包文件删除?",
    /* 77 */ u"共找到%u个QEP打包文件.\n解包成功%u,失败%u!",
    /* 78 */ u"",
    /* 79 */ u"书签添加成功!",
    /* 80 */ u"书签添加失败!最多100个书签!",
    /* 81 */ u"没有可用课件！",
    /* 82 */ u"没有其它可用课件!",
    /* 83 */ u"没有Lexivo课件!",
    /* 84 */ u"添加笔记成功!",
    /* 85 */ u"删除笔记成功!",
};

// The result is four labelled lines taken from settings, then the version label and the version
// last. The About box relies on the text ending with kAboutVersionLabel followed by the version,
// so any new line belongs before that label.
std::u16string AboutText(const Settings* settings) {
    std::u16string text = u"版权所有：";
    text += SettingOrMark(settings, setting::kRightsHolder);
    text += u"\n客服电话：";
    text += SettingOrMark(settings, setting::kServiceTelephone);
    text += u"\n客服邮箱：";
    text += SettingOrMark(settings, setting::kServiceEmail);
    text += u"\n网址：";
    text += SettingOrMark(settings, setting::kSiteAddress);
    text += u"\n";
    text += kAboutVersionLabel;
    text += kProgramVersion;
    return text;
}

}  // namespace

// A null settings pointer and a key that Get reports absent both give the kNotConfigured mark.
std::u16string SettingOrMark(const Settings* settings, std::string_view key) {
    if (settings) {
        if (std::optional<std::u16string> value = settings->Get(key)) return *value;
    }
    return std::u16string(kNotConfigured);
}

// The three composed numbers are rebuilt on every call, so a changed address or About setting
// shows the next time the text is asked for.
std::u16string MessageText(const Settings* settings, int number) {
    // Both ends are checked: -1 and 86 give an empty text, and 85 is the last entry.
    if (number < 0 || number >= static_cast<int>(kMessageCount)) return {};
    switch (number) {
    case msg::kWordNotInDictionary:
        // The site address is placed mid-sentence. Without settings the mark stands in its place,
        // so the sentence still reads whole.
        return u"当前Lexivo没有你要查询的单词，请登陆" + SettingOrMark(settings, setting::kSiteAddress) +
               u"免费下载附件库（支持上万单词查询和发音）或其它Lexivo课件。";
    case msg::kWordNotInVoiceLibrary:
        return u"当前语音库中无此单词，请登陆" + SettingOrMark(settings, setting::kWapSiteAddress) +
               u"下载更全的语音库。";
    case msg::kAbout:
        return AboutText(settings);
    default:
        return std::u16string(kFixedTexts[static_cast<std::size_t>(number)]);
    }
}

}  // namespace vane
