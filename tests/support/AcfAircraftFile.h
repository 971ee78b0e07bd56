#pragma once
// A whole version-7 aircraft put into a Dorvex file object field by field: a
// round fuselage, engines in nacelles, booms, a main wing of two parts a side,
// further wings, tails and a tricycle gear. `full` fills every engine, nacelle,
// boom and wing part the record has; otherwise one engine and the usual parts.

#include "Dorvex/IACFFile.h"

#include <cmath>
#include <string>

namespace testing_support {

class AcfAircraftFile {
public:
    explicit AcfAircraftFile(dorvex::IACFFile& f) : m_f(f) {}

    void fill(bool full) {
        m_f.initialize();
        m_f.putText("tailnum", {}, "N700VT");
        m_f.putText("author", {}, "Test Designer");
        put("Vso_kts", 50);
        put("Gpos", 4.4 * 1.5);
        put("m_max", 2400);
        put("m_empty", 1500);
        put("m_fuel_tot", 300);
        put("power_max", 180);
        put("RSC_redline_ENGN", 2700);
        put("peZ", 7);
        put("peY", 1.5);
        body(44, 0, 0, 0, 24, 2.0, 20);   // the fuselage
        const int engines = full ? 8 : 1;
        m_f.putLong("num_engines", {}, engines);
        for (int i = 0; i < engines; ++i) {
            const double X = i == 0 ? 0.0 : (i % 2 ? 1 : -1) * 6.0 * ((i + 1) / 2);
            const double Y = i == 0 ? 0.0 : 0.5;
            put("Xarm", X, {i});
            put("Yarm", Y, {i});
            put("Zarm", i == 0 ? -0.5 : 4, {i});
            put("semilen_SEG", 3, {i});
            put("Croot", 0.5, {i});
            put("Ctip", 0.3, {i});
            put("num_blades", 2, {i});
            put("des_kts_acf", 110, {i});
            put("des_rpm_prp", 2400, {i});
            if (full || i > 0) body(53 + i, X, Y, 4.5, 5, 0.9, 12);
        }
        if (full)
            for (int p = 45; p <= 52; ++p) body(p, (p - 44) * 1.5, -1, 10, 12, 0.4, 12);
        wing(9, 0, -1.5, 8, 6, 5, 10, 3, 8);   // wng1r, inner
        wing(11, 10, -1.3, 8, 5, 3.5, 8, 3, 8);   // wng2r, outer
        flags(9, "flap", 1, 6);
        flags(11, "ail1", 2, 7);
        put("flap_cratR", 0.25);
        put("flap_cratT", 0.25);
        put("ail1_cratR", 0.25);
        put("ail1_cratT", 0.2);
        m_f.putLong("flap_type", {}, 1);
        if (full) {
            wing(13, 18, -1.2, 9, 3.5, 2.5, 4, 5, 10);
            for (int p = 20; p <= 27; ++p) wing(p, 2 + (p - 20), 3, 14 + (p - 20), 1.5, 1.2, 3, 0, 4);
        }
        wing(17, 0, 0.5, 21, 3, 2, 6, 0, 8);   // right horizontal stabilizer
        flags(17, "elev", 0, 7);
        put("elev_cratR", 0.35);
        put("elev_cratT", 0.35);
        wing(18, 0, 1, 20.5, 3.5, 2, 5, 90, 8);   // fin
        flags(18, "rudd", 0, 7);
        put("rudd_cratR", 0.35);
        put("rudd_cratT", 0.35);
        leg(67, 0, -1.5, 1, 2.5);
        leg(68, -4, -1.5, 9, 2.5);
        leg(69, 4, -1.5, 9, 2.5);
    }

private:
    void put(const char* name, double v, dorvex::IACFFile::Indexes idx = {}) {
        m_f.putFloat(name, idx, static_cast<float>(v));
    }
    void present(int p) { m_f.putLong("part_eq", {p}, 1); }

    // A round body of `stations` rings, nose and tail a point, radius r ft, length l ft.
    void body(int p, double X, double Y, double Z, double l, double r, int stations) {
        present(p);
        put("Xarm", X, {p});
        put("Yarm", Y, {p});
        put("Zarm", Z, {p});
        for (int s = 0; s < stations; ++s) {
            const double t = static_cast<double>(s) / (stations - 1);
            const double radius = r * std::sin(3.14159265358979 * t);
            for (int k = 0; k < 18; ++k) {
                const double a = k < 9 ? k * 3.14159265358979 / 8 : 3.14159265358979 + (k - 9) * 3.14159265358979 / 8;
                put("body_X", radius * std::sin(a), {p, s, k});
                put("body_Y", radius * std::cos(a), {p, s, k});
                put("body_Z", t * l, {p, s, k});
            }
        }
    }

    void wing(int p, double X, double Y, double Z, double Croot, double Ctip, double semilen, double dihedral, int els) {
        present(p);
        m_f.putLong("els", {p}, els);
        put("Xarm", X, {p});
        put("Yarm", Y, {p});
        put("Zarm", Z, {p});
        put("Croot", Croot, {p});
        put("Ctip", Ctip, {p});
        put("semilen_SEG", semilen, {p});
        put("dihed1", dihedral, {p});
        for (int e = 0; e < els; ++e) put("incidence", 2.0 - 0.25 * e, {p, e});
    }

    void flags(int p, const char* kind, int first, int last) {
        for (int e = first; e <= last; ++e) m_f.putLong(kind, {p, e}, 1);
    }

    void leg(int p, double X, double Y, double Z, double len) {
        present(p);
        m_f.putLong("gear_type", {p}, 2);
        put("Xarm", X, {p});
        put("Yarm", Y, {p});
        put("Zarm", Z, {p});
        put("gear_leglen", len, {p});
        put("gear_radius", 0.6, {p});
        put("gear_swidth", 0.2, {p});
    }

    dorvex::IACFFile& m_f;
};

}  // namespace testing_support
