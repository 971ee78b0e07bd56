/*
 * Checks the record tables of versions 5, 6 and 7 as data, without reading or writing a file.
 * Looking up a name must lead back to the very descriptor it came from, and the dispatch
 * identifiers must form the expected ranges.
 */
#include "Dorvex/RecordLayout.h"

#include "AcfFiles.h"

#include <gtest/gtest.h>

#include <set>

using namespace dorvex;

TEST(RecordLayout, EveryPropertyAndConstantIsFoundByItsName) {
    for (int version : {5, 6, 7}) {
        const RecordLayout& layout = acf_files::layoutOf(version);
        for (const FieldDescriptor& f : layout.fields) {
            const FieldDescriptor* found = layout.findField(f.name);
            if (f.kind == FieldKind::DumpOnly) {
                // A dump-only field may share its name with a property. The lookup may then return
                // that property or nothing, but not the dump-only entry.
                EXPECT_TRUE(found == nullptr || found->kind != FieldKind::DumpOnly) << f.name;
            } else {
                // Comparing addresses also catches duplicates: of two properties with one name,
                // the lookup could return just one.
                EXPECT_EQ(found, &f) << "v" << version << " " << f.name;
            }
        }
        for (const ConstantDescriptor& c : layout.constants) EXPECT_EQ(layout.findConstant(c.name), &c) << c.name;
        // Names must match exactly: "is_apl" differs from is_APL in case alone, and "body_X " by a
        // trailing space.
        for (const char* absent : {"", "is_apl", "body_X ", "zzz", "AAA"}) EXPECT_EQ(layout.findField(absent), nullptr);
    }
}

TEST(RecordLayout, PropertiesAndDispatchIdentifiersOfEachVersion) {
    const struct {
        int version;
        std::size_t properties;
        std::size_t constants;
        std::int32_t firstDispid, lastDispid;
    } cases[] = {
        {5, 310, 58, 100, 409},
        {6, 304, 85, 100, 403},
        {7, 458, 101, 100, 591},
    };
    for (const auto& c : cases) {
        const RecordLayout& layout = acf_files::layoutOf(c.version);
        std::set<std::int32_t> dispids;
        for (const FieldDescriptor& f : layout.fields)
            if (f.kind != FieldKind::DumpOnly) dispids.insert(f.dispid);
        // The set drops repeated identifiers, so the expected count is reached only if they are
        // all distinct.
        EXPECT_EQ(dispids.size(), c.properties) << "version " << c.version;
        EXPECT_EQ(*dispids.begin(), c.firstDispid);
        EXPECT_EQ(*dispids.rbegin(), c.lastDispid);
        EXPECT_EQ(layout.constants.size(), c.constants);
        // Version 7 leaves 485-514 and 534-537 to its unreached stretches.
        const std::size_t gaps = static_cast<std::size_t>(c.lastDispid - c.firstDispid + 1) - dispids.size();
        // For version 7 the range 100 to 591 spans 492 identifiers, and 492 - 458 leaves 34, which
        // is 30 for 485-514 plus 4 for 534-537.
        EXPECT_EQ(gaps, c.version == 7 ? 34u : 0u) << "version " << c.version;
    }
    // These three properties lie at the edges of the gaps, which pins down where the gaps are and
    // not just their total size.
    EXPECT_EQ(kRecordLayout_v7.findField("brake_Z")->dispid, 484);
    EXPECT_EQ(kRecordLayout_v7.findField("AShiV_old_all")->dispid, 515);
    EXPECT_EQ(kRecordLayout_v7.findField("est_Vs_msc")->dispid, 538);
}
