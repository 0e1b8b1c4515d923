/*
 * Turns a count of local microseconds since 1970 into calendar fields and back, and reads and
 * writes it as text. daysOf and usOfDay split the count into a day and a time of day; civilOf and
 * daysFromCivil convert that day to and from year, month and day. The field getters compute their
 * values afresh from the count. The offset takes no part in them; it matters in utcMicros, on
 * which spans rest, and in the text forms that carry it. Sums that would leave the int64 range
 * stop at its end.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
constexpr std::int64_t kUsPerSec = 1'000'000;
constexpr std::int64_t kUsPerDay = 86'400 * kUsPerSec;

// Every int64 of microseconds is a moment, also the extremes a damaged save may hold, so all of
// this is done in int64 without overflow: days since the epoch are within about +-1.1e8.
std::int64_t daysOf(std::int64_t us) {
    // Division truncates toward zero, so a moment before 1970 needs one day less: -1 us gives q =
    // 0 and remainder -1, hence day -1, and usOfDay answers 86,399,999,999.
    const std::int64_t q = us / kUsPerDay;
    return us % kUsPerDay < 0 ? q - 1 : q;
}
std::int64_t usOfDay(std::int64_t us) {
    const std::int64_t r = us % kUsPerDay;
    return r < 0 ? r + kUsPerDay : r;
}

struct Civil {
    std::int64_t year;
    int month, day;
};

// Proleptic Gregorian calendar, days since 1970-01-01 (after H. Hinnant's civil_from_days).
Civil civilOf(std::int64_t days) {
    // Counts from 0000-03-01, which puts the leap day last in its year. Day 0 gives z = 719468,
    // era 4, doe 135080, yoe 369, doy 306 and mp 10 (January), so 1970-01-01.
    const std::int64_t z = days + 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t doe = z - era * 146'097;  // 0 .. 146096
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;  // 0 .. 399
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                  // 0 .. 365
    const std::int64_t mp = (5 * doy + 2) / 153;                                       // 0 .. 11
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // The inverse of civilOf: January and February belong to the year before, as years start in
    // March here. The month must be 1 to 12; the day is simply added, so January 32 comes out as
    // February 1.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

bool isLeap(std::int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    // A sum overflows only when both terms have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? INT64_MAX : INT64_MIN;
}
}  // namespace

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                             int microsecond) {
    const std::int64_t days = daysFromCivil(year, month, day);
    // The fields are not checked: an hour of 25 runs on into the next day. The 60LL keeps the
    // arithmetic in 64 bits.
    const std::int64_t inDay = ((hour * 60LL + minute) * 60LL + second) * kUsPerSec + microsecond;
    std::int64_t us;
    // An int year can lie far beyond the years that int64 microseconds can hold, so the product
    // itself may overflow, before the time of day is added.
    if (__builtin_mul_overflow(days, kUsPerDay, &us))
        return fromMicros(days < 0 ? INT64_MIN : INT64_MAX);
    return fromMicros(saturatingAdd(us, inDay));
}

int DateTime::year() const {
    return static_cast<int>(civilOf(daysOf(us_)).year);
}
int DateTime::month() const {
    return civilOf(daysOf(us_)).month;
}
int DateTime::day() const {
    return civilOf(daysOf(us_)).day;
}
int DateTime::dayOfYear() const {
    const Civil c = civilOf(daysOf(us_));
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Only dates after February feel the leap day: 1 March 2024 is 59 + 1 + 1 = 61.
    return kBefore[c.month - 1] + c.day + (c.month > 2 && isLeap(c.year) ? 1 : 0);
}
int DateTime::hour() const {
    return static_cast<int>(usOfDay(us_) / (3600 * kUsPerSec));
}
int DateTime::minute() const {
    return static_cast<int>(usOfDay(us_) / (60 * kUsPerSec) % 60);
}
int DateTime::second() const {
    return static_cast<int>(usOfDay(us_) / kUsPerSec % 60);
}
int DateTime::microsecond() const {
    return static_cast<int>(usOfDay(us_) % kUsPerSec);
}

std::int64_t DateTime::utcMicros() const {
    // Widened before multiplying, because +09:00 is already 32,400,000,000 us, too much for 32
    // bits.
    return saturatingAdd(us_, -std::int64_t{offsetMin_} * 60 * kUsPerSec);
}

DateTime DateTime::addSeconds(double s) const {
    const double us = s * 1e6;
    // Tested first, since a NaN fails both range checks below and would reach llround, which has
    // no defined answer for it.
    if (std::isnan(us)) return *this;
    // Past the int64 range the result is the end of the range, not undefined behaviour.
    if (us >= 9.2e18) return fromMicros(saturatingAdd(us_, INT64_MAX)).withOffset(offsetMin_);
    if (us <= -9.2e18) return fromMicros(saturatingAdd(us_, INT64_MIN)).withOffset(offsetMin_);
    // fromMicros starts at offset 0, so the offset is put back on each way out.
    return fromMicros(saturatingAdd(us_, static_cast<std::int64_t>(std::llround(us))))
        .withOffset(offsetMin_);
}

double DateTime::secondsSince(DateTime earlier) const {
    // Compares instants, not local fields: 09:00 at +09:00 and 00:00 at offset 0 on the same date
    // are zero seconds apart.
    const std::int64_t a = utcMicros(), b = earlier.utcMicros();
    std::int64_t diff;
    if (!__builtin_sub_overflow(a, b, &diff)) return static_cast<double>(diff) / 1e6;
    // Only moments further apart than about 292000 years get here; a double holds that fine.
    return (static_cast<double>(a) - static_cast<double>(b)) / 1e6;
}

std::string DateTime::iso() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(),
                  minute(), second());
    std::string out = buf;
    if (microsecond() != 0) {
        std::snprintf(buf, sizeof buf, ".%06d", microsecond());
        out += buf;
    }
    return out;
}

std::string DateTime::isoWithOffset() const {
    // The sign is printed on its own, so the digits come from the magnitude: -210 gives "-03:30".
    const int m = offsetMin_ < 0 ? -offsetMin_ : offsetMin_;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMin_ < 0 ? '-' : '+', m / 60 % 100, m % 60);
    return iso() + buf;
}

std::optional<DateTime> DateTime::parseIso(std::string_view text, bool* hadOffset) {
    if (hadOffset) *hadOffset = false;
    // The offset at the end, if any: "Z" or a sign, two digits, ':' and two digits.
    int offset = 0;
    bool zoned = false;
    // The size test puts the sign at position 19 or later, past the seconds, so a hyphen of the
    // date is not taken for an offset.
    if (!text.empty() && text.back() == 'Z') {
        text.remove_suffix(1);
        zoned = true;
    } else if (text.size() >= 19 + 6 &&
               (text[text.size() - 6] == '+' || text[text.size() - 6] == '-')) {
        const std::string_view z = text.substr(text.size() - 6);
        auto digit = [&](std::size_t i) { return z[i] >= '0' && z[i] <= '9'; };
        if (!digit(1) || !digit(2) || z[3] != ':' || !digit(4) || !digit(5)) return std::nullopt;
        const int h = (z[1] - '0') * 10 + (z[2] - '0');
        const int m = (z[4] - '0') * 10 + (z[5] - '0');
        // The limit is on the whole offset: "+18:00" passes, "+18:01" does not.
        if (m > 59 || h * 60 + m > 18 * 60) return std::nullopt;
        offset = (z[0] == '-' ? -1 : 1) * (h * 60 + m);
        text.remove_suffix(6);
        zoned = true;
    }
    std::optional<DateTime> local = parseLocal(text);
    if (!local) return std::nullopt;
    // Set only on success; a failed parse leaves it false. It lets the caller tell a text without
    // an offset from one ending in "Z", as both get offset 0.
    if (hadOffset) *hadOffset = zoned;
    return local->withOffset(offset);
}

std::optional<DateTime> DateTime::parseLocal(std::string_view text) {
    // Fixed positions, digits only: no signs, spaces or short fields slip through.
    auto number = [&](std::size_t pos, std::size_t len, int& out) {
        if (pos + len > text.size()) return false;
        int v = 0;
        for (std::size_t i = pos; i < pos + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        out = v;
        return true;
    };
    auto mark = [&](std::size_t pos, char c) { return pos < text.size() && text[pos] == c; };
    int y, mo, d, h, mi, s;
    if (!number(0, 4, y) || !mark(4, '-') || !number(5, 2, mo) || !mark(7, '-') ||
        !number(8, 2, d) || !mark(10, 'T') || !number(11, 2, h) || !mark(13, ':') ||
        !number(14, 2, mi) || !mark(16, ':') || !number(17, 2, s))
        return std::nullopt;
    int us = 0;
    if (text.size() > 19) {
        // Date and time take 19 characters and the point one more; a bare point leaves 0 digits
        // and is refused.
        const std::size_t digits = text.size() - 20;
        if (!mark(19, '.') || digits < 1 || digits > 6 || !number(20, digits, us))
            return std::nullopt;
        // Scales a short fraction to microseconds: ".5" reads as 5 and is multiplied by ten five
        // times, giving 500000.
        for (std::size_t i = digits; i < 6; ++i)
            us *= 10;
    }
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                             std::chrono::day{static_cast<unsigned>(d)}};
    // Refuses what the two-digit fields still allow, such as month 13 or 30 February. fromCivil
    // would not catch it.
    if (!ymd.ok()) return std::nullopt;
    return fromCivil(y, mo, d, h, mi, s, us);
}

std::string DateTime::format(std::string_view p) const {
    std::string out;
    auto two = [&](int v) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", v);
        out += b;
    };
    for (std::size_t i = 0; i < p.size();) {
        // substr stops at the end of the pattern, so a token cut short there matches nothing and
        // is copied character by character.
        auto at = [&](std::string_view tok) { return p.substr(i, tok.size()) == tok; };
        if (at("yyyy")) {
            char b[8];
            std::snprintf(b, sizeof b, "%04d", year());
            out += b;
            i += 4;
        } else if (at("MM")) {
            two(month());
            i += 2;
        } else if (at("dd")) {
            two(day());
            i += 2;
        } else if (at("HH")) {
            two(hour());
            i += 2;
        } else if (at("hh")) {
            // Midnight and noon both show as 12, and 13 shows as 01.
            two(hour() % 12 == 0 ? 12 : hour() % 12);
            i += 2;
        } else if (at("mm")) {
            two(minute());
            i += 2;
        } else if (at("ss")) {
            two(second());
            i += 2;
        } else {
            out += p[i++];
        }
    }
    return out;
}

int DateTime::localOffsetAt(DateTime local) {
    if (local.year() < 1900 || local.year() > 9999) return 0;
    std::tm tm{};
    tm.tm_year = local.year() - 1900;
    tm.tm_mon = local.month() - 1;
    tm.tm_mday = local.day();
    tm.tm_hour = local.hour();
    tm.tm_min = local.minute();
    tm.tm_sec = local.second();
    tm.tm_isdst = -1;  // the zone's rules say whether daylight saving applies
    // mktime finds the instant these local fields name; converting it back yields the offset in
    // force then, in seconds: 32400 becomes 540 minutes.
    const std::time_t t = std::mktime(&tm);
    std::tm back{};
    if (!localtime_r(&t, &back)) return 0;
    return static_cast<int>(back.tm_gmtoff / 60);
}

DateTime Clock::now() const {
    if (simulated_) return sim_;
    using namespace std::chrono;
    const auto tp = system_clock::now();
    const std::time_t t = system_clock::to_time_t(tp);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same reading as the calendar fields, so the two cannot fall on different
    // sides of a second.
    const auto us = duration_cast<microseconds>(tp.time_since_epoch()).count() % kUsPerSec;
    return DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, static_cast<int>(us < 0 ? 0 : us))
        .withOffset(static_cast<int>(local.tm_gmtoff / 60));
}

}  // namespace engine
