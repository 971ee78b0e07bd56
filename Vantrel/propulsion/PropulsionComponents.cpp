#include "propulsion/PropulsionComponents.h"

#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"

void installPropulsion() {
    componentFactories().engine = [] { return std::make_shared<EngineClass>(); };
    componentFactories().propeller = [] { return std::make_shared<PropellerClass>(); };
}
