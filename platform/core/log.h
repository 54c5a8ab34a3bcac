#pragma once
// The game's log: three levels, one line per message, written to standard error.
// Tests capture it with LogCapture and assert exact texts in order. A fourth level, debug, is for
// lines a frame may write again and again: off (neither written nor captured) unless asked for.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Debug };

const char* ToString(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
  bool operator==(const LogEntry&) const = default;
  // "[warning] text", so that a failed comparison in a test reads as the log does.
  friend std::ostream& operator<<(std::ostream& out, const LogEntry& entry) {
    return out << '[' << ToString(entry.level) << "] " << entry.text;
  }
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Debug(std::string_view text);  // nothing unless debug lines are on
  static void Write(LogLevel level, std::string_view text);

  // Writes to standard error are on by default; tests and benchmarks may switch them off.
  static void SetEchoToStderr(bool on);
  // Debug lines are off by default (shiftbot --log-debug, or a test, turns them on).
  static void SetDebug(bool on);
  static bool DebugOn();
  // When set, each stderr line starts with what the stamp returns (frame number and scaled time).
  static void SetStamp(std::function<std::string()> stamp);
};

// Records every log entry while it lives (nested captures each see every entry).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
