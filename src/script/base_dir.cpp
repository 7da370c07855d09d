/*
 * Rebases script paths as plain text, without asking whether they exist, and creates the folders
 * above a path.
 */
#include "base_dir.h"

#include <filesystem>
#include <system_error>

namespace script {

std::string RebasePath(const std::string &base, const std::string &path) {
    if (base.empty()) return path;
    size_t start = 0;
    if (path.size() > 1 && path[1] == ':') start = 2;  // a drive letter
    while (start < path.size() && (path[start] == '/' || path[start] == '\\')) ++start;
    std::string rest = path.substr(start);
#if !defined(_WIN32)
    for (char &c : rest)
        if (c == '\\') c = '/';
#endif
    return base + '/' + rest;
}

bool MakeParentFolders(const std::string &path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code error;
    // The returned bool is false also for folders that already exist, so success is read from the
    // error code instead.
    std::filesystem::create_directories(parent, error);
    return !error;
}

}  // namespace script
