#pragma once

// A date and time as one number, the form the catalogue record keeps a station's last change in:
// days since 1899-12-30 00:00, the fraction being the time of day.
struct CivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

double encodeDateTime(const CivilTime& time);
CivilTime decodeDateTime(double datetime);
