int a; // line comment
/* one */ b /* two
three */ c
long \
joined \
  twice;
??=define T 1
T ??( ??) ??< ??> ??! ??- ??^ ??/
x "?? kept"
crmid
  #  define  SPACED 2
SPACED x # define NOT_DIRECTIVE
#defineX 1
#pragma config WDT = OFF  SPACED
#pragma
#
  #   
#unknown SPACED
# 12 "x"
end
