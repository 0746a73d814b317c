#include "client/SceneCollector.h"

#include "client/BodyDrawer.h"
#include "client/UiCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/media/VisibilitySystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Client {

namespace {

constexpr int GroundLayer = 8;
constexpr int ObstacleLayer = 9;
constexpr int WaterLayer = 11;

Core::Vector3 Abs(const Core::Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

Media::Color Multiply(const Media::Color& a, const Media::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Depth first, with later finds replacing earlier ones: a child's camera beats its parent's and a
// later child's beats an earlier one's. An inactive object rules out its whole subtree.
Media::Camera* LastLiveCamera(Core::GameObject& object) {
    if (!object.ActiveInHierarchy())
        return nullptr;
    Media::Camera* found = nullptr;
    if (auto* camera = object.GetComponent<Media::Camera>(); camera && camera->IsActiveAndEnabled())
        found = camera;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (Media::Camera* c = LastLiveCamera(object.GetChild(i)))
            found = c;
    return found;
}

} // namespace

// Empties the inner lists but keeps them and the outer one, so refilling a frame reuses their
// storage. The matrices, Time and Meshes stay as they were; Collect writes them anew.
void SceneFrame::Clear() {
    for (Batches* batches : {&Opaque, &Ground, &Transparent}) {
        if (batches->size() < static_cast<size_t>(PrimitiveCount))
            batches->resize(static_cast<size_t>(PrimitiveCount));
        for (auto& batch : *batches)
            batch.clear();
    }
    Zone.reset();
    HasCamera = false;
    HasLevelGeometry = false;
    BodyCount = 0;
    RendererCount = 0;
}

void SceneFrame::Add(int mesh, const glm::mat4& model, const Media::Color& color, float flash) {
    // Alpha picks the list: water at 0.8 goes to Transparent, a colour at 1 to Opaque. The lists
    // grow on demand, so mesh id 12 makes room for 13 entries; an id must not be negative, as the
    // cast would make it a huge index.
    Batches& batches = color.a < 0.995f ? Transparent : Opaque;
    if (batches.size() <= static_cast<size_t>(mesh))
        batches.resize(static_cast<size_t>(mesh) + 1);
    batches[static_cast<size_t>(mesh)].push_back({model, color, flash});
}

void SceneFrame::AddGround(Primitive primitive, const glm::mat4& model, const Media::Color& color) {
    // Ground is drawn without blending, so a see-through floor goes through Add, which puts it in
    // Transparent.
    if (color.a < 0.995f) {
        Add(primitive, model, color);
        return;
    }
    if (Ground.size() < static_cast<size_t>(PrimitiveCount))
        Ground.resize(static_cast<size_t>(PrimitiveCount));
    Ground[static_cast<size_t>(primitive)].push_back({model, color});
}

Physics::LayerMask SceneCollector::DefaultLevelLayers() {
    return Physics::LayerMask{(1 << GroundLayer) | (1 << ObstacleLayer) | (1 << WaterLayer)};
}

// The id is multiplied with 32-bit wrap-around and its top eight bits become v in -0.5..0.5, so an
// object keeps its shade while it keeps its id. Id 1 gives 158, v is about 0.12 and an obstacle's
// red about 0.57.
Media::Color SceneCollector::LevelColor(int layer, int instanceId) {
    // A small, stable variation keeps neighbouring blocks apart.
    const float v = static_cast<float>((static_cast<unsigned>(instanceId) * 2654435761u) >> 24) / 255.0f - 0.5f;
    switch (layer) {
    case GroundLayer:
        return {0.42f, 0.62f, 0.34f, 1.0f}; // one colour: overlapping pieces show no seams
    case ObstacleLayer:
        return {0.56f + 0.08f * v, 0.52f + 0.08f * v, 0.47f + 0.06f * v, 1.0f};
    case WaterLayer:
        return {0.22f, 0.5f, 0.82f, 0.8f};
    default:
        return {0.6f + 0.05f * v, 0.6f + 0.05f * v, 0.62f, 1.0f};
    }
}

Media::Camera* SceneCollector::FindCamera(Core::World& world, const std::vector<Core::GameObject*>& roots) {
    if (auto* visibility = Media::VisibilitySystem::Of(world))
        if (Media::Camera* camera = visibility->ActiveCamera())
            return camera;
    Media::Camera* found = nullptr;
    for (Core::GameObject* root : roots)
        if (Media::Camera* camera = root ? LastLiveCamera(*root) : nullptr)
            found = camera;
    return found;
}

void SceneCollector::Collect(Core::World& world, const std::vector<Core::GameObject*>& roots, float aspect,
                             const std::optional<ZoneView>& zone, SceneFrame& frame) {
    // Clear comes first because it drops the zone that the next line sets.
    frame.Clear();
    frame.Zone = zone;
    frame.Meshes = &_meshes;
    _now = world.GetTime().ElapsedTimeAsDouble();
    frame.Time = _now;
    _deltaTime = world.GetTime().DeltaTime();
    for (Core::GameObject* root : roots)
        if (root)
            Walk(*root, frame);
    Media::Camera* camera = FindCamera(world, roots);
    SetView(camera, aspect, frame);
    // A scene without level geometry (the lobby's stage) still gets a floor to stand on.
    if (!frame.HasLevelGeometry && frame.RendererCount > 0)
        AddFloor(camera, frame);
    _motion.EndFrame();
    _particles.EndFrame();
}

void SceneCollector::Walk(Core::GameObject& object, SceneFrame& frame) {
    if (!object.ActiveInHierarchy())
        return;
    // Looked up once for the object, since each of its colliders needs the answer. The enabled
    // flag is not asked for here.
    const bool hasRenderer = object.GetComponent<Media::Renderer>() != nullptr;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Core::Component& c = object.GetComponentAt(i);
        if (!c.IsActiveAndEnabled())
            continue;
        if (auto* renderer = dynamic_cast<Media::Renderer*>(&c))
            AddRenderer(*renderer, frame);
        else if (auto* effect = dynamic_cast<Media::ParticleEffect*>(&c))
            _particles.Draw(*effect, _now, frame);
        else if (auto* collider = dynamic_cast<Physics::Collider*>(&c))
            AddCollider(*collider, hasRenderer, frame);
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        Walk(object.GetChild(i), frame);
}

void SceneCollector::AddRenderer(Media::Renderer& renderer, SceneFrame& frame) {
    ++frame.RendererCount;
    const Core::Transform& transform = renderer.GetTransform();
    // The scale's sign is dropped: a mirrored matrix would turn the triangles' winding round and
    // the renderer would cull the wrong faces.
    glm::mat4 base = ModelMatrix(transform.Position(), transform.Rotation(), Abs(transform.LossyScale()));
    const Media::Material& material = renderer.CurrentMaterial();
    Media::Color color = Multiply(renderer.Look().BodyColor, material.Tint);
    // Even an opaque body falls to 0.4 here, below the limit in SceneFrame::Add, and so lands in
    // the transparent list.
    if (material.Ghost)
        color.a *= 0.4f;
    float flash = 0.0f;
    if (auto* animator = renderer.GetComponent<Media::Animator>(); animator && animator->IsActiveAndEnabled()) {
        const BodyMotion motion = _motion.Evaluate(*animator, _now, _deltaTime);
        // Multiplied on the right, so the motion happens in the body's own space before the
        // object's scale, turn and position apply.
        base = base * ModelMatrix(motion.Offset, Core::Quaternion::Euler(motion.EulerDegrees), motion.Scale);
        flash = motion.Flash;
        // A negative value means the body is not dying.
        if (motion.Death >= 0.0f)
            ParticleTracker::DeathBurst(transform.Position(), renderer.Look(), motion.Death,
                                        static_cast<uint32_t>(renderer.InstanceId()), frame);
        ++frame.BodyCount;
    }
    BodyDrawer::Draw(renderer.Look(), base, color, frame, flash);
}

void SceneCollector::AddCollider(Physics::Collider& collider, bool hasRenderer, SceneFrame& frame) {
    if (collider.IsTrigger() || dynamic_cast<Physics::CharacterController*>(&collider) ||
        !_levelLayers.Contains(collider.Layer()))
        return;
    frame.HasLevelGeometry = true;
    if (hasRenderer)
        return; // its look is what shows
    const Physics::WorldShape shape = collider.ComputeWorldShape();
    if (!shape.IsFinite())
        return;
    const Media::Color color = LevelColor(collider.Layer(), collider.GetGameObject().InstanceId());
    // The ground catches shadows without casting any over the rest of the map.
    const bool ground = collider.Layer() == GroundLayer;
    const auto add = [&](Primitive primitive, const glm::mat4& model) {
        if (ground)
            frame.AddGround(primitive, model, color);
        else
            frame.Add(primitive, model, color);
    };
    if (shape.Type == Physics::WorldShape::Kind::Box) {
        const Core::Vector3& h = shape.HalfExtents;
        // Each column is an axis times the full size: a half extent of 2 gives a column of length
        // 4 for a unit axis.
        add(Primitive::Box, ColumnMatrix(shape.Axes[0] * (2 * h.x), shape.Axes[1] * (2 * h.y),
                                         shape.Axes[2] * (2 * h.z), shape.Center));
        return;
    }
    const float d = 2 * shape.Radius;
    const Core::Vector3 axis = shape.B - shape.A;
    // A capsule is a cylinder between the two centres with a sphere at each end. With radius 0.5,
    // A at the origin and B at (0, 2, 0), the cylinder is scaled by (1, 2, 1) and centred at (0,
    // 1, 0). Centres closer than 0.0001 have no usable axis, so only the sphere at A is drawn.
    if (axis.SqrMagnitude() > 1e-8f) {
        const Core::Quaternion turn = Core::Quaternion::FromToRotation(Core::Vector3::Up(), axis);
        add(Primitive::Cylinder, ModelMatrix((shape.A + shape.B) * 0.5f, turn, {d, axis.Magnitude(), d}));
        add(Primitive::Sphere, ModelMatrix(shape.B, {}, {d, d, d}));
    }
    add(Primitive::Sphere, ModelMatrix(shape.A, {}, {d, d, d}));
}

void SceneCollector::AddFloor(const Media::Camera* camera, SceneFrame& frame) {
    Core::Vector3 center = frame.CameraPosition;
    if (camera) {
        const Core::Vector3 forward = camera->GetTransform().Forward();
        // Centres the floor where the view ray meets y = 0: from height 14 with forward.y at -0.7
        // that is 20 units along. A level or upward view meets no ground ahead, so the floor stays
        // under the camera.
        if (forward.y < -0.05f)
            center = center + forward * (-center.y / forward.y);
    }
    frame.AddGround(Primitive::Disc, ModelMatrix({center.x, 0.0f, center.z}, {}, {400.0f, 1.0f, 400.0f}),
                    {0.52f, 0.6f, 0.5f, 1.0f});
}

float SceneCollector::FittedFieldOfView(float fieldOfView, float aspect) {
    constexpr float Reference = UiCanvas::ReferenceWidth / UiCanvas::ReferenceHeight;
    // Written as a negated test so that a NaN aspect also returns the camera's own angle.
    if (!(aspect > 0.0f) || aspect >= Reference)
        return fieldOfView;
    constexpr float Radians = 3.14159265358979f / 180.0f;
    // Widens the half angle's tangent by the missing width. At 60 degrees and aspect 1 it goes
    // from 0.577 to 1.026, which makes about 91.5 degrees. The cap of 150 keeps very narrow
    // windows clear of 180, where the tangent has no bound.
    const float half = std::tan(fieldOfView * Radians / 2) * Reference / aspect;
    return std::min(2.0f * std::atan(half) / Radians, 150.0f);
}

void SceneCollector::SetView(Media::Camera* camera, float aspect, SceneFrame& frame) {
    // Without a camera the view stands above and behind the origin and looks straight at it.
    Core::Vector3 position{0.0f, 14.0f, -12.0f};
    Core::Quaternion rotation = Core::Quaternion::LookRotation(-position);
    float fieldOfView = 60.0f, nearClip = 0.3f, farClip = 1000.0f;
    if (camera) {
        position = camera->GetTransform().Position();
        rotation = camera->GetTransform().Rotation();
        fieldOfView = camera->FieldOfView();
        nearClip = camera->NearClip();
        farClip = camera->FarClip();
    }
    frame.HasCamera = camera != nullptr;
    frame.CameraPosition = position;
    frame.CameraForward = rotation * Core::Vector3::Forward();
    // The frame keeps the camera's own angle; only the projection below uses the fitted one.
    frame.FieldOfView = fieldOfView;
    frame.Aspect = aspect;
    frame.View = ViewMatrix(position, rotation);
    frame.Projection = PerspectiveMatrix(FittedFieldOfView(fieldOfView, aspect), aspect, nearClip, farClip);
    frame.ViewProjection = frame.Projection * frame.View;
}

} // namespace Client
