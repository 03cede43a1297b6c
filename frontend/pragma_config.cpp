// The configuration pragma is not built yet: these do no work.
#include "frontend/pragma_config.h"

void pragma_config_initialize(void) {}
void pragma_config_help(void) {}
void pragma_config_generate_info(void) {}
