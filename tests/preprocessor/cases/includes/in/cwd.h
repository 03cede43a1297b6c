cwd_h
