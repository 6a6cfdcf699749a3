#pragma once

// Calendar fields of a wall-clock moment: the form in which time stamps are handed to
// and taken from date-and-time pickers and other calendar-based code.
struct CalendarDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;

    bool operator==(const CalendarDateTime&) const = default;
};
