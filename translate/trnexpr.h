// All expression translators: primary and unary expressions, arithmetic,
// assignment, calls and conditions.
#pragma once

#include "translate/trnarith.h"
#include "translate/trnassign.h"
#include "translate/trncall.h"
#include "translate/trncond.h"
#include "translate/trnunary.h"
