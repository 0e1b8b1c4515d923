#pragma once
// A local calendar date and time (no time zone), exact to the microsecond, and the device clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
  public:
    constexpr DateTime() = default;
    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int microsecond = 0);
    static constexpr DateTime fromMicros(std::int64_t us) {
        DateTime d;
        d.us_ = us;
        return d;
    }
    // Exactly "YYYY-MM-DDTHH:MM:SS" with an optional fraction of 1 to 6 digits (".5",
    // ".000123"); nothing on any other text or an impossible date.
    static std::optional<DateTime> parseIso(std::string_view text);

    std::int64_t micros() const { return us_; }  // since 1970-01-01T00:00:00 local
    // The fields of any int64 of microseconds (years about -290000 .. 294000), proleptic
    // Gregorian calendar.
    int year() const;
    int month() const;
    int day() const;
    int dayOfYear() const;  // 1 .. 366
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;

    // Both are defined for every pair of moments: a sum past the int64 range stops at its end,
    // a NaN adds nothing.
    DateTime addSeconds(double s) const;
    double secondsSince(DateTime earlier) const;
    std::string iso() const;  // the parseIso form; ".ffffff" only when not whole seconds
    // Custom pattern with yyyy, MM, dd, HH (00-23), hh (01-12), mm, ss; other characters stay.
    std::string format(std::string_view pattern) const;

    auto operator<=>(const DateTime&) const = default;

  private:
    std::int64_t us_ = 0;
};

// The device's local date and time. By default it reads the system clock; set() pins it to a
// given moment from which it runs on only as the engine advances it (tests, --now).
class Clock {
  public:
    DateTime now() const;
    void set(DateTime t) {
        simulated_ = true;
        sim_ = t;
    }
    bool simulated() const { return simulated_; }
    void advance(double seconds) {
        if (simulated_) sim_ = sim_.addSeconds(seconds);
    }

  private:
    bool simulated_ = false;
    DateTime sim_;
};

}  // namespace engine
