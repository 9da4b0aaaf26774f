#pragma once

// A TDateTime: days since 1899-12-30 00:00, the fraction being the time of day.
struct TCivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

double encodedatetime(const TCivilTime& time);
TCivilTime decodedatetime(double datetime);
