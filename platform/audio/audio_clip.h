#pragma once
// A sound: read from the content folder (".wav" or ".ogg"; the extension may be left out) for
// its length, channels and rate; the desktop back end decodes the bytes. Tests make clips of a
// given length in code. AudioClipRef is the field type of a clip in content: its path.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/field_traits.h"

namespace engine {

struct AudioClip {
  std::string name;  // the content path, or the name given in code
  float length = 0;  // seconds
  int channels = 0;
  int frequency = 0;
  std::vector<unsigned char> bytes;  // the whole file

  // The clip at a content path, read once and kept; null (and a warning) when there is none or
  // it is neither a WAV nor an Ogg Vorbis file.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
  // Why the clip at a content path cannot be played (not found, not a WAV or Ogg Vorbis file the
  // mixer decodes, outside the content folder); empty when it can. Reads it once, like Load,
  // but logs nothing: content reports it where it names the clip.
  static std::string Problem(std::string_view path);
  static std::shared_ptr<const AudioClip> Make(std::string name, float length);
  // The length of a WAV or Ogg Vorbis file's bytes; false when they are neither.
  static bool ReadHeader(const std::vector<unsigned char>& bytes, AudioClip& out);
};

struct AudioClipRef {
  std::string path;
  std::shared_ptr<const AudioClip> clip;  // a clip made in code, or the one loaded

  AudioClipRef() = default;
  AudioClipRef(std::string p) : path(std::move(p)) {}
  AudioClipRef(std::shared_ptr<const AudioClip> c) : path(c ? c->name : ""), clip(std::move(c)) {}
  bool Empty() const { return !clip && path.empty(); }
  explicit operator bool() const { return !Empty(); }
  std::shared_ptr<const AudioClip> Get() const;
  bool operator==(const AudioClipRef& other) const { return path == other.path && clip == other.clip; }
};

template <>
struct FieldTraits<AudioClipRef> : ValueFieldTraits<AudioClipRef> {
  static void Save(const AudioClipRef& v, nlohmann::json& out, FieldWriter&) { out = v.path; }
  static void Load(AudioClipRef& v, const nlohmann::json& in, FieldReader& r);
};

}  // namespace engine
