only_u
