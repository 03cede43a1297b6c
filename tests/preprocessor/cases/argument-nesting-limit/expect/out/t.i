#line 1 "t.c"
#line 2 "t.c"
deepest                                                                                                                                                                                                        
