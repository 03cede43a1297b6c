only_t
