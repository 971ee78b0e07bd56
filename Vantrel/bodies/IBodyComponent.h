#pragma once
// What the body tools need of the fuselage or a nacelle: its body and which of
// the two it is. Any other component is not theirs to work on.

class clsBody;

class IBodyComponent {
public:
    virtual ~IBodyComponent() = default;
    virtual clsBody& getBody() = 0;
    virtual bool isFuselage() const = 0;
};
