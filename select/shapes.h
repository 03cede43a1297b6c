// The shape functions: code sequences that the action notation cannot say
// item by item, one function per named shape, taking the rule's operands as
// arguments and the node's position (line, file) last. Actions call them as
// NAME(ARGS) and append the list they return.
//
// Each area of the grammar keeps its shapes in select/shapes-AREA.{h,cpp} and
// adds its include line here.
#pragma once

#include "select/shapes-arith32.h"
#include "select/shapes-assign.h"
#include "select/shapes-bitfields.h"
#include "select/shapes-call.h"
#include "select/shapes-cmp24.h"
#include "select/shapes-cmp32.h"
#include "select/shapes-compound.h"
#include "select/shapes-index.h"
#include "select/shapes-main.h"
#include "select/shapes-marg.h"
#include "select/shapes-mlib.h"
#include "select/shapes-shift16.h"
#include "select/shapes-shift8.h"
#include "select/shapes-switch.h"
#include "select/shapes-trad-core.h"
#include "select/shapes-trad-call.h"
#include "select/shapes-trad-moves.h"
#include "select/shapes-trad-arith.h"
#include "select/shapes-trad-float.h"
