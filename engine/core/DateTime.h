#pragma once
// A moment as the device showed it: its local calendar date and time, exact to the microsecond,
// and the local offset from UTC at that moment (minutes east; 0 when made without one). Spans
// and order are of the instants (local time less the offset), so a change of time zone or a
// daylight-saving shift moves no span; the calendar fields are the local ones, for day rules.
#include <compare>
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
    // ".000123") and an optional offset ("Z", "+09:00", "-03:30", at most 18 hours); nothing on
    // any other text or an impossible date. `hadOffset` tells whether the text gave one.
    static std::optional<DateTime> parseIso(std::string_view text, bool* hadOffset = nullptr);

    // The same local date and time at another offset.
    DateTime withOffset(int minutes) const {
        DateTime d = *this;
        d.offsetMin_ = minutes;
        return d;
    }
    // The device's offset from UTC (minutes east) at a local date and time, from the system's
    // time zone (TZ); 0 where the system cannot tell.
    static int localOffsetAt(DateTime local);

    std::int64_t micros() const { return us_; }  // since 1970-01-01T00:00:00 local
    int offsetMinutes() const { return offsetMin_; }
    std::int64_t utcMicros() const;  // the instant: since 1970-01-01T00:00:00Z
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
    std::string iso() const;            // the parseIso form; ".ffffff" only when not whole seconds
    std::string isoWithOffset() const;  // iso() and the offset: "...+09:00"
    // Custom pattern with yyyy, MM, dd, HH (00-23), hh (01-12), mm, ss; other characters stay.
    std::string format(std::string_view pattern) const;

    // By instant (then by offset, so that only equal fields are equal).
    std::strong_ordering operator<=>(const DateTime& o) const {
        if (auto c = utcMicros() <=> o.utcMicros(); c != 0) return c;
        return offsetMin_ <=> o.offsetMin_;
    }
    bool operator==(const DateTime& o) const = default;

  private:
    static std::optional<DateTime> parseLocal(std::string_view text);

    std::int64_t us_ = 0;
    std::int32_t offsetMin_ = 0;
};

// The device's local date and time with its offset. By default it reads the system clock; set()
// pins it to a given moment from which it runs on only as the engine advances it (tests, --now).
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
