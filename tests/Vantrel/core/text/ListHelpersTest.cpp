/*
 * Checks the list helpers on three kinds of list: a variant array that may be unset, a plain
 * vector, and the name arrays read from a drawing document. Unset and empty are kept apart
 * throughout, so several tests look at the array's truth value before its contents. The tests
 * build their own lists or documents, and textList fills an array through ArrayAdd, so the sort
 * tests depend on adding as well.
 */
#include "core/text/ListHelpers.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Functions::ArrayAdd;
using Functions::ArrayScan;
using Functions::ArraySort1D;
using core_test::texts;

namespace {

VariantArray textList(std::initializer_list<const char*> texts) {
    VariantArray list;
    for (const char* t : texts) ArrayAdd(list, std::string(t));
    return list;
}

}  // namespace

TEST(ListHelpers, AddGrowsByOneAndScanFindsTheFirstExactMatch) {
    VariantArray list;
    EXPECT_EQ(ArrayScan(list, std::string("x"), -1), -1);
    ArrayAdd(list, std::string("Layer"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1u);
    ArrayAdd(list, 2.0);
    ArrayAdd(list, std::string("Layer"));
    EXPECT_EQ(list->size(), 3u);
    // Both "Layer" entries match, at 0 and 2, and the lower index is returned.
    EXPECT_EQ(ArrayScan(list, std::string("Layer"), -1), 0);
    EXPECT_EQ(ArrayScan(list, 2.0, -1), 1);
    EXPECT_EQ(ArrayScan(list, std::string("layer"), -1), -1);
    // The last argument is the answer for no match. Index 0 holds "Layer", so the 0 here is that
    // fallback, not a hit on the number 2.0 at index 1.
    EXPECT_EQ(ArrayScan(list, std::string("2"), 0), 0);   // a text never equals a number
}

TEST(ListHelpers, SortIsStableAndOrdersByCharacterCodesOrByLeadingNumber) {
    VariantArray unset;
    ArraySort1D(unset);
    EXPECT_FALSE(unset);

    VariantArray names = textList({"beta", "Zulu", "alpha", "Alpha", "10", "9", "_x"});
    ArraySort1D(names);
    // Character codes put digits before capitals, then the underscore, then small letters. "10"
    // precedes "9" because '1' is below '9'.
    EXPECT_EQ(texts(names), (std::vector<std::string>{"10", "9", "Alpha", "Zulu", "_x", "alpha", "beta"}));

    VariantArray numbers = textList({"10", "9", "2.5 m", "abc", "-1", "1e2"});
    ArraySort1D(numbers, true);
    // The keys are -1, 0, 2.5, 9, 10 and 100: text without a leading number sorts as 0, and "1e2"
    // is read with its exponent.
    EXPECT_EQ(texts(numbers), (std::vector<std::string>{"-1", "abc", "2.5 m", "9", "10", "1e2"}));

    // Equal keys keep their order.
    VariantArray equal = textList({"3 b", "3 a", "1"});
    ArraySort1D(equal, true);
    EXPECT_EQ(texts(equal), (std::vector<std::string>{"1", "3 b", "3 a"}));
}

TEST(ListHelpers, AddUniqueComparesValuesAndAddUniqueObjIdentity) {
    std::vector<Variant> col;
    Macros::addUnique(col, std::string("A1"));
    Macros::addUnique(col, std::string("A1"));
    Macros::addUnique(col, std::string("a1"));
    EXPECT_EQ(col.size(), 2u);

    auto first = std::make_shared<std::string>("engine");
    auto twin = std::make_shared<std::string>("engine");
    std::vector<std::shared_ptr<std::string>> objects;
    Macros::addUniqueObj(objects, first);
    Macros::addUniqueObj(objects, first);
    Macros::addUniqueObj(objects, twin);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], first);
    EXPECT_EQ(objects[1], twin);
}

TEST(ListHelpers, TableListsGiveNamesInTableOrder) {
    cad::Document doc;
    doc.layers().add("TOP-FUSELAGE");
    doc.layers().add("SIDE-GEAR");
    const auto layers = texts(Functions::GetLayersArray(doc));
    // Only two layers were added, so a new document already brings at least one. The checks
    // therefore count from the end.
    ASSERT_GE(layers.size(), 3u);
    EXPECT_EQ(layers[layers.size() - 2], "TOP-FUSELAGE");
    EXPECT_EQ(layers.back(), "SIDE-GEAR");

    EXPECT_FALSE(Functions::GetBlocksArray(doc));
    doc.addBlock("CADDIM_NONE", {});
    doc.addBlock("CADDIM_DEFAULT", {});
    EXPECT_FALSE(Functions::GetBlocksArray(doc));   // unset, not an array of nothing
    doc.addBlock("Seat", {});
    EXPECT_EQ(texts(Functions::GetBlocksArray(doc)), std::vector<std::string>{"Seat"});
    cad::Document other;
    other.addBlock("Caddim_None", {});   // only the exact names are left out
    EXPECT_EQ(texts(Functions::GetBlocksArray(other)), std::vector<std::string>{"Caddim_None"});

    doc.textStyles().add("Labels");
    EXPECT_EQ(texts(Functions::GetTextStylesArray(doc)).back(), "Labels");
    doc.dimStyles().add("Metric");
    EXPECT_EQ(texts(Functions::GetDimStylesArray(doc)).back(), "Metric");
}
