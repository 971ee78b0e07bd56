// Body meshes: ring counts with frames of equal and unequal vertex counts, the volume of
// a body of regular frames against its profile turned about its axis, and closure.
#include "MeshChecks.h"
#include "cad/dxf/DxfFormat.h"
#include "threed/model/BodyMesh.h"

#include <cmath>
#include <numbers>

using namespace threed_test;

namespace {

/// A frame of n points evenly round a circle of radius r about (y, z) = (0, zc), from
/// the top towards +y; front view, so each point is (-y, z). For a symmetric body the
/// half from top to bottom on the starboard side.
threed::BodyFrame circleFrame(double station, double r, int n, double zc = 0.0, bool half = false) {
    threed::BodyFrame f;
    f.station = station;
    const int count = half ? n / 2 + 1 : n;
    for (int j = 0; j < count; ++j) {
        const double a = 2.0 * std::numbers::pi * j / n;
        f.points.push_back({-r * std::sin(a), zc + r * std::cos(a), 0.0});
    }
    f.top = zc + r;
    f.bottom = zc - r;
    f.port = -r;
    f.stbd = r;
    f.height_max_width = 0.5;
    return f;
}

threed::BodyShape shape(std::vector<threed::BodyFrame> frames, bool symmetric = false) {
    threed::BodyShape s;
    s.name = "fuselage";
    s.symmetric = symmetric;
    s.ref_point = {0.0, 0.0, 0.0};
    s.tail = {6.0, 0.0, 0.0};
    s.frames = std::move(frames);
    return s;
}

TEST(BodyMesh, RingsFollowTheFramesOrAreResampled) {
    struct Case { std::vector<int> sizes; bool symmetric; std::size_t vertices, faces; const char* label; };
    const Case cases[] = {
        {{12, 12, 13}, false, 160, 128, "unequal frames: rings of 32"},
        {{12, 13, 12}, false, 160, 128, "a middle frame differs: all resampled"},
        {{12, 12, 12}, false, 5 * 12, 4 * 12, "equal frames: their own vertices"},
        {{16, 16}, true, 64, 48, "two symmetric halves of 9: rings of 16"},
    };
    for (const Case& c : cases) {
        std::vector<threed::BodyFrame> frames;
        double x = 1.0;
        for (int n : c.sizes) frames.push_back(circleFrame(x++, 0.5, n, 0.0, c.symmetric));
        cad::Document doc;
        threed::ModelNotes notes;
        threed::createBody(doc, shape(frames, c.symmetric), notes);
        const auto meshes = meshesOf(doc);
        ASSERT_EQ(meshes.size(), 1u) << c.label;
        EXPECT_EQ(meshes[0]->vertices.size(), c.vertices) << c.label;
        EXPECT_EQ(meshes[0]->faces.size(), c.faces) << c.label;
        EXPECT_TRUE(notes.lines.empty() && notes.boxes.empty()) << c.label;
        // Every frame point stands at its frame's station.
        const std::size_t N = c.vertices / (c.sizes.size() + 2);
        for (std::size_t k = 0; k < c.sizes.size(); ++k)
            for (std::size_t j = 0; j < N; ++j)
                EXPECT_EQ(meshes[0]->vertices[(k + 1) * N + j].x, 1.0 + static_cast<double>(k)) << c.label;
    }
}

TEST(BodyMesh, SymmetricHalvesAreMirroredOnce) {
    cad::Document doc;
    threed::ModelNotes notes;
    threed::createBody(doc, shape({circleFrame(1, 0.5, 16, 0, true), circleFrame(2, 0.5, 16, 0, true)}, true), notes);
    const auto& v = meshesOf(doc)[0]->vertices;
    // Ring 1: the stored half (top to bottom on +y), then points 7 down to 1 mirrored onto -y.
    for (int j = 1; j <= 7; ++j) {
        EXPECT_NEAR(v[static_cast<std::size_t>(16 + 16 - j)].y, -v[static_cast<std::size_t>(16 + j)].y, 1e-12);
        EXPECT_NEAR(v[static_cast<std::size_t>(16 + 16 - j)].z, v[static_cast<std::size_t>(16 + j)].z, 1e-12);
    }
    EXPECT_GT(v[17].y, 0.0);
}

TEST(BodyMesh, RegularFramesEncloseTheirProfileTurnedAboutTheAxis) {
    cad::dxf::install();
    // Frames of 32 points (their own vertices) and cone ends to the nose and tail points on the axis.
    const std::vector<std::pair<double, double>> stations{{1.0, 0.4}, {2.5, 0.6}, {4.0, 0.5}, {5.0, 0.2}};
    std::vector<threed::BodyFrame> frames;
    std::vector<std::pair<double, double>> profile{{0.0, 0.0}};
    for (auto [x, r] : stations) {
        frames.push_back(circleFrame(x, r, 32));
        profile.emplace_back(x, r);
    }
    profile.emplace_back(6.0, 0.0);
    cad::Document doc;
    threed::ModelNotes notes;
    threed::createBody(doc, shape(frames), notes);
    EXPECT_NEAR(enclosedVolume(doc), k32 * pappusVolume(profile), 1e-9 * pappusVolume(profile));
    expectClosedSolid(doc, "body of regular frames");
}

TEST(BodyMesh, ResampledFramesFollowTheOutlineAboutTheirCentre) {
    // Frames of 12 and 13 points round circles about z = 0.3: every resampled point lies on
    // the outline's chords, so within the sagitta of a 12-gon of the circle.
    cad::Document doc;
    threed::ModelNotes notes;
    threed::createBody(doc, shape({circleFrame(1, 0.5, 12, 0.3), circleFrame(2, 0.5, 13, 0.3)}), notes);
    const auto& v = meshesOf(doc)[0]->vertices;
    ASSERT_EQ(v.size(), 4u * 32u);
    const double sagitta = 0.5 * (1.0 - std::cos(std::numbers::pi / 12.0));
    for (std::size_t j = 32; j < 96; ++j) {
        const double r = std::hypot(v[j].y, v[j].z - 0.3);
        EXPECT_LE(r, 0.5 + 1e-12);
        EXPECT_GE(r, 0.5 - sagitta - 1e-12);
    }
    // The ring starts at the top and turns first towards -y.
    EXPECT_NEAR(v[32].z, 0.8, 1e-12);
    EXPECT_LT(v[33].y, 0.0);
}

TEST(BodyMesh, BadFramesAreLeftOutWithALine) {
    struct Case { std::vector<threed::BodyFrame> frames; std::size_t meshes, lines; const char* label; };
    threed::BodyFrame empty = circleFrame(2.0, 0.5, 12);
    empty.points.clear();
    const Case cases[] = {
        {{circleFrame(1, 0.5, 12)}, 0, 1, "one frame"},
        {{}, 0, 0, "no frames: nothing to say"},
        {{circleFrame(1, 0.5, 12), empty, circleFrame(3, 0.5, 12)}, 1, 1, "a frame without vertices"},
        {{empty, empty}, 0, 3, "no usable frame"},
    };
    for (const Case& c : cases) {
        cad::Document doc;
        threed::ModelNotes notes;
        threed::createBody(doc, shape(c.frames), notes);
        EXPECT_EQ(meshesOf(doc).size(), c.meshes) << c.label;
        EXPECT_EQ(notes.lines.size(), c.lines) << c.label;
        EXPECT_TRUE(notes.boxes.empty()) << c.label;
    }
}

}  // namespace
