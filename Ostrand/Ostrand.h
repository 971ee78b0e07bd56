#pragma once
// The ten exports of libOstrand.so: unit conversion and the standard
// atmosphere. Texts are zero-terminated ASCII unit expressions; all values SI.
// No export lets an exception out: conversions fail as NaN, checks as 0.

#include <stdint.h>

#if defined(OSTRAND_BUILDING)
#define OSTRAND_API __attribute__((visibility("default")))
#else
#define OSTRAND_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

OSTRAND_API double convertUnits(double value, const char* inunits, const char* outunits);
OSTRAND_API double conversionFactor(const char* inunits, const char* outunits);
OSTRAND_API int32_t checkUnits(const char* inunits, const char* outunits);
OSTRAND_API double calcDensity(double altitude);
OSTRAND_API double calcTemperature(double altitude);
OSTRAND_API double calcPressure(double altitude);
OSTRAND_API double calcSpeedSound(double altitude);
OSTRAND_API double calcViscosity(double altitude);
OSTRAND_API double gasConstant(void);
OSTRAND_API double calcAtmosphere(double altitude, double* pressure, double* temperature);

#ifdef __cplusplus
}
#endif
