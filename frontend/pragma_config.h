// The configuration pragma: the device's configuration bytes in one run.
#pragma once

// Loads the configuration-byte table of the compilation's processor.
void pragma_config_initialize(void);
// Writes the --help-config listing of the processor to standard output.
void pragma_config_help(void);
// Makes one configuration section per configuration byte that was set.
void pragma_config_generate_info(void);
