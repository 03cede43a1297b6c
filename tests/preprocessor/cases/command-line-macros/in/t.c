A B C D __STDC__ __FILE__
