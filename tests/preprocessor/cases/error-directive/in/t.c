#define WHY because
before
  #  error   stop   WHY "a  b" /* c */ end  
after
