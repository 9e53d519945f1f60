/*
 * Supplies the Chinese paragraphs, each built from one shared run of ideographs with marks placed
 * before, after or between copies of it. It also supplies two phonetic transcriptions, turned into
 * byte vectors from ASCII strings of font codes.
 */
#include "fuzz/marked_text.h"

#include <string_view>

namespace vane::fuzz {

namespace {

// The shared ideograph run at the core of every paragraph.
constexpr std::u16string_view kRun = u"学习英语的方法有很多种，每天坚持听说读写，进步就会很快。"
                                     u"只要方法得当，持之以恒，人人都能学好英语。";

// Joins times copies of part; a times of 0 gives an empty string.
std::u16string Repeated(std::u16string_view part, std::size_t times) {
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// Each character is copied as its byte value, without any conversion.
std::vector<std::uint8_t> Bytes(std::string_view symbols) { return {symbols.begin(), symbols.end()}; }

}  // namespace

std::vector<std::u16string> MarkedParagraphs() {
    const std::u16string run(kRun);
    return {
        u"（1）" + run,
        u"本课程分为三部分（2）" + run,
        u"他说“3”" + run,
        u"第一题（2）答案是“3”。" + run,
        u"《英语学习》一书写于“2008”年……" + run + u"——" + run,
        u"【注】「听」『说』〔读〕〈写〉［练］｛记｝〖背〗‘想’" + run + u"⋯⋯―― " + run,
        u"破折号" + Repeated(u"——", 24) + run,
        u"（“《【「" + run + u"」】》”）",
    };
}

std::vector<std::uint8_t> LongTranscription() {
    return Bytes(",su:p@,kBlI,frBJI,lIstIk,ekspi,BlI`d@UF@s,Ent@`preIn");
}

std::vector<std::uint8_t> DenselyMarkedTranscription() {
    return Bytes("`i:`a:`u:`C:`R:,i:,a:,u:,C:,R:`i:`a:`u:`C:`R:,i:,a:");
}

}  // namespace vane::fuzz
