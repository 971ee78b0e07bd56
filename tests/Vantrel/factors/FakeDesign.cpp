/*
 * Fills in a complete Drawing by hand, with one piston engine, one tank and three surfaces, and
 * hands its ownership to the caller. The surfaces, the fuselage and the gear refer back to that
 * Drawing, so it is built on the heap, where its address stays the same when the pointer is moved.
 */
#include "FakeDesign.h"

namespace fake {

std::unique_ptr<Drawing> referenceSingle() {
    auto d = std::make_unique<Drawing>();
    d->grossWeight = 1043.0;                 // 2300 lb
    d->fuelDensity = 702.181381;             // avgas, 5.86 lb per US gallon
    d->parameters.limitLoad = 3.8;
    d->parameters.cruiseSpeed = 62.8;        // 122 kt
    d->cabin.seats = 4;
    d->cabin.rows = 2;

    Tank& tank = d->tanks.emplace_back();
    tank.volume = 0.212;                     // 56 US gallons
    Engine& engine = d->engines.emplace_back();
    engine.rating = 119312.0;                // 160 hp

    fake::Fuselage& f = d->fuselage;
    f.length = 8.28;
    f.height = 1.45;
    f.width = 1.1;
    f.wetted = 26.0;
    f.bottom = 0.55;
    f.middle = 1.2;

    // The nose wheel stands ahead of the main gear (0.8 < 2.9), so tail_dragger() answers false.
    d->gear.main = {2.9, 0.0};
    d->gear.nose = {0.8, 0.05};

    Surface& wing = d->addSurface("AFTWING");
    wing.point = {2.5, 1.6};                 // above the fuselage middle: a high wing
    // The largest of the three areas, so refWing() picks this surface. With the span below it
    // gives an aspect ratio of 121 / 16.2, about 7.47.
    wing.area = 16.2;
    wing.span = 11.0;
    wing.semiSpan = 5.5;
    wing.rootChord = 1.63;
    wing.taper = 0.67;
    wing.sweep = 0.0;
    wing.thickness = 0.12;
    wing.tank = &tank;

    Surface& ht = d->addSurface("HORIZTAIL");
    ht.point = {7.3, 0.9};
    ht.area = 2.0;
    ht.span = 3.45;
    ht.semiSpan = 1.725;
    ht.rootChord = 0.66;
    ht.taper = 0.8;
    ht.sweep = 0.05;
    ht.thickness = 0.09;

    Surface& vt = d->addSurface("VERTICALTAIL");
    vt.point = {7.0, 1.2};
    vt.area = 1.04;
    vt.span = 1.5;
    vt.semiSpan = 1.5;
    vt.rootChord = 1.0;
    vt.taper = 0.45;
    vt.sweep = 0.6;
    vt.thickness = 0.09;
    return d;
}

}  // namespace fake
