#define _CONFIG_DECL(a) a
_CONFIG_DECL(1)
