// File-name handling: splitting, joining and making absolute. '/' and '\\'
// both separate directories on input; '/' is what these functions write.
#include "platform/path.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

static bool s_is_separator(char c)
{
  return c == '/' || c == '\\';
}

// Copies at most size - 1 characters of [begin, end) with separators written
// as '/', and terminates; a null destination is skipped.
static void s_copy_part(char *destination, size_t size, const char *begin, const char *end)
{
  if (destination == nullptr)
    return;
  size_t length = size_t(end - begin);
  if (length > size - 1)
    length = size - 1;
  for (size_t i = 0; i < length; ++i)
    destination[i] = s_is_separator(begin[i]) ? '/' : begin[i];
  destination[length] = '\0';
}

void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext)
{
  if (drive)
    drive[0] = '\0';
  if (path == nullptr)
    path = "";
  const char *end = path + strlen(path);
  const char *name = path;
  for (const char *p = path; p < end; ++p)
    if (s_is_separator(*p))
      name = p + 1;
  const char *dot = end;
  for (const char *p = end; p > name; --p)
    if (p[-1] == '.') {
      dot = p - 1;
      break;
    }
  s_copy_part(dir, _MAX_DIR, path, name);
  s_copy_part(fname, _MAX_FNAME, name, dot);
  s_copy_part(ext, _MAX_EXT, dot, end);
}

void _makepath(char *path, const char *drive, const char *dir, const char *fname, const char *ext)
{
  std::string result;
  if (drive)
    result += drive;
  if (dir && *dir) {
    result += dir;
    if (!s_is_separator(result.back()))
      result += '/';
  }
  if (fname)
    result += fname;
  if (ext && *ext) {
    if (*ext != '.')
      result += '.';
    result += ext;
  }
  // The caller's buffer holds _MAX_PATH characters.
  s_copy_part(path, _MAX_PATH, result.data(), result.data() + result.size());
}

char *_fullpath(char *absolute, const char *relative, size_t max_length)
{
  std::string whole;
  if (relative == nullptr || !s_is_separator(relative[0])) {
    std::vector<char> cwd(512);
    while (getcwd(cwd.data(), cwd.size()) == nullptr) {
      if (errno != ERANGE)
        return nullptr;
      cwd.resize(cwd.size() * 2);
    }
    whole = cwd.data();
    whole += '/';
  }
  if (relative)
    whole += relative;

  // Fold the components: empty ones and '.' vanish, '..' drops the one
  // before it (at the root it stays at the root). Links are not looked at.
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= whole.size()) {
    size_t stop = start;
    while (stop < whole.size() && !s_is_separator(whole[stop]))
      ++stop;
    std::string part = whole.substr(start, stop - start);
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = stop + 1;
  }
  std::string result;
  for (const std::string &part : parts)
    result += '/' + part;
  if (result.empty())
    result = "/";

  if (absolute == nullptr) {
    absolute = static_cast<char *>(malloc(result.size() + 1));
    if (absolute == nullptr) {
      errno = ENOMEM;
      return nullptr;
    }
  } else if (result.size() + 1 > max_length) {
    errno = ERANGE;
    return nullptr;
  }
  memcpy(absolute, result.c_str(), result.size() + 1);
  return absolute;
}

namespace {
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
}  // namespace

char *_fullpath_cached(char *absolute, const char *relative, size_t max_length)
{
  // Each name's whole full path, or an empty string when it could not be made.
  static std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> known;
  std::string_view name = relative ? relative : "";
  auto found = known.find(name);
  if (found == known.end()) {
    char *whole = _fullpath(nullptr, relative, 0);
    found = known.emplace(std::string(name), whole ? whole : "").first;
    free(whole);
  }
  const std::string &result = found->second;
  if (result.empty() || result.size() + 1 > max_length)
    return nullptr;
  memcpy(absolute, result.c_str(), result.size() + 1);
  return absolute;
}

int _access(const char *path, int mode)
{
  int how;
  switch (mode) {
  case 0: how = F_OK; break;
  case 2: how = W_OK; break;
  case 4: how = R_OK; break;
  case 6: how = R_OK | W_OK; break;
  default:
    errno = EINVAL;
    return -1;
  }
  return access(path, how) == 0 ? 0 : -1;
}

int _unlink(const char *path)
{
  // The programs remove only files they write themselves (objects, error
  // files, preprocessed text). An output named as a device or a pipe, such
  // as -fo /dev/null, is left where it is: removing it would take it from
  // every other program of the machine.
  struct stat status;
  if (lstat(path, &status) != 0)
    return -1;
  if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
    errno = EPERM;
    return -1;
  }
  return unlink(path) == 0 ? 0 : -1;
}

// The last directory separator of path: a slash, or failing that a backslash.
static const char *s_last_separator(const char *path)
{
  const char *separator = strrchr(path, '/');
  return separator ? separator : strrchr(path, '\\');
}

unsigned pathdir(char *destination, const char *path, unsigned size)
{
  const char *separator = s_last_separator(path);
  if (separator == nullptr) {
    if (size < 2)
      return 2;
    strcpy(destination, ".\\");
    return 2;
  }
  unsigned length = (unsigned)(separator - path);
  if (length + 1 >= size)
    return length + 2;
  memcpy(destination, path, length);
  destination[length] = '\0';
  if (length == 0 || destination[length - 1] != '\\') {
    destination[length++] = '\\';
    destination[length] = '\0';
  }
  return length;
}

const char *pathfile(const char *path)
{
  const char *separator = s_last_separator(path);
  return separator ? separator + 1 : path;
}
