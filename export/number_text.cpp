#include "export/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

constexpr int kSignificantDigits = 15;

} // namespace

QByteArray export_number(double v)
{
    if (!std::isfinite(v) || v == 0)
        return QByteArrayLiteral("0");

    // to_chars never looks at the locale; the scientific form gives the rounded digits and the
    // exponent, from which the plain form is laid out.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, kSignificantDigits - 1);
    if (r.ec != std::errc())
        return QByteArrayLiteral("0");
    const QByteArrayView sci(buf, r.ptr - buf);
    const qsizetype e_at = sci.indexOf('e');
    const bool negative = sci.front() == '-';

    QByteArray digits; // the significant digits without the point
    for (char c : sci.first(e_at))
        if (c >= '0' && c <= '9')
            digits += c;
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    const int exponent = std::atoi(sci.sliced(e_at + 1).toByteArray().constData());

    QByteArray out;
    if (negative)
        out += '-';
    const qsizetype n = digits.size();
    if (exponent < 0) {
        out += "0.";
        out += QByteArray(-exponent - 1, '0');
        out += digits;
    } else if (exponent + 1 >= n) {
        out += digits;
        out += QByteArray(exponent + 1 - n, '0');
    } else {
        out += digits.first(exponent + 1);
        out += '.';
        out += digits.sliced(exponent + 1);
    }
    return out;
}
