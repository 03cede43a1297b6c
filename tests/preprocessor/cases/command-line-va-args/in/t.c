X __VA_ARGS__
