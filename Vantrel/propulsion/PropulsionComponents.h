#pragma once
// Has every design document make its engines and propellers as this subsystem's classes.
void installPropulsion();
