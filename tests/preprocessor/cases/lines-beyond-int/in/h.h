hh __LINE__
