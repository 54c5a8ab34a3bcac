/*
 * Turns each message into an entry for the live captures and a line on standard error. The level
 * functions all go through Write, which reads one shared state: the echo switch, the stamp and the
 * list of captures. A LogCapture joins that list when constructed and leaves it when destroyed, so
 * Write never reaches a dead one.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
struct LogState {
  bool echo = true;
  bool debug = false;
  std::function<std::string()> stamp;
  std::vector<LogCapture*> captures;
};
LogState& State() {
  // Built on first use, so a message logged while another file's statics are being initialised
  // finds it ready.
  static LogState state;
  return state;
}
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Debug: return "debug";
  }
  return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Debug(std::string_view text) {
  if (State().debug) Write(LogLevel::Debug, text);
}
void Log::SetDebug(bool on) { State().debug = on; }
bool Log::DebugOn() { return State().debug; }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  // Captures come before the echo check, so they record even with standard error switched off.
  for (LogCapture* capture : state.captures) capture->entries_.push_back({level, std::string(text)});
  if (!state.echo) return;
  std::string line;
  if (state.stamp) line += state.stamp() + " ";
  line += "[";
  line += ToString(level);
  line += "] ";
  line += text;
  line += "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::SetEchoToStderr(bool on) { State().echo = on; }
void Log::SetStamp(std::function<std::string()> stamp) { State().stamp = std::move(stamp); }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& captures = State().captures;
  // Removes by address, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == level) out.push_back(e.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  // Whole texts are compared: "saved" does not match "game saved".
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; });
}

}  // namespace engine
