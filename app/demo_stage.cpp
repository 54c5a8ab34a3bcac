#include "app/demo_stage.h"
#include "app/demo_hud.h"
#include "app/demo_scene.h"
#include "app/demo_sounds.h"
#include "app/demo_viewer.h"

#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/effects/particle_effect.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace app {

using namespace engine;

namespace {

Color Hex(unsigned rgb) { return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1}; }

// A part: a built-in mesh in one colour, placed under `parent` in its own units.
GameObject* Part(World& world, GameObject* parent, const char* name, PrimitiveMesh mesh, Vector3 position,
                 Vector3 scale, unsigned colour, Vector3 euler = Vector3(0)) {
  GameObject* part = world.CreateObject(name, parent);
  part->transform().SetLocalPosition(position);
  part->transform().SetLocalEulerAngles(euler);
  part->transform().SetLocalScale(scale);
  auto* renderer = part->AddComponent<MeshRenderer>();
  renderer->Mesh = mesh;
  renderer->SetMaterial(Material{name, Hex(colour), ""});
  return part;
}

void Floor(World& world) {
  GameObject* floor = Part(world, nullptr, "Floor", PrimitiveMesh::Plane, {0, 0, 4}, {4, 1, 4}, 0x5d6b58);
  floor->GetComponent<MeshRenderer>()->CastShadows = false;
  // Lane stripes towards the target, and a few crates to the sides.
  Part(world, floor, "Lane", PrimitiveMesh::Box, {0, 0.002f, 0.1f}, {0.1f, 0.001f, 2.5f}, 0xc9c27a);
  const Vector3 crates[] = {{-7, 0.6f, 8}, {7.5f, 0.6f, 5}, {-6, 0.6f, -3}, {8, 0.6f, 12}};
  for (Vector3 at : crates) Part(world, nullptr, "Crate", PrimitiveMesh::Box, at, {1.2f, 1.2f, 1.2f}, 0x9a6b3c, {0, at.x * 7, 0});
}

// A squat robot: body, head, eye and arms.
void TargetBody(World& world, GameObject* target) {
  Part(world, target, "Body", PrimitiveMesh::Capsule, {0, 1.2f, 0}, {1.4f, 0.8f, 1.0f}, 0xc8452d);
  Part(world, target, "Head", PrimitiveMesh::Sphere, {0, 2.35f, 0}, {0.9f, 0.9f, 0.9f}, 0xd9d4cc);
  Part(world, target, "Eye", PrimitiveMesh::Box, {0, 2.4f, -0.4f}, {0.5f, 0.15f, 0.1f}, 0x38e0ff);
  Part(world, target, "Left Arm", PrimitiveMesh::Cylinder, {-0.95f, 1.3f, 0}, {0.3f, 0.5f, 0.3f}, 0x8a2f1f, {0, 0, 20});
  Part(world, target, "Right Arm", PrimitiveMesh::Cylinder, {0.95f, 1.3f, 0}, {0.3f, 0.5f, 0.3f}, 0x8a2f1f, {0, 0, -20});
}

// A base, a turning head and a barrel pointing at the target (+Z).
void TurretBody(World& world, GameObject* turret) {
  Part(world, turret, "Base", PrimitiveMesh::Cylinder, {0, 0.3f, 0}, {1.6f, 0.3f, 1.6f}, 0x3d4a5c);
  Part(world, turret, "Head", PrimitiveMesh::Box, {0, 0.9f, 0}, {1.0f, 0.6f, 1.2f}, 0x6f8193);
  Part(world, turret, "Barrel", PrimitiveMesh::Cylinder, {0, 0.95f, 1.1f}, {0.25f, 0.6f, 0.25f}, 0x20262e, {90, 0, 0});
}

// A hovering drone: a flat body with four rotors.
void DroneBody(World& world, GameObject* drone) {
  Part(world, drone, "Hull", PrimitiveMesh::Sphere, {0, 0, 0}, {1.0f, 0.4f, 1.0f}, 0xe8b923);
  const Vector3 rotors[] = {{-0.6f, 0.15f, -0.6f}, {0.6f, 0.15f, -0.6f}, {-0.6f, 0.15f, 0.6f}, {0.6f, 0.15f, 0.6f}};
  for (Vector3 at : rotors) Part(world, drone, "Rotor", PrimitiveMesh::Cylinder, at, {0.5f, 0.03f, 0.5f}, 0x2b2b2b);
}

// An audio source for shots and hits, silent until asked.
AudioSource* Sound(GameObject* object, std::shared_ptr<const AudioClip> clip) {
  auto* source = object->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = AudioClipRef(std::move(clip));
  return source;
}

// A particle effect that waits to be played.
ParticleEffect* Effect(GameObject* object, float duration) {
  auto* effect = object->AddComponent<ParticleEffect>();
  effect->playOnAwake = false;
  effect->duration = duration;
  effect->Stop();
  return effect;
}

void CameraAndSun(World& world) {
  GameObject* camera = world.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({7, 6.5f, -11});
  camera->transform().LookAt(Vector3(0, 1, 4));
  auto* c = camera->AddComponent<Camera>();
  c->FieldOfView = 55;
  c->BackgroundColor = Hex(0x8fb7d9);
  camera->AddComponent<DemoViewer>();

  GameObject* sun = world.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, -35, 0});
  sun->AddComponent<Light>();
}

}  // namespace

void DressDemoScene(World& world) {
  // By root name, active or not: the turret waits inactive for the countdown.
  auto root = [&world](std::string_view name) -> GameObject* {
    for (GameObject* r : world.Roots())
      if (r->Name() == name) return r;
    return nullptr;
  };
  Floor(world);
  if (GameObject* target = root("Target")) {
    TargetBody(world, target);
    Sound(target, HitSound());
  }
  if (GameObject* turret = root("Turret")) {
    TurretBody(world, turret);
    // The turret starts firing the moment it is activated, before its own components are: its
    // speaker stands beside it, always on.
    GameObject* speaker = world.CreateObject("Turret Speaker");
    speaker->transform().SetPosition(turret->transform().Position());
    GameObject* muzzle = world.CreateObject("Muzzle", speaker);
    muzzle->transform().SetLocalPosition({0, 0.95f, 1.8f});
    muzzle->transform().SetLocalScale(Vector3(0.35f));
    if (auto* gun = turret->GetComponent<DemoTurret>()) {
      gun->Shot = Sound(speaker, ShotSound());
      gun->Flash = Effect(muzzle, 0.25f);
    }
  }
  if (GameObject* drone = root("Drone")) DroneBody(world, drone);
  CameraAndSun(world);
  GameObject* blast = world.CreateObject("Blast");
  if (GameObject* target = root("Target")) blast->transform().SetPosition(target->transform().Position() + Vector3(0, 1.2f, 0));
  BuildDemoHud(world, Effect(blast, 1.2f));
}

void DemoStage::OnSceneLoaded(World& world) {
  if (world.scenes().ActiveSceneName() == "Demo") DressDemoScene(world);
}

}  // namespace app
