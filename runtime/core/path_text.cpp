#include "runtime/core/path_text.h"

#include <unistd.h>

#include <vector>

namespace {

// Collapses the components of path onto parts; returns whether the path
// is absolute.
bool collapse(const std::string& path, std::vector<std::string>* parts) {
  bool absolute = !path.empty() && path[0] == '/';
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts->empty() && parts->back() != "..") {
        parts->pop_back();
        continue;
      }
      if (absolute) continue;  // "/.." is "/"
    }
    parts->push_back(part);
  }
  return absolute;
}

std::string join(bool absolute, const std::vector<std::string>& parts, bool trailing) {
  if (!absolute && parts.empty()) return std::string(1, '.');
  std::string out = absolute ? "/" : "";
  for (size_t k = 0; k < parts.size(); k++) {
    if (k) out += '/';
    out += parts[k];
  }
  if (trailing && !parts.empty()) out += '/';
  return out;
}

}  // namespace

std::string path_shown(const char* path) {
  std::string p = path ? path : "";
  if (p.empty()) return p;
  bool trailing = p.back() == '/';
  std::vector<std::string> parts;
  bool absolute = collapse(p, &parts);
  if (!absolute && (parts.empty() || parts[0] == "..")) {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) {
      parts.clear();
      absolute = collapse(std::string(cwd) + "/" + p, &parts);
    }
  }
  return join(absolute, parts, trailing);
}
