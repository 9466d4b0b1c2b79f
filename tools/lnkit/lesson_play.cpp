// lnkit play: the stale sources built, the player run in-process or, to
// watch, in a child process that is started again at the page it was at
// whenever the kernel reports a source written into the lesson's folder.
#include "tools/lnkit/lesson_play.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "apps/lessonplay/lessonplay_main.h"
#include "tools/lnkit/kit_files.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

namespace fs = std::filesystem;

// Lower case, since it is matched against lowered names. A source is named after the file it
// builds plus this, so "intro.chp.txt" builds "intro.chp".
constexpr std::string_view kSourceExtension = ".txt";
constexpr std::string_view kPageWait = "page-wait ";
// How often the watch looks whether the player has ended by itself; file
// changes themselves come from inotify as they happen.
constexpr int kChildLookMs = 200;

// Changes A to Z only, whatever the locale, and keeps the length, so a position found in the
// lowered name also fits the original.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The kind lnkit builds into a file of NAME, by NAME's extension alone.
const LessonFormat* kindByName(std::string_view name) {
  return formatToBuild(name, "");
}

// A file that cannot be opened reads as empty text, which the watch takes as no page reached yet.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The configuration in DIR, or FILE itself.
std::optional<fs::path> configurationOf(const fs::path& cnf) {
  std::error_code ec;
  // A path that is not a folder is taken as it stands, whatever its extension, as long as it
  // exists.
  if (!fs::is_directory(cnf, ec)) return fs::exists(cnf, ec) ? std::optional(cnf) : std::nullopt;
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(cnf, ec))
    if (lower(entry.path().extension().string()) == ".cnf") found.push_back(entry.path());
  // Two or more configurations count as none: the order of a folder listing is unspecified, so
  // taking the first would be arbitrary.
  if (found.size() != 1) return std::nullopt;
  return found.front();
}

// lessonplay in this process, from the lesson's folder.
int runPlayer(const fs::path& config, const std::string& start, const std::string& message,
              std::vector<std::string> options) {
  // The options are this call's own copy, so a restart does not pile up the --start and --message
  // of earlier runs.
  if (!start.empty()) options.insert(options.end(), {"--start", start});
  if (!message.empty()) options.insert(options.end(), {"--message", message});
  options.push_back(config.filename().string());
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  fs::current_path(config.parent_path(), ec);
  if (ec) return 1;
  const int exitCode = lessonplayMain(options, "");
  fs::current_path(here, ec);
  return exitCode;
}

void reportBuild(const SourceBuild& build) {
  for (const std::string& name : build.built) std::cerr << "lnkit: built " << name << "\n";
  for (const std::string& why : build.errors) std::cerr << "lnkit: " << why << "\n";
}

// Written by the signal handler and polled by the watch loop, hence this type, which a handler may
// set.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int) {
  stopRequested = 1;
}

// Whether the events waiting on FD name a lesson source; all are read.
bool sourceChanged(int fd) {
  bool changed = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // The descriptor is non-blocking, so once the queue is empty read fails instead of waiting,
    // and that ends the loop.
    if (n <= 0) return changed;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && isLessonSource(event->name)) changed = true;
      // Records vary in length: a fixed header, then len bytes of name with its padding. The next
      // one starts after both.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

// Follows the shell's convention for a child ended by a signal: SIGTERM, 15, gives 143.
int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// The outer loop runs one child per pass; the inner one waits until the child ends, lnkit is told
// to stop, or a source changes. Only a change leads to another pass, with start and message
// carried over to the next child.
int watchAndPlay(const fs::path& config, std::string start, std::string message,
                 const std::vector<std::string>& playerOptions, std::string& error) {
  const fs::path dir = config.parent_path().empty() ? fs::path(".") : config.parent_path();
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // A file counts when its writer closes it, not at each write, or when it is renamed into the
  // folder, as many editors do on saving.
  if (fd < 0 || inotify_add_watch(fd, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
    if (fd >= 0) close(fd);
    error = "cannot watch " + dir.string() + " for changes";
    return 1;
  }
  std::error_code ec;
  // The process id keeps the traces of two watches running at once apart.
  const fs::path trace =
      fs::temp_directory_path(ec) / ("lnkit-play-" + std::to_string(getpid()) + ".trace");
  std::vector<std::string> options = playerOptions;
  options.insert(options.end(), {"--trace", trace.string(), "--trace-pages"});
  // The learner's Ctrl-C is the player's break; lnkit ends with the player.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction stop {};
  stop.sa_handler = requestStop;
  struct sigaction oldInt {
  }, oldQuit{}, oldTerm{}, oldHup{};
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  sigaction(SIGTERM, &stop, &oldTerm);
  sigaction(SIGHUP, &stop, &oldHup);
  int result = 0;
  for (bool again = true; again;) {
    // Removed before each run, so a position read later comes from this child and not from the one
    // before.
    fs::remove(trace, ec);
    // Both streams are emptied before the fork; text still buffered would be copied into the child
    // and could be printed twice.
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      // The child inherits the ignored and caught signals, so the earlier handling is put back
      // before the player runs; otherwise Ctrl-C would not reach it.
      close(fd);
      sigaction(SIGINT, &oldInt, nullptr);
      sigaction(SIGQUIT, &oldQuit, nullptr);
      sigaction(SIGTERM, &oldTerm, nullptr);
      sigaction(SIGHUP, &oldHup, nullptr);
      const int code = runPlayer(config, start, message, options);
      // _exit does not flush stdio, so this has to come first.
      std::fflush(nullptr);
      _exit(code);
    }
    if (child < 0) {
      error = "cannot start the player";
      result = 1;
      break;
    }
    // The child just forked has its own copy, so each message is given to one run only.
    message.clear();
    again = false;
    for (;;) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        result = exitCodeOf(status);
        break;
      }
      // The flag is looked at on every turn, so a stop request is passed on after one poll at the
      // latest, about 200 ms.
      if (stopRequested) {
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
        result = exitCodeOf(status);
        break;
      }
      pollfd changes{fd, POLLIN, 0};
      if (poll(&changes, 1, kChildLookMs) <= 0 || !sourceChanged(fd)) continue;
      const std::string position = lastPagePosition(readAll(trace));
      kill(child, SIGTERM);
      // The old player is gone before its files are rebuilt, and reaping it here leaves no zombie
      // behind.
      waitpid(child, &status, 0);
      const SourceBuild build = buildStaleSources(dir);
      // Built files lie in the watched folder and can count as sources themselves, so without
      // emptying the queue a build would set off another restart.
      sourceChanged(fd);  // the files just built
      reportBuild(build);
      // A source that does not build leaves the old build to play on, and
      // the player says why before it goes on.
      if (!build.errors.empty()) message = "lnkit: " + build.errors.front();
      // With no page end reached yet, the next run starts where this one did.
      if (!position.empty()) start = position;
      again = true;
      break;
    }
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
  sigaction(SIGHUP, &oldHup, nullptr);
  close(fd);
  fs::remove(trace, ec);
  return result;
}

}  // namespace

bool isLessonSource(std::string_view name) {
  const std::string lowered = lower(name);
  if (lowered.ends_with(kSourceExtension)) {
    // What is left must still have an extension: "notes.txt" leaves "notes" and is no source,
    // while "intro.chp.txt" leaves "intro.chp", which kindByName then judges.
    const std::string_view built = name.substr(0, name.size() - kSourceExtension.size());
    return built.find('.') != std::string_view::npos && kindByName(built) != nullptr;
  }
  // Files already in built form count too, so replacing one directly also restarts a watched
  // player.
  for (const char* ext : {".chp", ".bin", ".mus", ".ans"})
    if (lowered.ends_with(ext)) return true;
  return false;
}

// Looks at DIR itself, not its subfolders. A source that fails is noted in errors and the others
// are still built.
SourceBuild buildStaleSources(const fs::path& dir) {
  SourceBuild result;
  std::error_code ec;
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && isLessonSource(name) && lower(name).ends_with(".txt"))
      sources.push_back(entry.path());
  }
  // Makes the build order, and so which error comes first and is shown in the player, the same
  // every time.
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    const std::string name = source.filename().string();
    const fs::path target = source.parent_path() / name.substr(0, name.size() - 4);
    // A missing target is always built; one with the same time as its source counts as up to date.
    if (fs::exists(target, ec) &&
        fs::last_write_time(target, ec) >= fs::last_write_time(source, ec))
      continue;
    std::string error;
    const auto text = readKitInput(source.string(), error);
    const LessonFormat* format = kindByName(target.filename().string());
    std::optional<std::vector<uint8_t>> bytes;
    if (text && format)
      bytes = format->build(
          std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), error);
    if (bytes && writeKitOutput(target.string(), *bytes, error))
      result.built.push_back(target.filename().string());
    else
      result.errors.push_back(name + ": " + error);
  }
  return result;
}

// The last matching line wins: "page-wait dir/INTRO.CHP 3" gives "INTRO:3", the form handed to
// --start. Without such a line the result is empty.
std::string lastPagePosition(std::string_view trace) {
  std::string position;
  for (std::string_view line : splitLines(trace)) {
    if (!line.starts_with(kPageWait)) continue;
    line.remove_prefix(kPageWait.size());
    // Split at the last blank, since the chapter's path may contain blanks itself.
    const size_t blank = line.rfind(' ');
    if (blank == std::string_view::npos) continue;
    const std::string chapter = fs::path(std::string(line.substr(0, blank))).stem().string();
    position = chapter + ":" + std::string(line.substr(blank + 1));
  }
  return position;
}

int playLesson(const PlayRequest& request, std::string& error) {
  std::error_code ec;
  const fs::path dir = fs::is_directory(request.cnf, ec) ? request.cnf : request.cnf.parent_path();
  const SourceBuild build = buildStaleSources(dir.empty() ? fs::path(".") : dir);
  reportBuild(build);
  // Without a watch a failed build ends here; with one, play goes on and the first error becomes
  // the player's message.
  if (!build.errors.empty() && !request.watch) {
    error = "nothing played: a source does not build";
    return 1;
  }
  const auto config = configurationOf(request.cnf);
  if (!config) {
    error = request.cnf.string() + ": no lesson configuration (.CNF) to play";
    return 1;
  }
  // runPlayer changes into the parent folder, and a bare "LESSON.CNF" has an empty one, so the
  // path is made absolute first.
  const fs::path absolute = fs::absolute(*config, ec);
  if (!request.watch) return runPlayer(absolute, request.start, "", request.playerOptions);
  const std::string message = build.errors.empty() ? "" : "lnkit: " + build.errors.front();
  return watchAndPlay(absolute, request.start, message, request.playerOptions, error);
}

}  // namespace lp
