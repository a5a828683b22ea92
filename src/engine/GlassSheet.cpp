#include "engine/GlassSheet.h"
#include <cmath>
#include "engine/TextNumber.h"

namespace qv::engine {

void inchesAndTenths(double inches, Fixed &inch, Fixed &tenths)
{
    inch = store(roundHalfEven(inches, 2));
    // The first decimal digit of the two-decimal text.
    const qint64 hundredths = std::llabs(inch.raw()) / 100;  // value x 100
    tenths = Fixed::fromRaw((hundredths / 10 % 10) * 1000);
}

}  // namespace qv::engine
