// The shared library as the program meets it: exports found by name, plain C
// arguments, no exception ever crossing the boundary.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>

namespace {

class OstrandExports : public testing::Test {
protected:
    void SetUp() override {
        m_handle = ::dlopen(OSTRAND_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << ::dlerror();
    }
    void TearDown() override {
        if (m_handle) ::dlclose(m_handle);
    }
    template <class Function>
    Function* get(const char* name) {
        return reinterpret_cast<Function*>(::dlsym(m_handle, name));
    }

    void* m_handle = nullptr;
};

}  // namespace

TEST_F(OstrandExports, EveryExportIsFoundByName) {
    for (const char* name : {"convertUnits", "conversionFactor", "checkUnits", "calcDensity", "calcTemperature",
                             "calcPressure", "calcSpeedSound", "calcViscosity", "gasConstant", "calcAtmosphere"})
        EXPECT_NE(::dlsym(m_handle, name), nullptr) << name;
    // The workings stay inside.
    EXPECT_EQ(::dlsym(m_handle, "_ZN7ostrand17failedConversionEv"), nullptr);
}

TEST_F(OstrandExports, AnswerThroughThePlainCInterface) {
    auto* convertUnits = get<double(double, const char*, const char*)>("convertUnits");
    auto* conversionFactor = get<double(const char*, const char*)>("conversionFactor");
    auto* checkUnits = get<std::int32_t(const char*, const char*)>("checkUnits");
    auto* gasConstant = get<double()>("gasConstant");
    auto* calcTemperature = get<double(double)>("calcTemperature");
    auto* calcPressure = get<double(double)>("calcPressure");
    auto* calcAtmosphere = get<double(double, double*, double*)>("calcAtmosphere");
    ASSERT_TRUE(convertUnits && conversionFactor && checkUnits && gasConstant && calcTemperature && calcPressure &&
                calcAtmosphere);

    EXPECT_EQ(gasConstant(), 287.0);
    EXPECT_DOUBLE_EQ(convertUnits(10, "ft", "m"), 3.048);
    EXPECT_DOUBLE_EQ(conversionFactor("in", "cm"), 2.54);
    EXPECT_EQ(checkUnits("kt", "km/hr"), 1);
    EXPECT_EQ(checkUnits("kt", "km"), 0);
    EXPECT_TRUE(std::isnan(convertUnits(1, "ft", "s")));
    // Null texts are a failure, not a crash.
    EXPECT_TRUE(std::isnan(convertUnits(1, nullptr, nullptr)));
    EXPECT_EQ(checkUnits(nullptr, "m"), 0);

    EXPECT_DOUBLE_EQ(calcTemperature(0), 288.16);
    EXPECT_DOUBLE_EQ(calcPressure(0), 101325.0);
    double p = 0, T = 0;
    EXPECT_DOUBLE_EQ(calcAtmosphere(0, &p, &T), 1.225);
    EXPECT_DOUBLE_EQ(p, 101325.0);
    EXPECT_DOUBLE_EQ(T, 288.16);
}
