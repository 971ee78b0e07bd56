#include "UnitConversion.h"

#include <bit>
#include <cstdint>

namespace ostrand {

double failedConversion() {
    return std::bit_cast<double>(std::uint64_t{0xFFF8000000000000});
}

double convertUnits(const UnitMap& units, double value, std::string_view inunits,
                    std::string_view outunits) noexcept {
    try {
        const UnitInfo input = units.parse("input", inunits);
        const UnitInfo output = units.parse("output", outunits);
        const UnitInfo* in = &input;
        const UnitInfo* out = &output;

        if (!sameDimensions(*in, *out)) {
            const UnitInfo* kg = units.findUnit("kg");
            const UnitInfo* lb = units.findUnit("lb");
            const UnitInfo* lbm = units.findUnit("lbm");
            if (!kg || !lb || !lbm) return failedConversion();
            if (matches(*in, *lb) && sameDimensions(*kg, *out))
                in = lbm;
            else if (matches(*out, *lb) && sameDimensions(*kg, *in))
                out = lbm;
            else
                return failedConversion();
            if (!sameDimensions(*in, *out)) return failedConversion();
        }

        // Offsets belong to absolute temperatures only; a compound unit with a
        // temperature in it (K/s, C-m) converts by its factor.
        if (isTemperature(*in)) return (in->convert * value + in->offset - out->offset) / out->convert;
        return in->convert / out->convert * value;
    } catch (...) {
        return failedConversion();
    }
}

bool checkUnits(const UnitMap& units, std::string_view inunits, std::string_view outunits) noexcept {
    try {
        const UnitInfo input = units.parse("input", inunits);
        const UnitInfo output = units.parse("output", outunits);
        if (sameDimensions(input, output)) return true;
        const UnitInfo* kg = units.findUnit("kg");
        const UnitInfo* lb = units.findUnit("lb");
        if (!kg || !lb) return false;
        return (matches(input, *lb) && sameDimensions(output, *kg)) ||
               (matches(output, *lb) && sameDimensions(input, *kg));
    } catch (...) {
        return false;
    }
}

}  // namespace ostrand
