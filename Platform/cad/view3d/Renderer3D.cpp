#include "cad/view3d/Renderer3D.h"

#include "cad/model/Document.h"
#include "cad/view/Palette.h"

#include <QMatrix4x4>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

#include <algorithm>

namespace cad {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 mvp;
uniform mat3 turn;
out vec3 viewNormal;
void main() {
    gl_Position = mvp * vec4(position, 1.0);
    viewNormal = turn * normal;
}
)";

// A headlight: both sides of a face lit alike, since meshes are not all turned one way.
const char* kFragmentShader = R"(#version 330 core
in vec3 viewNormal;
uniform vec4 color;
uniform int lit;
out vec4 fragment;
void main() {
    if (lit == 1) {
        float facing = abs(normalize(viewNormal).z);
        fragment = vec4(color.rgb * (0.25 + 0.75 * facing), color.a);
    } else {
        fragment = color;
    }
}
)";

constexpr int kCornerFloats = 9;   // position, flat normal, smooth normal

}  // namespace

QSurfaceFormat coreProfileFormat() {
    QSurfaceFormat f;
    f.setVersion(3, 3);
    f.setProfile(QSurfaceFormat::CoreProfile);
    f.setDepthBufferSize(24);
    return f;
}

Renderer3D::Renderer3D() = default;
Renderer3D::~Renderer3D() = default;

bool Renderer3D::initialize(QString* why) {
    if (!initializeOpenGLFunctions()) {
        if (why) *why = "the OpenGL context offers no 3.3 core profile";
        return false;
    }
    if (!m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
        !m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader) || !m_program.link()) {
        if (why) *why = "the shaders do not build: " + m_program.log();
        return false;
    }
    m_triangles.create();
    m_lines.create();
    m_cornerBuffer.create();
    m_lineBuffer.create();
    return true;
}

void Renderer3D::upload(const Document& doc) {
    m_geometry = meshGeometry(doc);
    std::vector<float> corners;
    corners.reserve(m_geometry.corners.size() * kCornerFloats);
    for (const MeshCorner& c : m_geometry.corners)
        for (const Point& p : {c.position, c.flatNormal, c.smoothNormal})
            corners.insert(corners.end(), {float(p.x), float(p.y), float(p.z)});
    std::vector<float> lines;
    lines.reserve(m_geometry.linePoints.size() * 3);
    for (const Point& p : m_geometry.linePoints) lines.insert(lines.end(), {float(p.x), float(p.y), float(p.z)});

    m_triangles.bind();
    m_cornerBuffer.bind();
    m_cornerBuffer.allocate(corners.data(), static_cast<int>(corners.size() * sizeof(float)));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kCornerFloats * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    m_triangles.release();

    m_lines.bind();
    m_lineBuffer.bind();
    m_lineBuffer.allocate(lines.data(), static_cast<int>(lines.size() * sizeof(float)));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glDisableVertexAttribArray(1);
    m_lines.release();

    m_doc = &doc;
    m_revision = doc.revision();
    ++m_uploads;
}

void Renderer3D::setColor(int color, double alpha, float scale) {
    const QColor c = paletteColor(color);
    m_program.setUniformValue("color", QVector4D(float(c.redF()) * scale, float(c.greenF()) * scale,
                                                 float(c.blueF()) * scale, float(alpha)));
}

void Renderer3D::draw(const Document& doc, const ViewState3D& view, const FrameLook& look, QSize pixels) {
    if (m_doc != &doc || m_revision != doc.revision()) upload(doc);
    glViewport(0, 0, pixels.width(), pixels.height());
    const QColor bg = paletteColor(look.settings.backgroundColor);
    glClearColor(float(bg.redF()), float(bg.greenF()), float(bg.blueF()), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_geometry.entities.empty()) return;

    // Parallel projection of the view; the depth range holds the whole model.
    const ViewAxes a = view.axes();
    QMatrix4x4 toView(float(a.right.x), float(a.right.y), float(a.right.z), 0, float(a.up.x), float(a.up.y),
                      float(a.up.z), 0, float(a.back.x), float(a.back.y), float(a.back.z), 0, 0, 0, 0, 1);
    const Point t = view.target();
    toView.translate(float(-t.x), float(-t.y), float(-t.z));
    double zlo = 1e300, zhi = -1e300;
    const Bounds& b = m_geometry.bounds;
    for (int k = 0; k < 8 && !b.empty(); ++k) {
        const double z = view.toView({k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z}).z;
        zlo = std::min(zlo, z);
        zhi = std::max(zhi, z);
    }
    if (b.empty()) zlo = -1, zhi = 1;
    const double pad = std::max(1e-6, (zhi - zlo) * 0.01);
    QMatrix4x4 projection;
    const Point c = view.center();
    projection.ortho(float(c.x - view.width() / 2), float(c.x + view.width() / 2), float(c.y - view.height() / 2),
                     float(c.y + view.height() / 2), float(-(zhi + pad)), float(-(zlo - pad)));
    m_program.bind();
    m_program.setUniformValue("mvp", projection * toView);
    m_program.setUniformValue("turn", toView.normalMatrix());

    const ShadeMode mode = view.shadeMode();
    const bool filled = mode != ShadeMode::Wire;
    const bool edges = mode == ShadeMode::Wire || mode == ShadeMode::Hide || mode == ShadeMode::ShadeOn;
    auto alphaOf = [&](int color) { return look.alpha ? look.alpha->alpha(color) : 1.0; };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    if (filled) {
        m_triangles.bind();
        m_cornerBuffer.bind();   // the normal's pointer below reads the bound buffer
        const int smoothOffset = mode == ShadeMode::Render ? 6 : 3;
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kCornerFloats * sizeof(float),
                              reinterpret_cast<const void*>(smoothOffset * sizeof(float)));
        // Faces sit a little behind their edges, so the edges of Hide and ShadeOn show.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 1.0f);
        m_program.setUniformValue("lit", mode == ShadeMode::Hide ? 0 : 1);
        std::vector<const DrawnEntity*> translucent;
        for (const DrawnEntity& e : m_geometry.entities) {
            if (!e.isMesh || e.cornerCount == 0) continue;
            if (mode != ShadeMode::Hide && alphaOf(e.color) < 1.0) {
                translucent.push_back(&e);
                continue;
            }
            if (mode == ShadeMode::Hide) setColor(look.settings.backgroundColor, 1.0);
            else setColor(e.color, 1.0);
            glDrawArrays(GL_TRIANGLES, e.firstCorner, e.cornerCount);
        }
        // Translucent meshes last, the farthest first, seen through and hiding nothing.
        std::sort(translucent.begin(), translucent.end(), [&](const DrawnEntity* p, const DrawnEntity* q) {
            return view.toView(p->middle).z < view.toView(q->middle).z;
        });
        glEnable(GL_BLEND);
        // The frame itself stays opaque: colour blends, alpha keeps what is there.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        for (const DrawnEntity* e : translucent) {
            setColor(e->color, alphaOf(e->color));
            glDrawArrays(GL_TRIANGLES, e->firstCorner, e->cornerCount);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_POLYGON_OFFSET_FILL);
        m_triangles.release();
    }

    m_lines.bind();
    m_program.setUniformValue("lit", 0);
    for (const DrawnEntity& e : m_geometry.entities) {
        if (e.isMesh && !edges) continue;
        setColor(e.color, 1.0, mode == ShadeMode::ShadeOn && e.isMesh ? 0.4f : 1.0f);
        glDrawArrays(GL_LINES, e.firstLinePoint, e.linePointCount);
    }
    // The selection on top of everything, in the grip colour.
    if (look.highlighted && !look.highlighted->empty()) {
        glDisable(GL_DEPTH_TEST);
        setColor(look.settings.gripColor, 1.0);
        for (const DrawnEntity& e : m_geometry.entities)
            if (look.highlighted->contains(e.handle)) glDrawArrays(GL_LINES, e.firstLinePoint, e.linePointCount);
    }
    m_lines.release();
    m_program.release();
}

bool openGLAvailable(QString* why) {
    QOpenGLContext context;
    context.setFormat(coreProfileFormat());
    if (!context.create()) {
        if (why) *why = "no OpenGL context can be made here (no display with OpenGL)";
        return false;
    }
    const QSurfaceFormat f = context.format();
    if (f.version() < qMakePair(3, 3) || f.profile() != QSurfaceFormat::CoreProfile) {
        if (why) *why = QString("the OpenGL context is %1.%2, not 3.3 core").arg(f.majorVersion()).arg(f.minorVersion());
        return false;
    }
    return true;
}

QImage renderFrame(const Document& doc, const ViewState3D& view, const FrameLook& look, QSize pixels, QString* why) {
    QOpenGLContext context;
    context.setFormat(coreProfileFormat());
    QOffscreenSurface surface;
    surface.setFormat(coreProfileFormat());
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) {
        if (why) *why = "no OpenGL context can be made here (no display with OpenGL)";
        return {};
    }
    QImage image;
    {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        QOpenGLFramebufferObject fbo(pixels, format);
        Renderer3D renderer;
        if (fbo.bind() && renderer.initialize(why)) {
            renderer.draw(doc, view, look, pixels);
            context.functions()->glFinish();
            image = fbo.toImage();
        }
        fbo.release();
    }
    context.doneCurrent();
    return image;
}

}  // namespace cad
