#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
constexpr std::int64_t kUsPerSec = 1'000'000;
constexpr std::int64_t kUsPerDay = 86'400 * kUsPerSec;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::chrono::year_month_day ymdOf(std::int64_t us) {
    return std::chrono::year_month_day{
        std::chrono::sys_days{std::chrono::days{floorDiv(us, kUsPerDay)}}};
}
std::int64_t usOfDay(std::int64_t us) {
    return us - floorDiv(us, kUsPerDay) * kUsPerDay;
}
}  // namespace

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                             int microsecond) {
    using namespace std::chrono;
    const sys_days days{year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}};
    const std::int64_t us = days.time_since_epoch().count() * kUsPerDay +
                            ((hour * 60LL + minute) * 60LL + second) * kUsPerSec + microsecond;
    return fromMicros(us);
}

int DateTime::year() const {
    return static_cast<int>(ymdOf(us_).year());
}
int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(ymdOf(us_).month()));
}
int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(ymdOf(us_).day()));
}
int DateTime::dayOfYear() const {
    using namespace std::chrono;
    const auto ymd = ymdOf(us_);
    const sys_days first{ymd.year() / January / 1};
    return static_cast<int>((sys_days{ymd} - first).count()) + 1;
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

DateTime DateTime::addSeconds(double s) const {
    return fromMicros(us_ + static_cast<std::int64_t>(std::llround(s * 1e6)));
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

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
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
        const std::size_t digits = text.size() - 20;
        if (!mark(19, '.') || digits < 1 || digits > 6 || !number(20, digits, us))
            return std::nullopt;
        for (std::size_t i = digits; i < 6; ++i)
            us *= 10;
    }
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                             std::chrono::day{static_cast<unsigned>(d)}};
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

DateTime Clock::now() const {
    if (simulated_) return sim_;
    using namespace std::chrono;
    const auto tp = system_clock::now();
    const std::time_t t = system_clock::to_time_t(tp);
    std::tm local{};
    localtime_r(&t, &local);
    const auto us = duration_cast<microseconds>(tp.time_since_epoch()).count() % kUsPerSec;
    return DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, static_cast<int>(us < 0 ? 0 : us));
}

}  // namespace engine
