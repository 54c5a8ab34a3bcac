/*
 * Reads the table of desktop controls from JSON, lets keys be rebound with each key on one control
 * at most, and flattens the result into the InputMap rows. ParseInputBindings builds the bindings
 * through TableReader, and CheckKeys then settles conflicts over the finished table.
 * DefaultInputBindings caches that result per content folder; LoadPlayerBindings copies it and
 * lays the player's file over the copy through Rebind. SavePlayerBindings goes the other way and
 * writes only the differences from the defaults, so both directions depend on the same default
 * table.
 */
#include "platform/input/input_bindings.h"

#include <algorithm>
#include <map>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/content.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {

// Relies on the ten joystick buttons standing next to each other in KeyCode.
bool IsPadButton(KeyCode key) { return key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton9; }

std::string KeyName(KeyCode key) { return std::string(EnumName(key)); }

// Reads the input table, item by item; a bad item is reported and left out.
class TableReader {
 public:
  explicit TableReader(std::string_view source) : source_(source) {}

  void Warn(const std::string& problem) const { Log::Warning("Input table \"" + source_ + "\": " + problem); }

  // "None" is refused like an unknown name: in this table a slot is left unbound by omitting its
  // field. The player's file differs, as "None" there clears a slot.
  std::optional<KeyCode> Key(const Json& value, const std::string& where) const {
    if (value.is_string())
      if (auto key = ParseKeyCode(value.get<std::string>()); key && *key != KeyCode::None) return key;
    Warn(where + ": unknown key " + value.dump() + "; left out");
    return std::nullopt;
  }

  // One bad entry rejects the whole list: ["Jump", ""] collects one name out of two, the sizes
  // differ, and nothing is returned. An empty list is rejected too.
  std::optional<std::vector<std::string>> Names(const Json& value, const std::string& where) const {
    std::vector<std::string> names;
    if (value.is_array())
      for (const Json& name : value)
        if (name.is_string() && !name.get<std::string>().empty()) names.push_back(name.get<std::string>());
    if (!value.is_array() || names.size() != value.size() || names.empty()) {
      Warn(where + " must be a list of names; left out");
      return std::nullopt;
    }
    return names;
  }

  // 1. name; 2. what it feeds; 3. its key and pad button, each of its own kind.
  std::optional<Control> ReadControl(const Json& item, const std::string& where) const {
    // The name is checked before the other fields because their warnings quote it.
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        item["name"].get<std::string>().empty()) {
      Warn(where + " needs a \"name\"; left out");
      return std::nullopt;
    }
    Control c;
    c.name = item["name"].get<std::string>();
    const std::string at = where + " (" + c.name + ")";
    for (const auto& [field, value] : item.items()) {
      if (field == "name") continue;
      if (field == "buttons" || field == "axes") {
        auto names = Names(value, at + " \"" + field + "\"");
        // A bad value in a known field drops the whole control, while an unknown field only earns
        // a warning.
        if (!names) return std::nullopt;
        (field == "buttons" ? c.buttons : c.axes) = *names;
      } else if (field == "direction") {
        if (!value.is_number_integer() || (value.get<int>() != 1 && value.get<int>() != -1)) {
          Warn(at + ": \"direction\" must be 1 or -1; left out");
          return std::nullopt;
        }
        c.direction = value.get<int>();
      } else if (field == "key" || field == "pad") {
        auto key = Key(value, at + " \"" + field + "\"");
        if (!key) return std::nullopt;
        // The field says which slot is wanted and the key itself says which it fits, so "pad":
        // "Space" is refused. CheckKeys and Holder count on this: they look for a key only in the
        // slot of its kind.
        BindingSlot want = field == "key" ? BindingSlot::Key : BindingSlot::Pad;
        if (SlotOf(*key) != want) {
          Warn(at + ": " + KeyName(*key) + (want == BindingSlot::Key ? " is a controller button, not a key"
                                                                        : " is not a controller button") +
               "; left out");
          return std::nullopt;
        }
        c.In(want) = *key;
      } else {
        Warn(at + ": unknown field \"" + field + "\" ignored");
      }
    }
    if (!c.buttons.empty() && !c.axes.empty()) {
      Warn(at + " feeds both buttons and axes; left out");
      return std::nullopt;
    }
    // With no targets given, the control presses the button of its own name: {"name": "Jump",
    // "key": "Space"} feeds "Jump".
    if (c.axes.empty() && c.buttons.empty()) c.buttons = {c.name};
    return c;
  }

  // A key pair or a device axis, on one or more named axes.
  bool ReadFixedAxis(const Json& item, const std::string& where, InputMap& out) const {
    if (!item.is_object() || !item.contains("axes")) {
      Warn(where + " needs \"axes\"; left out");
      return false;
    }
    auto names = Names(item["axes"], where + " \"axes\"");
    if (!names) return false;
    // One row is filled from the fields, then copied once for each axis name.
    AxisSource row;
    for (const auto& [field, value] : item.items()) {
      if (field == "axes") continue;
      if (field == "positive" || field == "negative") {
        auto key = Key(value, where + " \"" + field + "\"");
        if (!key) return false;
        (field == "positive" ? row.positive : row.negative) = *key;
      } else if (field == "device") {
        if (!value.is_string() || value.get<std::string>().empty()) {
          Warn(where + ": \"device\" must be a device axis name; left out");
          return false;
        }
        row.deviceAxis = value.get<std::string>();
      } else if (field == "scale") {
        if (!value.is_number()) {
          Warn(where + ": \"scale\" must be a number; left out");
          return false;
        }
        row.scale = value.get<float>();
      } else {
        Warn(where + ": unknown field \"" + field + "\" ignored");
      }
    }
    const bool keys = row.positive != KeyCode::None || row.negative != KeyCode::None;
    // Equal means both or neither were given: keys and a device compare true with true, an empty
    // row false with false. One key of the pair is enough.
    if (keys == !row.deviceAxis.empty()) {
      Warn(where + " needs either keys (\"positive\", \"negative\") or a \"device\"; left out");
      return false;
    }
    // Two names with "positive": "UpArrow" become two rows that differ only in their axis.
    for (const std::string& name : *names) {
      row.axis = name;
      out.axes.push_back(row);
    }
    return true;
  }

 private:
  std::string source_;
};

void ReadControls(const Json& list, const TableReader& reader, InputBindings& out) {
  if (!list.is_array()) return reader.Warn("\"controls\" must be a list; no controls");
  for (size_t i = 0; i < list.size(); ++i) {
    // The index is the position in the file, counting items that were left out, so a warning leads
    // to the right entry.
    const std::string where = "controls[" + std::to_string(i) + "]";
    std::optional<Control> c = reader.ReadControl(list[i], where);
    if (!c) continue;
    // The first definition of a name wins. Names must be unique because Find, Rebind and the
    // player's file identify a control by name alone.
    if (out.Find(c->name)) {
      reader.Warn(where + ": control \"" + c->name + "\" is already defined; left out");
      continue;
    }
    out.controls.push_back(std::move(*c));
  }
}

// After the whole table is read: every key on one control at most, none of them reserved.
void CheckKeys(const TableReader& reader, InputBindings& out) {
  // Holds the controls already settled, so each one is compared only with those before it and the
  // earlier one keeps a disputed key. If "Jump" and then "Fire" both name Space, "Fire" loses its
  // key but keeps its pad button.
  std::vector<Control> kept;
  for (Control& c : out.controls) {
    for (BindingSlot slot : {BindingSlot::Key, BindingSlot::Pad}) {
      KeyCode key = c.In(slot);
      if (key == KeyCode::None) continue;
      auto taken = std::find_if(kept.begin(), kept.end(), [&](const Control& k) { return k.In(slot) == key; });
      if (out.IsReserved(key)) {
        reader.Warn("control \"" + c.name + "\": " + KeyName(key) + " is reserved; left unbound");
        c.In(slot) = KeyCode::None;
      } else if (taken != kept.end()) {
        reader.Warn("control \"" + c.name + "\": " + KeyName(key) + " is already on \"" + taken->name +
                    "\"; left unbound");
        c.In(slot) = KeyCode::None;
      }
    }
    // Copied only after both slots are settled, so a key that was just cleared cannot block a
    // later control.
    kept.push_back(c);
  }
  out.controls = std::move(kept);
}

}  // namespace

// Everything that is not a controller button counts as Key, mouse buttons and None included.
BindingSlot SlotOf(KeyCode key) { return IsPadButton(key) ? BindingSlot::Pad : BindingSlot::Key; }

// The pointer leads into `controls` and is good only until that vector is resized or replaced.
Control* InputBindings::Find(std::string_view name) {
  for (Control& c : controls)
    if (c.name == name) return &c;
  return nullptr;
}

const Control* InputBindings::Find(std::string_view name) const {
  // Shares the search of the other overload, which modifies nothing; the result becomes const
  // again on return.
  return const_cast<InputBindings*>(this)->Find(name);
}

const Control* InputBindings::Holder(KeyCode key) const {
  // Unbound slots hold None, so without this test the first control lacking a key would pass for
  // its holder.
  if (key == KeyCode::None) return nullptr;
  for (const Control& c : controls)
    if (c.In(SlotOf(key)) == key) return &c;
  return nullptr;
}

// Callers rule out None first: a device row has None in both key fields, so None would match it
// and come back as reserved.
bool InputBindings::IsReserved(KeyCode key) const {
  if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) return true;
  for (const AxisSource& row : fixed.axes)
    if (row.positive == key || row.negative == key) return true;
  for (const ButtonSource& row : fixed.buttons)
    if (row.key == key) return true;
  return false;
}

Rebinding InputBindings::Rebind(std::string_view name, KeyCode key) {
  // 1. The control and a key that may be bound.
  Control* control = Find(name);
  // The refusals all return before any slot is written, so a failed rebinding leaves both controls
  // as they were.
  if (!control) return {false, "", "there is no control \"" + std::string(name) + "\""};
  if (key == KeyCode::None || key == KeyCode::Count) return {false, "", "no key"};
  if (IsReserved(key)) return {false, "", KeyName(key) + " is reserved"};
  // 2. The slot of the key's kind; the control that holds it now gets the old key.
  const BindingSlot slot = SlotOf(key);
  Rebinding result{true, "", ""};
  // With Jump on Space and Fire on Mouse0, putting Mouse0 on Jump gives Fire Space. If Jump had no
  // key, Fire ends up unbound. Choosing the key a control already has swaps nothing and still
  // counts as done.
  if (Control* other = const_cast<Control*>(Holder(key)); other && other != control) {
    other->In(slot) = control->In(slot);
    result.swappedWith = other->name;
  }
  // Must come after the swap, which still needs the old key from this slot.
  control->In(slot) = key;
  return result;
}

InputMap InputBindings::ToMap() const {
  InputMap map;
  for (const Control& c : controls) {
    // Key and pad each get rows of their own, so either one works the control; an unbound slot
    // adds none.
    for (KeyCode key : {c.key, c.pad}) {
      if (key == KeyCode::None) continue;
      // For axes, the direction picks the side of the pair: "Forward" with direction 1, key W and
      // two axes gives two rows with W as positive and None as negative. Direction -1 would put
      // the key on the negative side.
      for (const std::string& button : c.buttons) map.buttons.push_back({button, key});
      for (const std::string& axis : c.axes)
        map.axes.push_back({axis, c.direction > 0 ? key : KeyCode::None, c.direction < 0 ? key : KeyCode::None, "", 1});
    }
  }
  map.axes.insert(map.axes.end(), fixed.axes.begin(), fixed.axes.end());
  map.buttons.insert(map.buttons.end(), fixed.buttons.begin(), fixed.buttons.end());
  return map;
}

// Compares slot by slot. A slot the player emptied is written under the name of None, so that
// loading empties it again. A control unknown to `defaults` has both slots written.
std::string InputBindings::PlayerChanges(const InputBindings& defaults) const {
  Json document = Json::object();
  for (const Control& c : controls) {
    const Control* d = defaults.Find(c.name);
    for (BindingSlot slot : {BindingSlot::Key, BindingSlot::Pad}) {
      if (d && d->In(slot) == c.In(slot)) continue;
      // The control's entry comes into being with its first difference, so an unchanged control
      // leaves no trace and no changes at all give an empty object.
      document[c.name][slot == BindingSlot::Key ? "key" : "pad"] = KeyName(c.In(slot));
    }
  }
  return document.dump(2) + "\n";
}

int InputBindings::ApplyPlayerChanges(std::string_view text, std::string_view source) {
  const std::string file = "Controls file \"" + std::string(source) + "\"";
  auto warn = [&](const std::string& problem) { Log::Warning(file + ": " + problem); };
  JsonResult read = ReadJson(text, source);
  // A file that cannot be used as a whole changes nothing and counts as 0; further down, a problem
  // costs only its own entry.
  if (!read || !read.value->is_object()) {
    Log::Warning(file + (read ? " is not a JSON object" : " is corrupt (" + read.problem.Where() + ")") +
                 "; the default controls are used");
    return 0;
  }
  int applied = 0;
  for (const auto& [name, entry] : read.value->items()) {
    if (!Find(name)) {
      warn("unknown control \"" + name + "\" ignored");
      continue;
    }
    if (!entry.is_object()) {
      warn("\"" + name + "\" must be an object; ignored");
      continue;
    }
    for (const auto& [field, value] : entry.items()) {
      const bool known = field == "key" || field == "pad";
      // A value that is not a string ends up as no key and is reported as an unknown key.
      std::optional<KeyCode> key = value.is_string() ? ParseKeyCode(value.get<std::string>()) : std::nullopt;
      const BindingSlot slot = field == "key" ? BindingSlot::Key : BindingSlot::Pad;
      if (!known) {
        warn("\"" + name + "\": unknown field \"" + field + "\" ignored");
      } else if (!key) {
        warn("\"" + name + "\": unknown key " + value.dump() + " ignored");
      } else if (*key == KeyCode::None) {
        // Cleared directly, because Rebind refuses None and None has no slot of its own to be
        // checked against.
        Find(name)->In(slot) = KeyCode::None;
        ++applied;
      } else if (SlotOf(*key) != slot) {
        // Rebind picks the slot from the key, so without this check "pad": "J" would silently
        // change the keyboard slot.
        warn("\"" + name + "\": " + KeyName(*key) + " does not go in \"" + field + "\"; ignored");
      } else if (Rebinding r = Rebind(name, *key); !r.done) {
        warn("\"" + name + "\": " + r.problem + "; ignored");
      } else {
        // Counts accepted entries, not changes. If Jump and Fire traded keys, the file lists both;
        // the first entry already swaps them, and the second finds its key in place and is counted
        // as well.
        ++applied;
      }
    }
  }
  return applied;
}

InputBindings ParseInputBindings(std::string_view text, std::string_view source) {
  InputBindings out;
  const TableReader reader(source);
  JsonResult read = ReadJson(text, source);
  if (!read) {
    reader.Warn("not valid JSON (" + read.problem.Where() + "); no desktop controls");
    // Still an empty, usable table: it has no controls and no rows, and ToMap gives an empty map.
    return out;
  }
  if (!read.value->is_object()) {
    reader.Warn("must be a JSON object; no desktop controls");
    return out;
  }
  // 1. Fixed rows and reserved keys first: they decide which keys controls may have.
  const Json& root = *read.value;
  for (const auto& [field, value] : root.items()) {
    if (field == "axes") {
      if (!value.is_array()) {
        reader.Warn("\"axes\" must be a list; no fixed axes");
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i)
        reader.ReadFixedAxis(value[i], "axes[" + std::to_string(i) + "]", out.fixed);
    } else if (field == "reserved") {
      if (!value.is_array()) {
        reader.Warn("\"reserved\" must be a list of keys");
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i)
        if (auto key = reader.Key(value[i], "reserved[" + std::to_string(i) + "]")) out.reserved.push_back(*key);
    } else if (field != "controls") {
      reader.Warn("unknown setting \"" + field + "\" ignored");
    }
  }
  // 2. The controls, each key on one of them at most.
  if (root.contains("controls")) ReadControls(root["controls"], reader, out);
  // Runs last because reserved keys and fixed rows can stand anywhere in the file, and a control's
  // keys can be judged only once all of them are known.
  CheckKeys(reader, out);
  return out;
}

namespace {

// A missing file is logged as an error and gives empty bindings, so the caller needs no failure
// path.
InputBindings LoadContentTable() {
  std::optional<std::string> text = Resources::LoadText(InputBindings::kFile);
  if (!text) {
    Log::Error(std::string("Input table \"") + InputBindings::kFile + "\" not found in the content folder " +
               Resources::ContentFolder() + "; no keyboard, mouse or controller input");
    return {};
  }
  return ParseInputBindings(*text, InputBindings::kFile);
}

// --check-content reads the table as the game does.
ENGINE_REGISTRATION() {
  // The table itself is thrown away; what counts are the messages logged while reading it. This
  // goes past the cache of DefaultInputBindings, so the file is read anew.
  AddContentCheck(InputBindings::kFile, [] { LoadContentTable(); });
}

}  // namespace

const InputBindings& DefaultInputBindings() {
  // Inserting into a std::map does not move its entries, so references handed out earlier stay
  // valid when another content folder is loaded. An empty table from a missing file is cached too,
  // which keeps the error from being logged on each call.
  static std::map<std::string, InputBindings> byFolder;
  const std::string folder = Resources::ContentFolder();
  auto found = byFolder.find(folder);
  if (found == byFolder.end()) found = byFolder.emplace(folder, LoadContentTable()).first;
  return found->second;
}

std::string PlayerBindingsPath() { return DataFolder::FilePath(InputBindings::kPlayerFile); }

InputBindings LoadPlayerBindings() {
  // A copy, so the player's changes never reach the cached defaults that SavePlayerBindings
  // compares with.
  InputBindings bindings = DefaultInputBindings();
  const std::string path = PlayerBindingsPath();
  // Having no file is the normal state of a player who changed nothing, so it passes without a
  // warning.
  if (!DataFolder::Exists(path)) return bindings;
  std::optional<std::string> text = DataFolder::ReadText(path);
  if (!text) {
    Log::Warning("Controls file \"" + path + "\" cannot be read; the default controls are used");
    return bindings;
  }
  bindings.ApplyPlayerChanges(*text, path);
  return bindings;
}

bool SavePlayerBindings(const InputBindings& bindings) {
  const std::string changes = bindings.PlayerChanges(DefaultInputBindings());
  // This is the exact text PlayerChanges returns when nothing differs, so the two must change
  // together. Deleting the file lets later changes to the default table reach this player in full.
  if (changes == "{}\n") return DataFolder::Delete(PlayerBindingsPath());
  return DataFolder::WriteText(PlayerBindingsPath(), changes);
}

}  // namespace engine
