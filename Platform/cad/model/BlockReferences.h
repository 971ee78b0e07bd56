#pragma once
// The block references of a drawing by the block each names, in the model space and within
// blocks: a change of a block finds the references that draw it, directly or through the blocks
// that hold it, by their lists, however many references to other blocks the drawing holds. A
// reference is listed under the name it gives as it joins its block and whenever it may name
// another (its change told, or ended untold); a look-up sorts out those gone or renamed since.

#include "cad/CadInterface.h"
#include "cad/model/ListedHandles.h"
#include "cad/model/ListsByName.h"
#include "cad/model/Table.h"

#include <string>
#include <string_view>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Block;
class Entity;
class HandleIndex;

class BlockReferences {
public:
    /// index: of the document whose references these are, which stays with it.
    explicit BlockReferences(const HandleIndex& index) : m_index(index) {}
    BlockReferences(const BlockReferences&) = delete;
    BlockReferences& operator=(const BlockReferences&) = delete;

    /// e has joined a block, or may name another block than before: listed under the one it
    /// names, where it is a reference.
    void list(const Entity& e);
    /// The references naming the block (in any letter case), wherever they are placed, in handle order.
    std::vector<Entity*> naming(std::string_view block) const;
    /// The blocks and those that hold a reference to one of them, however deep a reference shows
    /// blocks: a block that holds one only from further up does not draw it at all.
    std::vector<const Block*> withHolders(std::vector<const Block*> blocks) const;
    /// The references placed in layout (the model space) that draw one of the blocks, themselves
    /// or through the blocks they hold, in handle order.
    std::vector<const Entity*> drawing(const std::vector<const Block*>& blocks, const Block& layout) const;

    /// Nothing listed, as a drawing is made afresh.
    void clear() { m_byName.clear(); }
    /// The lists traded, each document's index staying with it: the drawings were swapped.
    void swapLists(BlockReferences& other) noexcept { m_byName.swap(other.m_byName); }

private:
    const HandleIndex& m_index;
    // By the name in any letter case: a reference may spell its block otherwise than the block does.
    mutable ListsByName<std::string, ListedHandles, NameHash, SameName> m_byName;
};

}  // namespace cad

CAD_INTERFACE_END
