#pragma once
// Plain calendar arithmetic: Gregorian dates, weekdays with Monday = 1, and the
// day count from 30 December 1899 that the journal stores as a double.
namespace platform {

struct Date {
    int year = 1900;
    int month = 1;
    int day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

bool is_leap_year(int year);
int days_in_month(int year, int month);
// Days since 1970-01-01 (may be negative).
long days_from_civil(int year, int month, int day);
Date civil_from_days(long days);
// 1 = Monday .. 7 = Sunday.
int weekday(int year, int month, int day);
// Days since 30 December 1899 (the journal's date value).
double to_day_number(const Date& d);
Date from_day_number(double value);
// true for a finite day number of the years 1..9999 (from_day_number takes only these).
bool is_day_number(double value);
// The date moved by whole months; the day is cut to the last day of the month.
Date add_months(const Date& d, int months);
// year * 100 + month, the order in which months compare.
inline int month_key(int year, int month) { return year * 100 + month; }

}  // namespace platform
