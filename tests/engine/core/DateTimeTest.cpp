// Calendar arithmetic, the text forms of a moment, and the device clock.
#include <gtest/gtest.h>
#include "support/TempPath.h"

#include <cmath>
#include <cstdint>

#include "../EngineFixture.h"
#include "engine/core/DateTime.h"

namespace enginetest {
namespace {

using engine::DateTime;

// One moment written three ways: civil fields, whole seconds from the epoch, and the day of the
// year counted from 1. The test feeds in the fields and compares the rest with what DateTime works
// out, so a new row needs all three to agree.
struct CivilCase {
    int y, mo, d, h, mi, s, us;
    std::int64_t unixSeconds;  // whole seconds since 1970-01-01T00:00:00
    int dayOfYear;
};

class CivilTest : public ::testing::TestWithParam<CivilCase> {};

TEST_P(CivilTest, FieldsRoundTripThroughMicroseconds) {
    const CivilCase& c = GetParam();
    const DateTime t = DateTime::fromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.us);
    // The microseconds are added before the epoch too, so unixSeconds is rounded down, not towards
    // zero: the 1969 row gives -1 * 1'000'000 + 999'999 = -1.
    EXPECT_EQ(t.micros(), c.unixSeconds * 1'000'000 + c.us);
    // A second moment is built from the bare count, so the fields checked below have to be derived
    // from that count.
    const DateTime back = DateTime::fromMicros(t.micros());
    EXPECT_EQ(back.year(), c.y);
    EXPECT_EQ(back.month(), c.mo);
    EXPECT_EQ(back.day(), c.d);
    EXPECT_EQ(back.hour(), c.h);
    EXPECT_EQ(back.minute(), c.mi);
    EXPECT_EQ(back.second(), c.s);
    EXPECT_EQ(back.microsecond(), c.us);
    EXPECT_EQ(back.dayOfYear(), c.dayOfYear);
}

// The day numbers show the leap rule: 1 March is day 31 + 29 + 1 = 61 in 2000 and 2024, but 31 +
// 28 + 1 = 60 in 2100, a century that 400 does not divide.
INSTANTIATE_TEST_SUITE_P(
    Dates, CivilTest,
    ::testing::Values(CivilCase{1970, 1, 1, 0, 0, 0, 0, 0, 1},
                      CivilCase{1969, 12, 31, 23, 59, 59, 999'999, -1, 365},  // before the epoch
                      CivilCase{2000, 1, 1, 0, 0, 0, 0, 946'684'800, 1},
                      CivilCase{2000, 2, 29, 12, 34, 56, 789, 951'827'696, 60},
                      CivilCase{2000, 3, 1, 0, 0, 0, 0, 951'868'800, 61},    // leap century
                      CivilCase{2100, 3, 1, 0, 0, 0, 0, 4'107'542'400, 60},  // not a leap year
                      CivilCase{2023, 12, 31, 23, 59, 59, 0, 1'704'067'199, 365},
                      CivilCase{2024, 12, 31, 8, 0, 0, 0, 1'735'632'000, 366},
                      CivilCase{2024, 3, 1, 0, 0, 0, 0, 1'709'251'200, 61}));

TEST(DateTimeTest, AddSecondsCrossesDayMonthAndYearEnds) {
    const DateTime eve = DateTime::fromCivil(2023, 12, 31, 23, 59, 30);
    // Thirty of the seconds reach midnight, the other fifteen fall in the new year.
    EXPECT_EQ(eve.addSeconds(45).iso(), "2024-01-01T00:00:15");
    // 2023 has 365 days, so going back that many lands on the same date and time a year earlier.
    EXPECT_EQ(eve.addSeconds(-86'400 * 365).iso(), "2022-12-31T23:59:30");
    EXPECT_EQ(DateTime::fromCivil(2024, 2, 28, 12).addSeconds(86'400).iso(), "2024-02-29T12:00:00");
    EXPECT_EQ(DateTime::fromCivil(2023, 2, 28, 12).addSeconds(86'400).iso(), "2023-03-01T12:00:00");
    EXPECT_EQ(eve.addSeconds(0.25).microsecond(), 250'000);
    EXPECT_DOUBLE_EQ(eve.addSeconds(90.5).secondsSince(eve), 90.5);
    // A step of one microsecond, the unit of the count, must not be lost on its way through
    // double.
    EXPECT_LT(eve, eve.addSeconds(0.000001));
}

TEST(DateTimeTest, IsoTextRoundTrips) {
    // The samples are a text without a fraction, a fraction with leading zeros, one with trailing
    // zeros, and the moment just before the epoch, 1969-12-31T23:59:59.999999.
    for (const DateTime t :
         {DateTime::fromCivil(2024, 2, 29, 23, 59, 59), DateTime::fromCivil(1999, 1, 2, 3, 4, 5, 6),
          DateTime::fromCivil(2030, 10, 20, 0, 0, 0, 500'000), DateTime::fromMicros(-1)}) {
        const auto parsed = DateTime::parseIso(t.iso());
        ASSERT_TRUE(parsed) << t.iso();
        EXPECT_EQ(*parsed, t) << t.iso();
    }
    EXPECT_EQ(DateTime::fromCivil(2024, 2, 29, 23, 59, 59).iso(), "2024-02-29T23:59:59");
    EXPECT_EQ(DateTime::fromCivil(1999, 1, 2, 3, 4, 5, 6).iso(), "1999-01-02T03:04:05.000006");
    // Fraction digits count from the decimal point: "5" is five tenths of a second, 500'000
    // microseconds, while "000123" is 123. Reading them as a plain integer would give 5 for the
    // first.
    EXPECT_EQ(DateTime::parseIso("2024-05-06T07:08:09.5")->microsecond(), 500'000);
    EXPECT_EQ(DateTime::parseIso("2024-05-06T07:08:09.000123")->microsecond(), 123);
}

class ParseIsoRejectsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseIsoRejectsTest, Garbage) {
    EXPECT_FALSE(DateTime::parseIso(GetParam()));
}

// The parser accepts one strict shape. Refused are days the month lacks, fields past their range
// (hour 24 and second 60 included), unpadded or signed numbers, stray spaces, a fraction with no
// digits or more than six, and offsets that are too large, lack the colon or are followed by
// another.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIsoRejectsTest,
    ::testing::Values("", "garbage", "2024-02-30T00:00:00", "2023-02-29T00:00:00",
                      "2024-13-01T00:00:00", "2024-00-10T00:00:00", "2024-01-01T24:00:00",
                      "2024-01-01T00:60:00", "2024-01-01T00:00:60", "2024-01-01 00:00:00",
                      "2024-01-01T00:00:00+19:00", "2024-01-01T00:00:00.",
                      "2024-01-01T00:00:00.1234567", "2024-01-01T00:00:00.12a",
                      " 2024-01-01T00:00:00", "2024-01-01T00:00:00 ", "2024-1-01T00:00:00",
                      "2024-01-01T0:00:00", "2024-01-01T00:00:00.5 x", "2024-01-01T00:00",
                      "2024-01-01T-1:00:00", "2024-+1-01T00:00:00", "20240101T000000",
                      "2024-01-01T00:00:00+0900", "2024-01-01T00:00:00+09:60",
                      "2024-01-01T00:00:00ZZ", "2024-01-01T00:00:00+09:00Z"));

// Moments keep the offset they were read or made with; spans and order are of the instants, so
// the same instant seen from Seoul and from London is no time apart.
TEST(DateTimeTest, OffsetsKeepTheLocalDateAndMeasureTheInstant) {
    // The flag must be written both ways: it starts false and has to become true here, and the
    // later text without an offset has to turn that true back to false.
    bool zoned = false;
    const auto seoul = DateTime::parseIso("2026-12-23T00:00:05+09:00", &zoned);
    ASSERT_TRUE(seoul);
    EXPECT_TRUE(zoned);
    EXPECT_EQ(seoul->offsetMinutes(), 540);
    EXPECT_EQ(seoul->day(), 23) << "the calendar fields are the local ones";
    const auto london = DateTime::parseIso("2026-12-22T15:00:00Z");
    ASSERT_TRUE(london);
    // Five past midnight in seconds at +09:00 is 15:00:05 UTC on the day before, five seconds
    // after the London moment.
    EXPECT_DOUBLE_EQ(seoul->secondsSince(*london), 5.0);
    EXPECT_LT(*london, *seoul);
    EXPECT_EQ(seoul->isoWithOffset(), "2026-12-23T00:00:05+09:00");
    // The sign applies to hours and minutes together, so -03:30 is -(3 * 60 + 30) = -210 minutes.
    EXPECT_EQ(DateTime::parseIso("2026-06-01T08:30:00-03:30")->isoWithOffset(),
              "2026-06-01T08:30:00-03:30");
    EXPECT_EQ(DateTime::parseIso("2026-06-01T08:30:00", &zoned)->offsetMinutes(), 0);
    EXPECT_FALSE(zoned);
    // A sum keeps the offset.
    EXPECT_EQ(seoul->addSeconds(60).offsetMinutes(), 540);
}

TEST(DateTimeTest, FormatFillsThePatternFields) {
    const DateTime afternoon = DateTime::fromCivil(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(afternoon.format("yyyyMMdd - HH:mm:ss"), "20240305 - 14:07:09");
    // hh is the hour on a 12-hour dial.
    EXPECT_EQ(afternoon.format("yyyyMMdd - hh:mm:ss"), "20240305 - 02:07:09");
    // The dial has no zero: hour 0 and hour 12 both show as 12, and from 13 on twelve is taken
    // off, so 14 became 02 above.
    EXPECT_EQ(DateTime::fromCivil(2024, 3, 5, 0, 30).format("hh:mm"), "12:30");
    EXPECT_EQ(DateTime::fromCivil(2024, 3, 5, 12, 30).format("hh:mm"), "12:30");
    EXPECT_EQ(DateTime::fromCivil(2024, 3, 5, 9, 30).format("hh:mm"), "09:30");
    EXPECT_EQ(afternoon.format("dd/MM/yyyy!"), "05/03/2024!");
}

// A damaged save can hold any int64 as a moment; the smallest one once overflowed here (the
// sanitizer build stopped). Every field, text and sum must be defined for all of them.
TEST(DateTimeTest, EveryInt64IsAMomentWithSaneFieldsAndSafeArithmetic) {
    // The third value lies one microsecond more than a whole day before the epoch, where a
    // division that rounds towards zero would pick the wrong day.
    const std::int64_t extremes[] = {INT64_MIN, INT64_MIN + 1, -86'400'000'001, -1,
                                     0,         INT64_MAX - 1, INT64_MAX};
    for (std::int64_t us : extremes) {
        SCOPED_TRACE(us);
        const DateTime t = DateTime::fromMicros(us);
        EXPECT_GE(t.month(), 1);
        EXPECT_LE(t.month(), 12);
        EXPECT_GE(t.day(), 1);
        EXPECT_LE(t.day(), 31);
        EXPECT_GE(t.dayOfYear(), 1);
        EXPECT_LE(t.dayOfYear(), 366);
        EXPECT_GE(t.hour(), 0);
        EXPECT_LE(t.hour(), 23);
        EXPECT_GE(t.microsecond(), 0);
        EXPECT_FALSE(t.iso().empty());
        EXPECT_FALSE(t.format("yyyyMMdd - hh:mm:ss").empty());
        // Sums stop at the ends of the range.
        EXPECT_GE(t.addSeconds(1e300), t);
        // Converting a double beyond the int64 range to an integer is undefined in C++, so the sum
        // has to be bounded first. The comparison allows equality because t may already be the end
        // of the range.
        EXPECT_LE(t.addSeconds(-1e300), t);
        // NaN compares false with everything and can slip past a range check; adding it leaves the
        // moment as it was.
        EXPECT_EQ(t.addSeconds(std::nan("")), t);
        EXPECT_EQ(DateTime::fromMicros(INT64_MAX).addSeconds(1).micros(), INT64_MAX);
        EXPECT_EQ(DateTime::fromMicros(INT64_MIN).addSeconds(-1).micros(), INT64_MIN);
        // Differences have the right sign even across the whole range.
        EXPECT_GE(DateTime::fromMicros(INT64_MAX).secondsSince(t), 0.0);
        EXPECT_LE(DateTime::fromMicros(INT64_MIN).secondsSince(t), 0.0);
    }
    EXPECT_EQ(DateTime::fromMicros(INT64_MIN).iso(), "-290308-12-21T19:59:05.224192");
    EXPECT_EQ(DateTime::fromMicros(INT64_MAX).iso(), "294247-01-10T04:00:54.775807");
    // The span is 2^64 - 1 microseconds, which no int64 holds; a wrapped int64 subtraction would
    // give -1 microsecond.
    EXPECT_DOUBLE_EQ(DateTime::fromMicros(INT64_MAX).secondsSince(DateTime::fromMicros(INT64_MIN)),
                     18446744073709.551615);
}

class ClockTest : public EngineTest {};

TEST_F(ClockTest, PinnedClockRunsOnWithRealFrameTime) {
    engine::Clock& clock = engine->clock();
    EXPECT_FALSE(clock.simulated());
    const DateTime start = DateTime::fromCivil(2024, 12, 31, 23, 59, 59);
    clock.set(start);
    EXPECT_TRUE(clock.simulated());
    EXPECT_EQ(clock.now(), start);
    clock.advance(0.5);
    EXPECT_EQ(clock.now(), start.addSeconds(0.5));
    engine->time().timeScale = 0;  // the clock ignores time scale
    // Two frames of 0.25 s and the half second advanced before make exactly one second. These
    // fractions are exact in binary, so the moments can be compared for equality.
    step(2, 0.25f);
    EXPECT_EQ(clock.now(), start.addSeconds(1));
    EXPECT_EQ(clock.now().iso(), "2025-01-01T00:00:00");
}

TEST(ClockOptionTest, EngineOptionPinsTheClock) {
    engine::EngineOptions options;
    // The moment has to be in the options before the engine is built, which is why this test makes
    // its own engine instead of using the fixture's.
    options.now = DateTime::fromCivil(2024, 6, 1, 9);
    options.saveDir = eggtest::tempPath("eggfarm-engine-clock-option");
    engine::Engine e(options);
    EXPECT_EQ(e.clock().now(), *options.now);
    e.step(2.0f);
    EXPECT_EQ(e.clock().now().iso(), "2024-06-01T09:00:02");
}

}  // namespace
}  // namespace enginetest
