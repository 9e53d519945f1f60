// The program's fixed texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vane {

struct Settings;

// The title of every message box and of the main window.
constexpr std::u16string_view kProductTitle = u"Zorvel移动Anglotek";

namespace msg {
constexpr int kDeleteCourseware = 2;           // "删除此课件？"
constexpr int kMoveIntoFolder = 3;             // "为方便查找课件.\n是否将此课件保存到指定目录?"
constexpr int kWordNotInDictionary = 6;
constexpr int kConfigureDictionaryFirst = 19;  // "请先在主界面\"Lexivo设置\"字典课件!"
constexpr int kSetUpDictionaryFirst = 20;      // "请先在主界面设置字典！"
constexpr int kOperationFailed = 24;           // "\n操作失败！"
constexpr int kWordNotInVoiceLibrary = 26;
constexpr int kConfigOpenFailed = 28;          // "打开配置文件失败！"
constexpr int kOutOfMemory = 29;               // "内存不足！"
constexpr int kTooManyCourseware = 49;         // "课件太多不能全部列出！"
constexpr int kRecording = 35;                 // "正在录音．．"
constexpr int kPlayingRecording = 36;          // "播放录音．．"
constexpr int kRecordingStopped = 37;          // "录音播放停止！"
constexpr int kRecordingFailed = 38;           // "启动录音失败！"
constexpr int kNoRecordingData = 39;           // "无录音数据，请重新录音！"
constexpr int kPlayingSentence = 71;           // "播放原音．．"
constexpr int kSaveFailed = 73;             // "保存数据时出现错误!..."
constexpr int kAbout = 75;
constexpr int kNoCourseware = 81;              // "没有可用课件！"
}  // namespace msg

constexpr std::size_t kMessageCount = 86;

// Stands in a composed text for a setting the user has not given.
constexpr std::u16string_view kNotConfigured = u"（未设置）";
// A setting's value, or kNotConfigured when it is missing or empty (or
// there are no settings).
std::u16string SettingOrMark(const Settings* settings, std::string_view key);
// The About text ends with this label and the version; the About box keeps
// the text up to and including the label and appends the build's version.
constexpr std::u16string_view kAboutVersionLabel = u"程序版本：";
constexpr std::u16string_view kProgramVersion = u"2.5.0.0";

// Entry number of the table; entries 6, 26 and 75 take their addresses and
// About texts from settings (null: none given). An index out of range gives
// an empty text.
std::u16string MessageText(const Settings* settings, int number);

}  // namespace vane
