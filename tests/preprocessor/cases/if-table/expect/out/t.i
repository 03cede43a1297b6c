#line 1 "t.c"
#line 2 "t.c"
yes_0
#line 4 "t.c"
#line 6 "t.c"
#line 7 "t.c"
#line 9 "t.c"
no_1
#line 11 "t.c"
#line 12 "t.c"
yes_2
#line 14 "t.c"
#line 16 "t.c"
#line 17 "t.c"
yes_3
#line 19 "t.c"
#line 21 "t.c"
#line 22 "t.c"
yes_4
#line 24 "t.c"
#line 26 "t.c"
#line 27 "t.c"
yes_5
#line 29 "t.c"
#line 31 "t.c"
#line 32 "t.c"
yes_6
#line 34 "t.c"
#line 36 "t.c"
#line 37 "t.c"
yes_7
#line 39 "t.c"
#line 41 "t.c"
#line 42 "t.c"
yes_8
#line 44 "t.c"
#line 46 "t.c"
#line 47 "t.c"
yes_9
#line 49 "t.c"
#line 51 "t.c"
#line 52 "t.c"
yes_10
#line 54 "t.c"
#line 56 "t.c"
#line 57 "t.c"
yes_11
#line 59 "t.c"
#line 61 "t.c"
#line 62 "t.c"
yes_12
#line 64 "t.c"
#line 66 "t.c"
#line 67 "t.c"
yes_13
#line 69 "t.c"
#line 71 "t.c"
#line 72 "t.c"
yes_14
#line 74 "t.c"
#line 76 "t.c"
#line 77 "t.c"
#line 79 "t.c"
no_15
#line 81 "t.c"
#line 82 "t.c"
yes_16
#line 84 "t.c"
#line 86 "t.c"
#line 87 "t.c"
yes_17
#line 89 "t.c"
#line 91 "t.c"
#line 92 "t.c"
yes_18
#line 94 "t.c"
#line 96 "t.c"
#line 97 "t.c"
yes_19
#line 99 "t.c"
#line 101 "t.c"
#line 102 "t.c"
yes_20
#line 104 "t.c"
#line 106 "t.c"
#line 107 "t.c"
yes_21
#line 109 "t.c"
#line 111 "t.c"
#line 112 "t.c"
yes_22
#line 114 "t.c"
#line 116 "t.c"
#line 117 "t.c"
yes_23
#line 119 "t.c"
#line 121 "t.c"
#line 122 "t.c"
yes_24
#line 124 "t.c"
#line 126 "t.c"
#line 127 "t.c"
yes_25
#line 129 "t.c"
#line 131 "t.c"
#line 132 "t.c"
yes_26
#line 134 "t.c"
#line 136 "t.c"
#line 137 "t.c"
yes_27
#line 139 "t.c"
#line 141 "t.c"
#line 142 "t.c"
yes_28
#line 144 "t.c"
#line 146 "t.c"
#line 147 "t.c"
yes_29
#line 149 "t.c"
#line 151 "t.c"
#line 152 "t.c"
yes_30
#line 154 "t.c"
#line 156 "t.c"
#line 157 "t.c"
#line 159 "t.c"
no_31
#line 161 "t.c"
#line 162 "t.c"
yes_32
#line 164 "t.c"
#line 166 "t.c"
#line 167 "t.c"
#line 169 "t.c"
no_33
#line 171 "t.c"
#line 172 "t.c"
yes_34
#line 174 "t.c"
#line 176 "t.c"
#line 177 "t.c"
yes_35
#line 179 "t.c"
#line 181 "t.c"
#line 182 "t.c"
yes_36
#line 184 "t.c"
#line 186 "t.c"
#line 187 "t.c"
yes_37
#line 189 "t.c"
#line 191 "t.c"
#line 192 "t.c"
yes_38
#line 194 "t.c"
#line 196 "t.c"
#line 197 "t.c"
yes_39
#line 199 "t.c"
#line 201 "t.c"
#line 202 "t.c"
yes_40
#line 204 "t.c"
#line 206 "t.c"
#line 207 "t.c"
yes_41
#line 209 "t.c"
#line 211 "t.c"
#line 212 "t.c"
#line 214 "t.c"
no_42
#line 216 "t.c"
#line 217 "t.c"
yes_43
#line 219 "t.c"
#line 221 "t.c"
#line 222 "t.c"
yes_44
#line 224 "t.c"
#line 226 "t.c"
#line 227 "t.c"
yes_45
#line 229 "t.c"
#line 231 "t.c"
#line 232 "t.c"
yes_46
#line 234 "t.c"
#line 236 "t.c"
#line 237 "t.c"
yes_47
#line 239 "t.c"
#line 241 "t.c"
#line 242 "t.c"
yes_48
#line 244 "t.c"
#line 246 "t.c"
#line 247 "t.c"
#line 249 "t.c"
no_49
#line 251 "t.c"
#line 252 "t.c"
#line 254 "t.c"
no_50
#line 256 "t.c"
#line 257 "t.c"
yes_51
#line 259 "t.c"
#line 261 "t.c"
#line 262 "t.c"
yes_52
#line 264 "t.c"
#line 266 "t.c"
#line 267 "t.c"
yes_53
#line 269 "t.c"
#line 271 "t.c"
#line 272 "t.c"
#line 274 "t.c"
no_54
#line 276 "t.c"
#line 277 "t.c"
yes_55
#line 279 "t.c"
#line 281 "t.c"
#line 282 "t.c"
yes_56
#line 284 "t.c"
#line 286 "t.c"
#line 287 "t.c"
yes_57
#line 289 "t.c"
#line 291 "t.c"
#line 292 "t.c"
yes_58
#line 294 "t.c"
#line 296 "t.c"
#line 297 "t.c"
yes_59
#line 299 "t.c"
#line 301 "t.c"
#line 302 "t.c"
yes_60
#line 304 "t.c"
#line 306 "t.c"
#line 307 "t.c"
yes_61
#line 309 "t.c"
#line 311 "t.c"
#line 312 "t.c"
yes_62
#line 314 "t.c"
#line 316 "t.c"
#line 317 "t.c"
yes_63
#line 319 "t.c"
#line 321 "t.c"
