// --base DIR: where a replay writes the files a recorded host saved.
#pragma once

#include <string>

namespace script {

// `path` as the script gives it, placed under `base`. A relative path is
// joined to it; an absolute one keeps its folders under it without its
// root ("C:\maps\a.bmp" becomes "DIR/maps/a.bmp"), so that a recording
// from another machine replays into DIR. Backslashes separate folders in
// paths of either system, so outside Windows they become slashes. An
// empty `base` leaves the path as it is.
std::string RebasePath(const std::string &base, const std::string &path);

// Creates the folders above `path` that are missing; false when it cannot.
bool MakeParentFolders(const std::string &path);

}  // namespace script
