#include "app/demo_sounds.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {
namespace {

constexpr int kRate = 22050;

void Put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(uint8_t(v & 255));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t((v >> (8 * i)) & 255));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A mono 16-bit WAV of `seconds`, each sample from `wave` (time in seconds -> -1..1).
std::shared_ptr<const engine::AudioClip> Wav(std::string name, float seconds, const std::function<float(float)>& wave) {
  const uint32_t samples = uint32_t(seconds * kRate);
  std::vector<unsigned char> bytes;
  PutTag(bytes, "RIFF");
  Put32(bytes, 36 + samples * 2);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, 1);  // mono
  Put32(bytes, kRate);
  Put32(bytes, kRate * 2);
  Put16(bytes, 2);
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, samples * 2);
  for (uint32_t i = 0; i < samples; ++i) {
    float v = std::fmax(-1.0f, std::fmin(1.0f, wave(float(i) / kRate)));
    Put16(bytes, uint16_t(int16_t(v * 32000)));
  }
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->bytes = std::move(bytes);
  engine::AudioClip::ReadHeader(clip->bytes, *clip);
  return clip;
}

// A repeatable noise, so the sound is the same every run.
float Noise(float t) {
  uint32_t x = uint32_t(t * kRate) * 2654435761u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return float(x & 0xffff) / 32768.0f - 1.0f;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> ShotSound() {
  // A falling tone over a burst of noise, quickly fading.
  static auto clip = Wav("Demo/Shot", 0.22f, [](float t) {
    float fade = std::exp(-t * 18);
    float tone = std::sin(2 * 3.14159265f * (900 - 2500 * t) * t);
    return 0.35f * fade * (0.6f * tone + 0.4f * Noise(t));
  });
  return clip;
}

std::shared_ptr<const engine::AudioClip> HitSound() {
  // A low metallic clank: two inharmonic partials.
  static auto clip = Wav("Demo/Hit", 0.35f, [](float t) {
    float fade = std::exp(-t * 11);
    return 0.3f * fade * (std::sin(2 * 3.14159265f * 180 * t) + 0.5f * std::sin(2 * 3.14159265f * 467 * t));
  });
  return clip;
}

}  // namespace app
