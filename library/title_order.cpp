#include "library/title_order.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vane {
namespace {

// 0-9 for an ASCII or full-width digit, -1 otherwise.
int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'\uFF10' && c <= u'\uFF19') return c - u'\uFF10';
    return -1;
}

// 0-9 for a Chinese numeral digit, -1 otherwise.
int NumeralDigitValue(char16_t c) {
    switch (c) {
    case u'〇':
    case u'零': return 0;
    case u'一': return 1;
    case u'二':
    case u'两': return 2;
    case u'三': return 3;
    case u'四': return 4;
    case u'五': return 5;
    case u'六': return 6;
    case u'七': return 7;
    case u'八': return 8;
    case u'九': return 9;
    default: return -1;
    }
}

// 10, 100 or 1000 for a numeral unit, 0 otherwise.
std::uint32_t NumeralUnitValue(char16_t c) {
    switch (c) {
    case u'十': return 10;
    case u'百': return 100;
    case u'千': return 1000;
    default: return 0;
    }
}

bool IsNumeral(char16_t c) { return NumeralDigitValue(c) >= 0 || NumeralUnitValue(c) != 0; }

// A run with units is the sum of digit x unit: 十 at the start counts ten,
// 零 stands between groups, a last digit counts ones. Runs that say no
// number (两 before 十, a unit with no digit before it, two digits in a
// row) give nothing. Titles are short, so the sum cannot overflow.
std::optional<std::uint64_t> ParseUnitNumeral(std::u16string_view run) {
    std::uint64_t total = 0;
    int pending = -1;  // the digit waiting for its unit
    char16_t pendingChar = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const char16_t c = run[i];
        if (const std::uint32_t unit = NumeralUnitValue(c); unit != 0) {
            if (pending < 0 && i == 0 && c == u'十') pending = 1;
            if (pending <= 0 || (pendingChar == u'两' && c == u'十')) return std::nullopt;
            total += static_cast<std::uint64_t>(pending) * unit;
            pending = -1;
            pendingChar = 0;
            continue;
        }
        const int digit = NumeralDigitValue(c);
        if (pending >= 0) return std::nullopt;
        if (digit == 0) continue;
        pending = digit;
        pendingChar = c;
    }
    if (pending > 0) total += static_cast<std::uint64_t>(pending);
    return total;
}

enum class TokenKind : std::uint8_t { Digits, Numerals, Other };

// A number's value as a string of decimal digits without leading zeros,
// read from the run itself or from the sum of a run with units.
struct TitleNumber {
    std::u16string_view digits;  // Digits, or Numerals without units
    std::optional<std::uint64_t> sum;

    std::size_t Length() const {
        if (!sum) return digits.size();
        std::size_t length = 0;
        for (std::uint64_t rest = *sum; rest != 0; rest /= 10) ++length;
        return length;
    }
    int Digit(std::size_t i, TokenKind kind) const {
        if (!sum) return kind == TokenKind::Digits ? DigitValue(digits[i]) : NumeralDigitValue(digits[i]);
        std::uint64_t rest = *sum;
        for (std::size_t skip = Length() - 1 - i; skip != 0; --skip) rest /= 10;
        return static_cast<int>(rest % 10);
    }
};

struct TitleToken {
    TokenKind kind = TokenKind::Other;
    std::u16string_view text;
    TitleNumber number;
};

class TitleTokens {
public:
    explicit TitleTokens(std::u16string_view title) : title_(title) {}

    bool Done() const { return pos_ == title_.size(); }

    TitleToken Next() {
        const std::size_t start = pos_;
        TitleToken token;
        if (pos_ >= plainUntil_ && DigitValue(title_[pos_]) >= 0) {
            while (pos_ < title_.size() && DigitValue(title_[pos_]) >= 0) ++pos_;
            token.kind = TokenKind::Digits;
            token.text = title_.substr(start, pos_ - start);
            token.number.digits = WithoutLeadingZeros(token.text, TokenKind::Digits);
            return token;
        }
        if (pos_ >= plainUntil_ && IsNumeral(title_[pos_])) {
            std::size_t end = pos_;
            while (end < title_.size() && IsNumeral(title_[end])) ++end;
            const std::u16string_view run = title_.substr(start, end - start);
            if (ReadNumerals(run, token.number)) {
                pos_ = end;
                token.kind = TokenKind::Numerals;
                token.text = run;
                return token;
            }
            // A run that says no number is ordinary text, unit by unit.
            plainUntil_ = end;
        }
        token.text = title_.substr(pos_++, 1);
        return token;
    }

private:
    static std::u16string_view WithoutLeadingZeros(std::u16string_view run, TokenKind kind) {
        std::size_t zeros = 0;
        const auto digit = kind == TokenKind::Digits ? DigitValue : NumeralDigitValue;
        while (zeros < run.size() && digit(run[zeros]) == 0) ++zeros;
        return run.substr(zeros);
    }

    static bool ReadNumerals(std::u16string_view run, TitleNumber& number) {
        for (const char16_t c : run) {
            if (NumeralUnitValue(c) == 0) continue;
            number.sum = ParseUnitNumeral(run);
            return number.sum.has_value();
        }
        number.digits = WithoutLeadingZeros(run, TokenKind::Numerals);
        return true;
    }

    std::u16string_view title_;
    std::size_t pos_ = 0;
    std::size_t plainUntil_ = 0;  // units before this are ordinary text
};

std::weak_ordering CompareValues(const TitleToken& a, const TitleToken& b) {
    const std::size_t length = a.number.Length();
    if (const auto order = length <=> b.number.Length(); order != 0) return order;
    for (std::size_t i = 0; i < length; ++i) {
        if (const auto order = a.number.Digit(i, a.kind) <=> b.number.Digit(i, b.kind); order != 0)
            return order;
    }
    return std::weak_ordering::equivalent;
}

std::weak_ordering CompareTokens(const TitleToken& a, const TitleToken& b) {
    const bool aNumber = a.kind != TokenKind::Other;
    const bool bNumber = b.kind != TokenKind::Other;
    if (aNumber != bNumber) return aNumber ? std::weak_ordering::less : std::weak_ordering::greater;
    if (!aNumber) return a.text[0] <=> b.text[0];
    if (const auto order = CompareValues(a, b); order != 0) return order;
    if (const auto order = a.kind <=> b.kind; order != 0) return order;
    return a.text.size() <=> b.text.size();
}

}  // namespace

std::weak_ordering CompareCourseTitles(std::u16string_view a, std::u16string_view b) {
    TitleTokens left(a);
    TitleTokens right(b);
    while (!left.Done() && !right.Done()) {
        if (const auto order = CompareTokens(left.Next(), right.Next()); order != 0) return order;
    }
    if (left.Done() != right.Done())
        return left.Done() ? std::weak_ordering::less : std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

}  // namespace vane
