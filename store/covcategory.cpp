#include "covcategory.h"

#include <ctime>

int64_t MakePeriodDay(int month, int day) {
    std::tm tm{};
    tm.tm_year = 2000 - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}
