#pragma once
// Storage for entities and, apart, for the data of each kind: fixed-size slots carved
// from chunks as they are needed and kept on a free list once given back, so opening a
// drawing of 100 000 entities is not 100 000 trips to malloc. Slots are reused, never
// returned to the system.

#include "cad/CadInterface.h"

#include <cstddef>

CAD_INTERFACE_BEGIN

namespace cad::detail {

void* allocateEntitySlot(std::size_t size);
void releaseEntitySlot(void* slot) noexcept;
/// A slot for the data of the kind at that index of EntityVariant, in the pool of that kind.
void* allocateKindSlot(std::size_t kind);
void releaseKindSlot(std::size_t kind, void* slot) noexcept;

}  // namespace cad::detail

CAD_INTERFACE_END
