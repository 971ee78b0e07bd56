/*
 * Loads the built class library, calls its registration exports and checks what they leave in the
 * registry. Clients then create objects through those entries, by name or by identifier, and use
 * them across a file on disk. The creation tests depend on DllRegisterServer having succeeded
 * first, so that call is asserted before anything is created.
 */
#include "Dorvex/DorvexClasses.h"
#include "Dorvex/IACFFile.h"

#include "com/ObjectFactory.h"
#include "registry/Registry.h"

#include "ServerExport.h"
#include "TempConfigHome.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>

using namespace dorvex;
using com::S_OK;
using keystore::Root;

namespace {

// The library defaults to the one that was built; a test passes another path when it registers a
// copy.
com::HRESULT callServerExport(const char* name, const char* library = DORVEX_LIBRARY_PATH) {
    return testing_support::callServerExport(library, name);
}

// An absent value comes back as "<missing>", so a failed comparison shows what was wrong instead
// of stopping on an empty optional.
std::string classesValue(const std::string& path, const std::string& name = "") {
    return keystore::readString(Root::ClassesRoot, path, name).value_or("<missing>");
}

// The registration test walks this list both after registering and after unregistering. A class
// left out of it would go unchecked in both passes.
const com::ClassRegistration* const kEveryClass[] = {&kACFFile_v5Class, &kACFFile_v6Class, &kACFReaderClass,
                                                     &kACFFile_v7Class};

}  // namespace

class DorvexServerTest : public testing_support::WithTempConfigHome {};

TEST_F(DorvexServerTest, RegistrationWritesAndRemovesTheKeysOfEveryClass) {
    // Registered from a copy elsewhere, the library must record where that copy lies,
    // wherever it was built.
    testing_support::TempFolder folder;
    const std::string moved = (folder.path() / "libDorvexMoved.so").string();
    std::filesystem::copy_file(DORVEX_LIBRARY_PATH, moved);
    ASSERT_EQ(callServerExport("DllRegisterServer", moved.c_str()), S_OK);
    for (const com::ClassRegistration* r : kEveryClass) {
        const std::string key = "CLSID\\" + r->clsid;
        EXPECT_EQ(classesValue(r->progId), r->description);
        EXPECT_EQ(classesValue(r->progId + "\\CLSID"), r->clsid);
        EXPECT_EQ(classesValue(r->versionIndependentProgId + "\\CurVer"), r->progId);
        EXPECT_EQ(classesValue(key), r->description);
        EXPECT_EQ(classesValue(key + "\\VersionIndependentProgID"), r->versionIndependentProgId);
        EXPECT_TRUE(keystore::keyExists(Root::ClassesRoot, key + "\\Programmable"));
        // The path must be that of the moved copy. A path fixed at build time would name
        // DORVEX_LIBRARY_PATH and fail here.
        EXPECT_EQ(classesValue(key + "\\InprocServer32"), moved);
        EXPECT_EQ(classesValue(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
        EXPECT_EQ(classesValue(key + "\\TypeLib"), "{F890ACC1-5E60-11D5-9250-00A0CCE311E1}");
    }
    EXPECT_EQ(classesValue("Dorvex.ACFFile_v7"), "ACFFile_v7 Class");
    EXPECT_EQ(classesValue("Dorvex.ACFReader\\CLSID"), "{38F25082-C170-11D5-AC4C-00A0CCE311E1}");

    // Unregistering runs from the same copy, after which the identifier and both names of each
    // class must be gone.
    ASSERT_EQ(callServerExport("DllUnregisterServer", moved.c_str()), S_OK);
    for (const com::ClassRegistration* r : kEveryClass) {
        EXPECT_FALSE(keystore::keyExists(Root::ClassesRoot, "CLSID\\" + r->clsid));
        EXPECT_FALSE(keystore::keyExists(Root::ClassesRoot, r->progId));
        EXPECT_FALSE(keystore::keyExists(Root::ClassesRoot, r->versionIndependentProgId));
    }
}

TEST_F(DorvexServerTest, ClientsCreateEachClassByItsIdentifier) {
    ASSERT_EQ(callServerExport("DllRegisterServer"), S_OK);
    testing_support::TempFolder folder;
    const std::string file = (folder.path() / "plane.acf").string();

    std::shared_ptr<IACFFile_v7> v7;
    // The test names classes in three ways: without a trailing number as here, with one as in
    // "Dorvex.ACFFile_v6.1", and by the class identifier itself.
    ASSERT_EQ(com::createInstance("Dorvex.ACFFile_v7", v7), S_OK);
    ASSERT_EQ(v7->initialize(), S_OK);
    ASSERT_EQ(v7->putText("tailnum", {}, "N700DX"), S_OK);
    ASSERT_EQ(v7->writeFile(file), S_OK);

    std::shared_ptr<IACFReader> reader;
    ASSERT_EQ(com::createInstance("Dorvex.ACFReader", reader), S_OK);
    std::int32_t version = 0;
    // The reader is a separate object and shares nothing with the writer but the file, so 700 must
    // come from the head that v7 wrote.
    ASSERT_EQ(reader->readFileVersion(file, &version), S_OK);
    EXPECT_EQ(version, 700);

    std::shared_ptr<IACFFile_v6> v6;
    ASSERT_EQ(com::createInstance("Dorvex.ACFFile_v6.1", v6), S_OK);
    std::shared_ptr<IACFFile_v5> v5;
    ASSERT_EQ(com::createInstance(kACFFile_v5Class.clsid, v5), S_OK);
    std::shared_ptr<IACFFile_v6> wrong;
    // The version 5 class is registered and can be created, but it doesn't offer the version 6
    // interface. The answer must therefore be about the interface and not about an unknown class.
    EXPECT_EQ(com::createInstance("Dorvex.ACFFile_v5", wrong), com::E_NOINTERFACE);
}

// Another class library with the same factory symbol, loaded into the global scope first
// (as a program linked against it has it), must not take Dorvex's place in the registry.
TEST_F(DorvexServerTest, RegistrationNamesDorvexAfterAnotherClassLibrary) {
    void* other = ::dlopen(MURVANE_LIBRARY_PATH, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_TRUE(other) << ::dlerror();
    ASSERT_EQ(callServerExport("DllRegisterServer"), S_OK);
    // Compares the files that the two paths lead to, not their spelling, so a relative or linked
    // path to the same library also passes.
    EXPECT_TRUE(std::filesystem::equivalent(classesValue("CLSID\\" + kACFReaderClass.clsid + "\\InprocServer32"),
                                            DORVEX_LIBRARY_PATH));
    std::shared_ptr<IACFReader> reader;
    // Creating an object goes one step further than the registry entry: the recorded library must
    // also deliver the class while the other library is still loaded.
    EXPECT_EQ(com::createInstance("Dorvex.ACFReader", reader), S_OK);
    ::dlclose(other);
}
