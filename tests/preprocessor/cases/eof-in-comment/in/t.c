a
/* open

