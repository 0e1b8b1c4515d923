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
    return std::chrono::year_month_day{std::chrono::sys_days{
        std::chrono::days{floorDiv(us, kUsPerDay)}}};
}
std::int64_t usOfDay(std::int64_t us) { return us - floorDiv(us, kUsPerDay) * kUsPerDay; }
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

int DateTime::year() const { return static_cast<int>(ymdOf(us_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(ymdOf(us_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(ymdOf(us_).day())); }
int DateTime::dayOfYear() const {
    using namespace std::chrono;
    const auto ymd = ymdOf(us_);
    const sys_days first{ymd.year() / January / 1};
    return static_cast<int>((sys_days{ymd} - first).count()) + 1;
}
int DateTime::hour() const { return static_cast<int>(usOfDay(us_) / (3600 * kUsPerSec)); }
int DateTime::minute() const { return static_cast<int>(usOfDay(us_) / (60 * kUsPerSec) % 60); }
int DateTime::second() const { return static_cast<int>(usOfDay(us_) / kUsPerSec % 60); }
int DateTime::microsecond() const { return static_cast<int>(usOfDay(us_) % kUsPerSec); }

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
    int y, mo, d, h, mi, s;
    char tail[16] = {0};
    const std::string str(text);
    const int n = std::sscanf(str.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%15s", &y, &mo, &d, &h, &mi, &s,
                              tail);
    if (n < 6) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                             std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) return std::nullopt;
    int us = 0;
    if (n == 7) {
        if (tail[0] != '.') return std::nullopt;
        std::string frac(tail + 1);
        if (frac.empty() || frac.size() > 6) return std::nullopt;
        for (char c : frac)
            if (c < '0' || c > '9') return std::nullopt;
        frac.resize(6, '0');
        us = std::stoi(frac);
    }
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
        } else if (at("hh") || at("HH")) {
            two(hour());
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
