// The phonetic byte code of dictionary transcriptions: the symbol the
// phonetic font draws for each byte from 40 to 122. The font generator
// renders these symbols; the courseware writer encodes transcriptions with
// the same table.
#pragma once

#include <array>
#include <cstdint>

namespace vane {

struct PhoneticSymbol {
    std::uint8_t code;
    char16_t symbol;
};

constexpr std::uint8_t kPhoneticFirst = 40;
constexpr std::uint8_t kPhoneticEnd = 123;  // exclusive
// The two delimiters drawn around every transcription (4 x 16 brackets).
constexpr std::uint8_t kPhoneticOpen = 40;
constexpr std::uint8_t kPhoneticClose = 41;
// Marks that belong to a neighbour: a stress mark to the syllable after it,
// the length mark to the vowel before it.
constexpr std::uint8_t kPhoneticSecondaryStress = 44;
constexpr std::uint8_t kPhoneticLengthMark = 58;
constexpr std::uint8_t kPhoneticPrimaryStress = 96;

// Every code of the range that has a glyph. The other codes (42, 43, 48-51,
// 54, 56, 60-62, 68, 71, 72, 76, 77, 79, 83, 88, 89, 93 and 95) have none
// and add no width. Lower-case letters stand for themselves, except that g
// is drawn as the IPA ɡ.
inline constexpr std::array<PhoneticSymbol, 61> kPhoneticSymbols = {{
    {40, u'['},       // opening delimiter
    {41, u']'},       // closing delimiter
    {44, u'\u02CC'},  // ˌ secondary stress
    {45, u'-'},
    {46, u'.'},       // syllable break
    {47, u'/'},
    {52, u'4'},
    {53, u'5'},
    {55, u'7'},
    {57, u'9'},
    {58, u'\u02D0'},  // ː length mark
    {59, u';'},
    {63, u'\u0294'},  // ʔ glottal stop
    {64, u'\u0259'},  // ə
    {65, u'\u0251'},  // ɑ
    {66, u'\u00E6'},  // æ
    {67, u'\u0254'},  // ɔ
    {69, u'\u025B'},  // ɛ
    {70, u'\u0283'},  // ʃ
    {73, u'\u026A'},  // ɪ
    {74, u'\u02A4'},  // ʤ (dʒ)
    {75, u'\u02A7'},  // ʧ (tʃ)
    {78, u'\u014B'},  // ŋ
    {80, u'\u00F0'},  // ð
    {81, u'\u0252'},  // ɒ
    {82, u'\u025C'},  // ɜ
    {84, u'\u03B8'},  // θ
    {85, u'\u028A'},  // ʊ
    {86, u'\u028C'},  // ʌ
    {87, u'\u025A'},  // ɚ
    {90, u'\u0292'},  // ʒ
    {91, u'\u0279'},  // ɹ
    {92, u'\u027E'},  // ɾ flap
    {94, u'\u025D'},  // ɝ
    {96, u'\u02C8'},  // ˈ primary stress
    {97, u'a'},
    {98, u'b'},
    {99, u'c'},
    {100, u'd'},
    {101, u'e'},
    {102, u'f'},
    {103, u'\u0261'},  // ɡ
    {104, u'h'},
    {105, u'i'},
    {106, u'j'},
    {107, u'k'},
    {108, u'l'},
    {109, u'm'},
    {110, u'n'},
    {111, u'o'},
    {112, u'p'},
    {113, u'q'},
    {114, u'r'},
    {115, u's'},
    {116, u't'},
    {117, u'u'},
    {118, u'v'},
    {119, u'w'},
    {120, u'x'},
    {121, u'y'},
    {122, u'z'},
}};

}  // namespace vane
