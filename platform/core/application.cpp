/*
 * Keeps process-wide state that the game sets and asks for, reads facts about the machine, and
 * hands web addresses to the desktop. The state sits in two static objects, one for the requests
 * of a run and one for the device, with no lock around either. The display, frame rate and quit
 * setters merely store a value, which the frame loop has to read and act on. Only OpenURL starts
 * another process, by way of StartDetached.
 */
#include "platform/core/application.h"
#include "platform/core/run_state.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/core/log.h"

namespace engine {
namespace {

struct AppState {
  bool quit_requested = false;
  int target_frame_rate = -1;
  bool headless = false;
  bool fullscreen = false;
  bool vsync = true;
  std::vector<std::string> opened_urls;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
AppState& App() {
  static AppState state;
  return state;
}

struct DeviceState {
  std::string graphics_name = "none";
  int graphics_memory_mb = 0;
  std::vector<std::string> quality_names{"Low", "Medium", "High"};
  int quality_level = 2;
  ScreenMode screen_mode;
};

DeviceState& Device() {
  static DeviceState state;
  return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// An http:// or https:// address with something after the scheme.
bool IsWebAddress(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://"})
    if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
  return false;
}

// Starts `program` with `argument` as its only argument, without a shell, and without
// waiting for it: a short-lived child starts the opener as a grandchild and exits at once,
// so the opener is never left as a zombie. A pipe closed on exec reports whether the
// opener could be started. Returns 0 or the errno of the failure.
int StartDetached(const char* program, const std::string& argument) {
  int report[2];
  // With close-on-exec a successful exec closes the grandchild's write end by itself, which the
  // reader sees as end of file.
  if (::pipe2(report, O_CLOEXEC) != 0) return errno;
  pid_t child = ::fork();
  if (child < 0) {
    // Saved before the close calls, which may overwrite errno.
    int e = errno;
    ::close(report[0]);
    ::close(report[1]);
    return e;
  }
  if (child == 0) {
    ::close(report[0]);
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::setsid();
      // Standard input comes from /dev/null, so the opener cannot take input meant for the game's
      // terminal. If that cannot be opened, the opener still starts with the inherited input.
      int null_fd = ::open("/dev/null", O_RDONLY);
      if (null_fd >= 0) ::dup2(null_fd, STDIN_FILENO);
      char* const argv[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()),
                            nullptr};
      ::execvp(program, argv);
      // Reached only when exec failed. The process leaves through _exit, so the exit handlers and
      // buffered output copied from the parent do not run a second time.
      int e = errno;
      ssize_t ignored = ::write(report[1], &e, sizeof e);
      (void)ignored;
      ::_exit(127);
    }
    // A failed second fork travels through the same pipe as a failed exec, so the parent needs
    // just one way to read errors.
    int e = grandchild < 0 ? errno : 0;
    if (e != 0) {
      ssize_t ignored = ::write(report[1], &e, sizeof e);
      (void)ignored;
    }
    ::_exit(0);
  }
  ::close(report[1]);
  // The parent's own write end has to be closed by now, or the read below would never see end of
  // file. The wait is short, since the child exits right after its fork; a signal only makes it
  // try again.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int failure = 0;
  ssize_t got;
  // Blocks until the grandchild has either replaced itself or failed. No bytes means the exec
  // succeeded; a whole int is the errno, such as ENOENT when the program is not found.
  do {
    got = ::read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  return got == static_cast<ssize_t>(sizeof failure) ? failure : 0;
}

std::string ReadProcessorType() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  // x86 names the model; many ARM kernels only give "Hardware" or "Processor".
  for (std::string_view key : {"model name", "Hardware", "Processor"}) {
    // The previous pass ran into the end of the file and left the stream failed; without clear,
    // the seek and all further reads would fail too.
    cpuinfo.clear();
    cpuinfo.seekg(0);
    while (std::getline(cpuinfo, line)) {
      // Searching from position 0 backwards can match only at the start, which makes this a prefix
      // test.
      if (line.rfind(key, 0) != 0) continue;
      std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      // Skips the blanks after the colon. A line with an empty value does not count, and the
      // search goes on.
      std::size_t start = line.find_first_not_of(" \t", colon + 1);
      if (start != std::string::npos) return line.substr(start);
    }
  }
  return "unknown";
}

int ReadSystemMemoryMB() {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  long long kilobytes = 0;
  // Each turn takes a name and a number, then drops the rest of the line with its unit. "MemTotal:
  // 16384000 kB" gives 16384000 / 1024 = 16000.
  while (meminfo >> name >> kilobytes) {
    if (name == "MemTotal:") return static_cast<int>(kilobytes / 1024);
    meminfo.ignore(256, '\n');
  }
  // Used when /proc/meminfo gives no total. The product is computed as long long, so it does not
  // overflow where long has 32 bits; 0 means the size is unknown.
  long pages = ::sysconf(_SC_PHYS_PAGES), page_size = ::sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && page_size > 0)
    return static_cast<int>(static_cast<long long>(pages) * page_size / (1024 * 1024));
  return 0;
}

}  // namespace

void Application::Quit() { App().quit_requested = true; }
bool Application::QuitRequested() { return App().quit_requested; }

int Application::TargetFrameRate() { return App().target_frame_rate; }
void Application::SetTargetFrameRate(int frames_per_second) {
  App().target_frame_rate = frames_per_second;
}

const char* Application::PlatformName() {
#if defined(__linux__)
  return "Linux";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#else
  return "Unknown";
#endif
}

bool Application::OpenURL(std::string_view address) {
  // A string_view need not end in a zero byte, but the argument given to exec must, so the address
  // is copied.
  const std::string url(address);
  // 1. Only web addresses: anything else (file:, javascript:, a bare path) could make the
  //    opener run or show something other than a page.
  if (!IsWebAddress(address)) {
    Log::Warning("Refused to open \"" + url + "\": only http:// and https:// addresses are opened");
    return false;
  }
  Log::Info("Opening web address: " + url);
  // 2. A headless run only records it.
  if (App().headless) {
    App().opened_urls.push_back(url);
    return true;
  }
  // 3. Hand it to the desktop's opener as one argument, no shell in between.
  if (int e = StartDetached("xdg-open", url)) {
    Log::Error("Cannot start xdg-open for \"" + url + "\": " + std::strerror(e));
    return false;
  }
  return true;
}

void Application::SetHeadless(bool headless) { App().headless = headless; }
bool Application::IsHeadless() { return App().headless; }
const std::vector<std::string>& Application::OpenedURLs() { return App().opened_urls; }
void Application::ClearOpenedURLs() { App().opened_urls.clear(); }

// The headless flag is left as it is, so a headless process stays headless from one run to the
// next, and device state is not touched either.
void Application::Reset() {
  AppState& state = App();
  state.quit_requested = false;
  state.target_frame_rate = -1;
  state.opened_urls.clear();
  state.fullscreen = false;
  state.vsync = true;
}

bool Application::Fullscreen() { return App().fullscreen; }
void Application::SetFullscreen(bool fullscreen) { App().fullscreen = fullscreen; }
bool Application::Vsync() { return App().vsync; }
void Application::SetVsync(bool vsync) { App().vsync = vsync; }

std::string ScreenMode::ToString() const {
  return std::to_string(width) + " x " + std::to_string(height) + " @ " +
         std::to_string(refresh_rate) + "Hz";
}

const std::string& SystemInfo::ProcessorType() {
  // Read on the first call and kept, so the returned reference stays valid and later calls do not
  // open the file again.
  static const std::string type = ReadProcessorType();
  return type;
}

int SystemInfo::ProcessorCount() {
  // hardware_concurrency may return 0 when the count is unknown, so at least one processor is
  // reported.
  static const int count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return count;
}

int SystemInfo::SystemMemoryMB() {
  static const int megabytes = ReadSystemMemoryMB();
  return megabytes;
}

const std::string& SystemInfo::GraphicsDeviceName() { return Device().graphics_name; }
int SystemInfo::GraphicsMemoryMB() { return Device().graphics_memory_mb; }
void SystemInfo::SetGraphicsDevice(std::string name, int memory_mb) {
  Device().graphics_name = std::move(name);
  Device().graphics_memory_mb = memory_mb;
}

const std::vector<std::string>& SystemInfo::QualityLevelNames() { return Device().quality_names; }
void SystemInfo::SetQualityLevelNames(std::vector<std::string> names) {
  Device().quality_names = std::move(names);
  // Clamps the current level into the new list: going from three names to two turns level 2 into
  // level 1.
  SetQualityLevel(Device().quality_level);
}
int SystemInfo::QualityLevel() { return Device().quality_level; }
void SystemInfo::SetQualityLevel(int level) {
  int last = static_cast<int>(Device().quality_names.size()) - 1;
  // An empty list makes last -1, and clamp requires its upper bound not to be below the lower one;
  // the inner max keeps the level at 0 then.
  Device().quality_level = std::clamp(level, 0, std::max(last, 0));
}

const ScreenMode& SystemInfo::CurrentScreenMode() { return Device().screen_mode; }
void SystemInfo::SetCurrentScreenMode(const ScreenMode& mode) { Device().screen_mode = mode; }

ENGINE_RUN_STATE(Application, [] { Application::Reset(); });

}  // namespace engine
