// lnkit pages: each chapter played headless by the player itself, one input
// event more each time, until its page ends are all pictured.
#include "tools/lnkit/lesson_pages.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#include "apps/lessonplay/lessonplay_main.h"
#include "platform/headless/snapshot.h"
#include "tools/lnkit/lesson_check.h"

namespace lp {

namespace {

namespace fs = std::filesystem;

// Plays of one chapter before it is given up: far more than a chapter of
// page ends and questions needs, so only one that goes round without
// showing a page end again meets it.
constexpr size_t kMaxRunsPerChapter = 200;
// What is tried at a wait, in this order: Enter (Next, the first choice, the
// first menu entry); a letter first (a typed answer, a key); then the
// second, third ... choice, when the ones before led round to it again.
constexpr std::string_view kTries[] = {
    "Enter",
    "\"a\" Enter",
    "Down Enter",
    "Down Down Enter",
    "Down Down Down Enter",
    "Down Down Down Down Enter",
    "Down Down Down Down Down Enter",
};
constexpr int kEndOfInputExit = 3;
constexpr std::string_view kPageEnd = "page-wait ";

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One headless run of CHAPTER from its start with SCRIPT: where it stopped
// to wait when the script ran out.
struct Stop {
  bool waiting = false;   // the script ran out at a wait (and not the lesson)
  size_t pageWaits = 0;   // how many times it asked to go on from a page
  std::string pageEndOf;  // the chapter file of the last of them
  int page = 0;           // which of that chapter's it was, counted in this run
  std::string screen;     // the snapshot's text
  fs::path picture;       // the player's own picture of it
};

Stop play(const fs::path& cnf, const std::string& chapter, const std::string& script,
          const fs::path& work) {
  std::error_code ec;
  const fs::path pictures = work / "png";
  const fs::path dump = work / "dump.txt";
  const fs::path trace = work / "trace.txt";
  fs::remove_all(pictures, ec);
  fs::remove(dump, ec);
  fs::remove(trace, ec);
  std::vector<std::string> args = {"--headless",      "--trace-pages", "--no-programs", "--dump",
                                   dump.string(),     "--trace",       trace.string(),  "--png-dir",
                                   pictures.string(), "--start",       chapter};
  if (!script.empty()) args.insert(args.end(), {"--keys", script});
  args.push_back(cnf.filename().string());
  Stop stop;
  // Played from the lesson's folder, as a learner starts it; a lesson may
  // change the current folder (a DOS shell can), so it is put back after.
  const fs::path here = fs::current_path(ec);
  fs::current_path(cnf.parent_path(), ec);
  const int exitCode = ec ? -1 : lessonplayMain(args, "");
  fs::current_path(here, ec);
  if (exitCode != kEndOfInputExit) return stop;
  const auto shots = parseSnapshots(readAll(dump));
  if (shots.empty()) return stop;
  stop.waiting = true;
  stop.screen = formatSnapshot(shots.back().screen, shots.back().cursor);
  char name[16];
  std::snprintf(name, sizeof name, "%04zu.png", shots.size());
  stop.picture = pictures / name;
  // The last event before the script's end says what the run waits at.
  std::istringstream lines(readAll(trace));
  std::string line;
  std::map<std::string, int> pageEnds;
  while (std::getline(lines, line)) {
    if (!line.starts_with(kPageEnd)) continue;
    ++stop.pageWaits;
    const std::string file = line.substr(kPageEnd.size(), line.rfind(' ') - kPageEnd.size());
    stop.pageEndOf = fs::path(file).filename().string();
    stop.page = ++pageEnds[stop.pageEndOf];
  }
  return stop;
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool writeIndex(const fs::path& out, const fs::path& cnf, const std::vector<PagePicture>& pages) {
  std::ofstream html(out / "index.html", std::ios::binary);
  const std::string title = escapeHtml(cnf.filename().string());
  html << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << title
       << ": every page</title>\n<style>\n"
       << "body { font-family: sans-serif; background: #222; color: #eee; }\n"
       << "figure { display: inline-block; margin: 8px; }\n"
       << "img { width: 360px; height: 200px; image-rendering: pixelated; }\n"
       << "</style>\n</head>\n<body>\n<h1>" << title << ": " << pages.size()
       << (pages.size() == 1 ? " page" : " pages") << "</h1>\n";
  for (const PagePicture& page : pages) {
    const std::string picture = escapeHtml(page.picture);
    html << "<figure><a href=\"" << picture << "\"><img src=\"" << picture << "\" alt=\""
         << escapeHtml(page.chapter) << " page " << page.page << "\"></a><figcaption>"
         << escapeHtml(page.chapter) << ", page " << page.page << "</figcaption></figure>\n";
  }
  html << "</body>\n</html>\n";
  return static_cast<bool>(html.flush());
}

}  // namespace

LessonPages pictureLessonPages(const fs::path& cnf, const fs::path& out) {
  LessonPages result;
  std::error_code ec;
  fs::path config = cnf;
  if (fs::is_directory(cnf, ec)) {
    for (const auto& entry : fs::directory_iterator(cnf, ec)) {
      std::string ext = entry.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper);
      if (ext == ".CNF") config = entry.path();
    }
  }
  const std::vector<std::string> chapters = lessonChapters(config);
  if (chapters.empty()) {
    result.error = cnf.string() + ": no chapter of this lesson can be played";
    return result;
  }
  fs::create_directories(out, ec);
  const fs::path work = out / ".pages-work";
  fs::create_directories(work, ec);
  if (!fs::is_directory(work, ec)) {
    result.error = "cannot make the folder " + out.string();
    return result;
  }
  config = fs::absolute(config, ec);
  const fs::path workDir = fs::absolute(work, ec);
  std::set<std::string> shown;
  for (const std::string& chapter : chapters) {
    // One event a wait; the screen each wait showed, and how many page waits
    // the play had passed by then.
    struct Step {
      std::string screen;
      size_t pageWaits = 0;
      size_t tried = 0;  // which of kTries the event after it is
    };
    std::vector<Step> steps;
    std::vector<std::string> events;
    for (size_t runs = 0; runs < kMaxRunsPerChapter; ++runs) {
      std::string script;
      for (const std::string& event : events) script += (script.empty() ? "" : " ") + event;
      const Stop stop = play(config, chapter, script, workDir);
      if (!stop.waiting) break;
      // Each play is the one before with one event more: a page wait more
      // than it had is the one it stopped at.
      const bool atPageWait = stop.pageWaits > (steps.empty() ? 0 : steps.back().pageWaits);
      const auto again = std::find_if(steps.begin(), steps.end(),
                                      [&](const Step& s) { return s.screen == stop.screen; });
      if (again != steps.end() && !atPageWait) {
        // Round in a circle (a wrong answer asked again), or not moved at
        // all: the wait where the circle began gets the next event to try.
        const size_t at = static_cast<size_t>(again - steps.begin());
        steps.resize(at + 1);
        events.resize(at);
        if (++steps[at].tried == std::size(kTries)) break;
        events.emplace_back(kTries[steps[at].tried]);
        continue;
      }
      if (atPageWait) {
        if (!shown.insert(stop.screen).second) break;
        char name[16];
        std::snprintf(name, sizeof name, "%04zu.png", result.pictures.size() + 1);
        fs::copy_file(stop.picture, out / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
          result.error = "cannot write " + (out / name).string();
          break;
        }
        result.pictures.push_back({stop.pageEndOf, stop.page, name});
      }
      steps.push_back({stop.screen, stop.pageWaits, 0});
      events.emplace_back(kTries[0]);
    }
    if (!result.error.empty()) break;
  }
  fs::remove_all(work, ec);
  if (result.error.empty() && !writeIndex(out, cnf, result.pictures))
    result.error = "cannot write " + (out / "index.html").string();
  return result;
}

}  // namespace lp
