// Growing heap string in whole 512-byte blocks.
#pragma once

// Appends text to s (null starts a fresh string) and returns the string,
// which may have moved. Free the result with free().
char *strcatdyn(char *s, const char *text);
