#if 1
open_h
#ifdef NOT
x
