/*
 * Gregorian calendar arithmetic built on a serial day count. The journal's day numbers are that
 * count shifted by the serial of 1899-12-30. from_day_number clamps its input through
 * is_day_number before converting back with civil_from_days, and add_months clips the day with
 * days_in_month.
 */
#include "platform/date.h"

#include <cmath>

namespace platform {

bool is_leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && is_leap_year(y)) return 29;
    // The modulo wraps an out-of-range month: month 0 reads index 11 (31 days) and month 13 reads
    // index 0.
    return kDays[(m - 1 + 1200) % 12];
}

long days_from_civil(int y, int m, int d) {
    // The year is treated as starting in March, so January and February belong to the year before
    // and the leap day falls at the end.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

Date civil_from_days(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Date{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

int weekday(int y, int m, int d) {
    long z = days_from_civil(y, m, d);  // 1970-01-01 was a Thursday (4)
    // Adding 7 corrects the negative remainder of days before 1970: z = -1 gives (-1 + 7 + 3) % 7
    // = 2, that is 3, a Wednesday.
    long w = ((z % 7) + 7 + 3) % 7;     // 0 = Monday
    return static_cast<int>(w) + 1;
}

namespace {
const long kEpoch1899 = days_from_civil(1899, 12, 30);
}

double to_day_number(const Date& d) {
    return static_cast<double>(days_from_civil(d.year, d.month, d.day) - kEpoch1899);
}

bool is_day_number(double value) {
    return std::isfinite(value) && value >= -693593.0 && value < 2958466.0;
}

Date from_day_number(double value) {
    // An invalid value falls back to 0, which is 1899-12-30. floor sends -0.5 to -1, which is
    // 1899-12-29.
    if (!is_day_number(value)) value = 0;
    return civil_from_days(static_cast<long>(std::floor(value)) + kEpoch1899);
}

Date add_months(const Date& d, int months) {
    int total = d.year * 12 + (d.month - 1) + months;
    int y = total / 12;
    int m = total % 12 + 1;
    int dd = d.day;
    int last = days_in_month(y, m);
    // For example, 31 January plus one month becomes 28 February, or 29 February in a leap year.
    if (dd > last) dd = last;
    return Date{y, m, dd};
}

}  // namespace platform
