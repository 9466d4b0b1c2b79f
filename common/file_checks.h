// Checks many commands run before they act: is a name usable for a file,
// does a file exist, and where does the configuration file lie.
#pragma once

#include <string>
#include <string_view>

namespace lp {

struct Platform;

// True when NAME contains "*" or "?"; then also shows "Wild cards are not supported.".
bool hasWildCards(Platform& p, std::string_view name);
// No wild cards, and a file of that name is there or could be made there;
// otherwise shows the message. Nothing is made to find out.
bool isUsableFileName(Platform& p, std::string_view name);
// The rule for every file a lesson writes or deletes: it lies inside the
// lesson's folder or a --drive folder and is no device. Otherwise shows
// "Illegal file name NAME" and returns false. Reading is not limited.
bool isWritableLessonFile(Platform& p, std::string_view name);
bool fileExists(Platform& p, std::string_view name);
// NAME is an existing folder, not a file.
bool isFolder(Platform& p, std::string_view name);
// Shows "The file NAME was not found." when it does not exist.
bool requireFile(Platform& p, std::string_view name);
// The drive and directory of the configuration file named by FIRSTARG, ready
// to be put in front of a file name; DOS-style and Unix-style names alike.
std::string configDirPrefix(std::string_view firstArg);

}  // namespace lp
