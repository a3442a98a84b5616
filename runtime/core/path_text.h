// Paths as the user is shown them, in messages, boxes and log lines: the
// same file named without "." and ".." components ("build/runtime/../../rom"
// is shown as "rom"). Only the text changes; the files are opened by the
// paths as they were given.
#pragma once

#include <string>

// The path with "." components, empty components (repeated separators) and
// each ".." with the component before it removed, by the text alone (no
// file-system look-up). A trailing separator is kept. A relative path that
// would still begin with ".." (or is nothing but ".") is first made
// absolute from the current working folder; when that folder is unknown it
// is left as "..". An empty path stays empty.
std::string path_shown(const char* path);
inline std::string path_shown(const std::string& path) { return path_shown(path.c_str()); }
