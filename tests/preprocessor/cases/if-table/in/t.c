#if 1
yes_0
#else
no_0
#endif
#if 0
yes_1
#else
no_1
#endif
#if -1 > 0u
yes_2
#else
no_2
#endif
#if 0x80000000 > 0
yes_3
#else
no_3
#endif
#if 3000000000 > 0
yes_4
#else
no_4
#endif
#if 2147483647 + 1 < 0
yes_5
#else
no_5
#endif
#if 0b101 == 5
yes_6
#else
no_6
#endif
#if 0B11 == 3
yes_7
#else
no_7
#endif
#if '\377' == 255
yes_8
#else
no_8
#endif
#if 'a' == 97
yes_9
#else
no_9
#endif
#if '\n' == 10
yes_10
#else
no_10
#endif
#if '\x41' == 65
yes_11
#else
no_11
#endif
#if '\xff' > 0
yes_12
#else
no_12
#endif
#if '\q' == 0
yes_13
#else
no_13
#endif
#if 1 / 0
yes_14
#else
no_14
#endif
#if 0 && 1 / 0
yes_15
#else
no_15
#endif
#if 1 || 1 / 0
yes_16
#else
no_16
#endif
#if 0 ? 1 / 0 : 2
yes_17
#else
no_17
#endif
#if 1 ? 2 : 1 / 0
yes_18
#else
no_18
#endif
#if (-2147483647 - 1) / -1 == (-2147483647 - 1)
yes_19
#else
no_19
#endif
#if (-2147483647 - 1) % -1 == 0
yes_20
#else
no_20
#endif
#if -7 / 2 == -3
yes_21
#else
no_21
#endif
#if -7 % 2 == -1
yes_22
#else
no_22
#endif
#if 7u / 2 == 3
yes_23
#else
no_23
#endif
#if 0xFFFFFFFF / 2 == 0x7FFFFFFF
yes_24
#else
no_24
#endif
#if -1 >> 1 == -1
yes_25
#else
no_25
#endif
#if 0xFFFFFFFF >> 1 == 0x7FFFFFFF
yes_26
#else
no_26
#endif
#if 1 << 33 == 2
yes_27
#else
no_27
#endif
#if 1 << 31 < 0
yes_28
#else
no_28
#endif
#if ~0 == -1
yes_29
#else
no_29
#endif
#if !0 == 1
yes_30
#else
no_30
#endif
#if !5
yes_31
#else
no_31
#endif
#if -0x1 == 0xFFFFFFFF
yes_32
#else
no_32
#endif
#if 1, 0
yes_33
#else
no_33
#endif
#if 0, 1
yes_34
#else
no_34
#endif
#if (1 + 2) * 3 == 9
yes_35
#else
no_35
#endif
#if 1 + 2 * 3 == 7
yes_36
#else
no_36
#endif
#if 6 & 3 | 8 ^ 1
yes_37
#else
no_37
#endif
#if 10 % 4 == 2
yes_38
#else
no_38
#endif
#if 1 < 2 == 1
yes_39
#else
no_39
#endif
#if 2 >= 2 && 2 <= 2 && 2 != 3
yes_40
#else
no_40
#endif
#if 1.5 > 1
yes_41
#else
no_41
#endif
#if 0.0
yes_42
#else
no_42
#endif
#if 1e3 == 1000
yes_43
#else
no_43
#endif
#if 1.5 & 1
yes_44
#else
no_44
#endif
#if 1.5 | 1
yes_45
#else
no_45
#endif
#if 1.5 ^ 1
yes_46
#else
no_46
#endif
#if 1.5 << 1
yes_47
#else
no_47
#endif
#if 1.5 % 1
yes_48
#else
no_48
#endif
#if ~1.5
yes_49
#else
no_49
#endif
#if UNDEFINED_NAME
yes_50
#else
no_50
#endif
#if UNDEFINED_NAME + 1
yes_51
#else
no_51
#endif
#if (1
yes_52
#else
no_52
#endif
#if 1 +
yes_53
#else
no_53
#endif
#if 
yes_54
#else
no_54
#endif
#if 1 ? 2
yes_55
#else
no_55
#endif
#if 1 )
yes_56
#else
no_56
#endif
#if 10U == 10
yes_57
#else
no_57
#endif
#if 10L == 10lu
yes_58
#else
no_58
#endif
#if 017 == 15
yes_59
#else
no_59
#endif
#if 0 / 0 || 1
yes_60
#else
no_60
#endif
#if 1.0 / 0
yes_61
#else
no_61
#endif
#if 3000000000 == 3000000000u
yes_62
#else
no_62
#endif
#if 4294967295 == -1
yes_63
#else
no_63
#endif
