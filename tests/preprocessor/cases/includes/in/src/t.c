first
#include "beside.h"
#include "cwd.h"
#include <angle.h>
#include "angle.h"
#include <beside.h>
#include "missing.h"
#define HDR <angle.h>
#include HDR
#include bad
#include "open.h"
last
