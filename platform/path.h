// File-name handling in the style of the C runtime the compiler was first
// built for. Both '/' and '\\' separate directories on input; '/' is written.
#pragma once
#include <cstddef>

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// Splits path into drive ("" here), directory (with its trailing separator;
// separators written as '/'), base name and extension (from the last dot of
// the base name, with the dot). Any output may be null; each is cut to its
// _MAX_ size.
void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext);
// Joins the parts into path (room for _MAX_PATH characters); adds '/' after a
// non-empty dir and a dot before a non-empty ext when missing.
void _makepath(char *path, const char *drive, const char *dir, const char *fname, const char *ext);
// Absolute form of relative, folded lexically ('.' and '..'; links are not
// resolved; the file need not exist; '/' written). Returns absolute, or null
// when the result with its terminator does not fit max_length. With absolute
// null the result is allocated with malloc and max_length is not used.
char *_fullpath(char *absolute, const char *relative, size_t max_length);
// _fullpath into a caller's buffer, the result of each name remembered for the
// rest of the run (the working directory is taken not to change), so that asking
// per instruction or per symbol costs a lookup. Null when it does not fit
// max_length or the working directory cannot be read.
char *_fullpath_cached(char *absolute, const char *relative, size_t max_length);
// 0 when the file exists (mode 0) or has the access asked for (2 write, 4 read, 6 both).
int _access(const char *path, int mode);
// Removes a regular file (or a link); 0 when removed. A device, a pipe or a
// directory is left alone (-1, errno EPERM).
int _unlink(const char *path);
// Directory part of path with a trailing backslash (".\" without one);
// returns its length, or the room needed when size is too small.
unsigned pathdir(char *destination, const char *path, unsigned size);
// The file-name part of path.
const char *pathfile(const char *path);
