#include "platform/FloatChars.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// A positive finite float as decimal digits d1 d2 ... dn meaning d1.d2...dn x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

bool ReadsBackAs(const Decimal& d, float value) {
    std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" +
                       std::to_string(d.exponent);
    return std::strtof(text.c_str(), nullptr) == value;
}

// The correctly rounded n-digit decimal of `value`.
Decimal Rounded(float value, int n) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*e", n - 1, static_cast<double>(value));
    Decimal d;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// The n-digit decimal one unit in the last place away (up or down).
Decimal Neighbour(Decimal d, bool up) {
    int i = static_cast<int>(d.digits.size()) - 1;
    for (; i >= 0; --i) {
        char& c = d.digits[static_cast<std::size_t>(i)];
        if (up ? c < '9' : c > '0') {
            c = static_cast<char>(c + (up ? 1 : -1));
            break;
        }
        c = up ? '0' : '9';
    }
    if (i < 0 && up) {  // 99..9 + 1 = 100..0
        d.digits = "1" + std::string(d.digits.size() - 1, '0');
        ++d.exponent;
    } else if (d.digits[0] == '0') {  // 10..0 - 1 = 9..9 of one exponent lower
        d.digits = std::string(d.digits.size(), '9');
        --d.exponent;
    }
    return d;
}

// Fewest digits first; among candidates of the same length, the nearest to the value
// (the rounded one) before its neighbours, as the shortest-text rule asks.
Decimal Shortest(float value) {
    for (int n = 1; n < 9; ++n) {
        const Decimal rounded = Rounded(value, n);
        if (ReadsBackAs(rounded, value)) return rounded;
        for (bool up : {true, false}) {
            const Decimal other = Neighbour(rounded, up);
            if (ReadsBackAs(other, value)) return other;
        }
    }
    return Rounded(value, 9);  // nine digits always read back
}

std::string Trimmed(std::string digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

std::string FixedForm(const Decimal& d, float value) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 >= n) {
        // A whole number: every digit is needed, so the value's own exact digits, as
        // to_chars gives them, rather than the shortest ones padded with zeros.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        return buffer;
    }
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

std::string ExponentForm(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) text += '0';
    return text + std::to_string(e);
}

}  // namespace

std::string ShortestFloatChars(float value, bool fixed) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const float magnitude = std::fabs(value);
    Decimal d = Shortest(magnitude);
    d.digits = Trimmed(d.digits);
    const std::string plain = FixedForm(d, magnitude);
    if (fixed) return sign + plain;
    const std::string exponent = ExponentForm(d);
    return sign + (exponent.size() < plain.size() ? exponent : plain);
}

}  // namespace platform
