// The numbered message catalogue shared by the compilers and the preprocessor:
// number, printf text and help text of every diagnostic, in listing order.
#include "support/errdefs.h"

#include <cstdio>
#include <cstring>

// Each text is a printf format, so its conversions must agree in type and order with the arguments
// given where the number is posted: 1024 takes a string and two ints, 1515 a long. Help is plain
// text printed through %s, which is why 1135 can hold a bare '%'. Help may be null, as for 101.
// Long strings are joined from adjacent literals, so the space between two words must stand in one
// of the pieces. MESSAGE_TABLE_SZ must match the number of entries: too small does not compile,
// too large leaves entries of zeros at the end.
const message_definition message_table[MESSAGE_TABLE_SZ] = {
    {100, "-internal- %s",
     "An internal compiler error has occurred. Contact Tarvix Technical Support."},
    {101, "-internal- Out of memory",
     nullptr},
    {102, "--no-extended cannot be specified to the extended mode compiler",
     "The --no-extended command-line option cannot be directly specified to the extended "
     "mode compiler. Please utilize the compiler shell (korvash) if you wish to specify "
     "the --no-extended command-line option."},
    {103, "--extended cannot be specified to the non-extended mode compiler",
     "The --extended command-line option cannot be directly specified to the non-extended "
     "mode compiler. Please utilize the compiler shell (korvash) if you wish to specify "
     "the --extended command-line option."},
    {104, "a non-extended mode device cannot be specified to the extended mode compiler",
     "A non-extended mode device cannot be directly specified to the extended mode "
     "compiler. Please utilize the compiler shell (korvash)."},
    {105, "source nested too deeply for the compiler's stack of %d KB",
     "A declaration, statement or expression nests, or chains, more parts within one "
     "another than the compiler's stack can hold while it walks them. Split the nesting, "
     "for example by moving inner parts into functions, statements or variables of their "
     "own."},
    {106, "unable to write '%s'",
     "A file the run writes (the preprocessed file, the object file or the error file), "
     "or its standard output, could not be written completely: the disk is full, a file "
     "size limit was reached or the device refused the data. The run ends without an "
     "object file. Make room, or name another file with -fo or -fe."},
    {151, "-internal- populateExternalReferences() - symbol '%s' is not an external reference.",
     nullptr},
    {153, "-internal- objFunctionBegin() - function '%s' is multiply defined.",
     nullptr},
    {154, "-internal- addAuxArrOrVar() - symbol '%s' has an suetag which is not in the Coff symbol table.",
     nullptr},
    {1000, "%s",
     ""},
    {1002, "syntax error, '%s' expected",
     "The compiler or preprocessor expected the named token at this point but found "
     "something else. Common causes include a missing closing parenthesis, a missing ':' "
     "in a conditional expression, or a missing '=' in a #pragma config setting. Insert "
     "the expected token."},
    {1013, "error in pragma directive",
     "The pragma directive was recognized by Omnel Quenta, but its operands are malformed:"
     " a required name or value is missing, or extra tokens follow it on the line. Check "
     "the spelling and the operands of the pragma against the Omnel Quenta User's Guide."},
    {1014, "redundant attribute specifier declaring section '%s'",
     "A section attribute such as 'access' or 'overlay' was given more than once in the "
     "same section pragma. Each attribute may appear only once; remove the repeated "
     "attribute."},
    {1016, "integer constant expected for #line directive",
     "A #line directive must be followed by a decimal integer constant giving the new line"
     " number, optionally followed by a file name in double quotes. Correct the directive."},
    {1017, "symbol name expected in 'interrupt' pragma",
     "Each item of the save= list of an interrupt pragma must be the name of a symbol or a"
     " section(\"name\") item. Check the save= list for a missing name or a stray "
     "character."},
    {1018, "function name expected in 'interrupt' pragma",
     "An interrupt or interruptlow pragma must name the function that handles the "
     "interrupt. Add the function name after the pragma keyword."},
    {1019, "'%s' is a compiler managed resource - it should not appear in a save= list",
     "The named register or location is saved and restored by the compiler itself for "
     "every interrupt. Remove it from the save= list of the interrupt pragma."},
    {1020, "unexpected input following '%s'",
     "The directive named in the message is complete, but more text follows it on the same"
     " line. Remove the extra text, or turn it into a comment."},
    {1021, "unterminated comment",
     "The source ended inside a comment that was opened with '/*' and never closed with "
     "'*/'. Add the missing '*/'; a nested '/*' inside the comment is a common cause."},
    {1022, "end of file in argument '%s' for macro '%s'",
     "The end of the input was reached while the arguments of a function-like macro call "
     "were being collected. The closing parenthesis of the macro call is most likely "
     "missing."},
    {1023, "end of file in valist argument for macro '%s'",
     "The end of the input was reached while the variable arguments (__VA_ARGS__) of a "
     "macro call were being collected. The closing parenthesis of the macro call is most "
     "likely missing."},
    {1024, "macro '%s' expects %d arguments, but only %d found",
     "A function-like macro was invoked with fewer arguments than its definition has "
     "parameters. Supply an argument for every parameter, or correct the macro definition."},
    {1025, "missing '%c' in header name",
     "The header name of a #include directive was not closed before the end of the line. A"
     " name that begins with '<' must end with '>', and a name that begins with a double "
     "quote must end with one."},
    {1026, "malformed #include directive",
     "A #include directive must be followed by a header name, either in double quotes or "
     "in angle brackets, or by a macro that expands to one. Correct the directive."},
    {1027, "unable to locate '%s'",
     "The preprocessor could not find the named file in the current directory, in the "
     "directories given with -I, or in the directories of the KORVASH_INCLUDE environment "
     "variable. Check the spelling of the file name and the include search path."},
    {1028, "%s without matching #if",
     "An #elif, #else or #endif directive was found without a preceding #if, #ifdef or "
     "#ifndef. Common causes include a deleted #if line or one #endif too many."},
    {1029, "malformed expression in '%s'",
     "The expression of an #if or #elif directive could not be evaluated because text "
     "remains after a complete expression. Check the expression for missing operators or "
     "unbalanced parentheses."},
    {1030, "identifier expected in %s",
     "The named directive or operator must be followed by an identifier, for example the "
     "macro name after #undef, #ifdef or defined. Add the missing name."},
    {1031, "'%c' expected in 'defined'",
     "The 'defined' operator takes a macro name, optionally enclosed in parentheses, as in"
     " defined(NAME). A parenthesis is missing or misplaced."},
    {1032, "')' expected in expansion of macro '%s'",
     "A macro that was defined with an empty parameter list was invoked without its "
     "closing parenthesis. Add the missing ')' to the macro call."},
    {1033, "preprocessor can only input one file at a time",
     "The preprocessor can only handle one source file as input. Most likely caused by an "
     "error in the compiler executable invoking the preprocessor. If invoking the "
     "preprocessor separately, correct the command line."},
    {1034, "previous definition of macro '%s' does not agree",
     "A macro was defined again with a different body or a different parameter list. "
     "Remove one of the definitions, make them identical, or #undef the macro before "
     "redefining it."},
    {1035, "expecting macro name, received '%s' instead",
     "A #define directive must be followed by the name of the macro being defined. The "
     "text found instead is shown in the message."},
    {1036, "syntax error in macro argument list, expecting ')'",
     "The parameter '...' of a variadic macro must be the last one and must be followed by"
     " ')'. Correct the parameter list of the macro definition."},
    {1037, "duplicate parameter name '%s' in macro '%s'",
     "Two parameters of the same macro definition have the same name. Rename one of them."},
    {1038, "syntax error in macro argument list",
     "The parameter list of a function-like macro definition must consist of identifiers "
     "separated by commas and end with ')'. Correct the parameter list; the macro is not "
     "defined."},
    {1039, "illegal character in macro name '%c'",
     "The name of a macro must be followed by '(', white space or the end of the line. The"
     " character shown is not allowed there; correct the macro name."},
    {1040, "# or ## operator found in simple macro %s",
     "The '#' and '##' operators may only be used in the body of a function-like macro, "
     "where they operate on its parameters. Remove the operator or give the macro a "
     "parameter list."},
    {1041, "# operator requires a parameter name as operand",
     "In the body of a function-like macro, the '#' operator must be followed by the name "
     "of one of the macro's parameters. Correct the operand of the '#' operator."},
    {1042, "filename for %s directive exceeds maximum filename length",
     "The name of the file specified in the specified preprocessor directive exceeds the "
     "maximum filename length of MAX_FILENAME_PATH_LEN."},
    {1050, "section address permitted only at definition",
     "An absolute address may only be given the first time a section is declared. Remove "
     "the address from the later section pragma, or use another section name."},
    {1052, "section overlay attribute does not match definition",
     "An existing section was declared again with a different overlay attribute. Omnel "
     "Quenta requires every declaration of a section to agree with its definition; make "
     "the attributes the same or use another section name."},
    {1053, "section share attribute does not match definition",
     "An existing section was declared again with a different share attribute. Omnel "
     "Quenta requires every declaration of a section to agree with its definition; make "
     "the attributes the same or use another section name."},
    {1054, "section type does not match definition",
     "An existing section was declared again as a section of another type, for example as "
     "udata after it was defined as idata. Omnel Quenta requires every declaration of a "
     "section to agree with its definition; use another section name for the new type."},
    {1055, "section access attribute does not match definition",
     "An existing section was declared again with a different access attribute. Omnel "
     "Quenta requires every declaration of a section to agree with its definition; make "
     "the attributes the same or use another section name."},
    {1070, "too many line numbers in section '%s'",
     "The COFF file format only allows 0xffff lines in a single section.  Reduce the "
     "number of lines in your source file."},
    {1071, "too many relocations in section '%s'",
     "The COFF file format only allows 0xffff relocations in a single section.  Reduce the"
     " number of variable references in your source file."},
    {1072, "too many function calls for ISR '%s'",
     "An ISR may only call 253 distinct functions.  The output object file format (COFF) "
     "limits the number of auxiliary entries to 255.  An ISR requires two auxiliary "
     "entries and a distinct auxiliary entry is required for each call to a distinct "
     "function."},
    {1073, "too many function calls for '%s'",
     "A non-interrupt function may only call 254 distinct functions.  The output object "
     "file format (COFF) limits the number of auxiliary entries to 255. A non-interrupt "
     "function requires one auxiliary entry and a distinct auxiliary entry is required for"
     " each call to a distinct function."},
    {1099, "%s",
     "source code '#error' directive message"},
    {1100, "syntax error",
     "Invalid function type definition."},
    {1101, "lvalue required",
     "The operand must designate an object that can be modified, such as a variable, an "
     "array element or a member accessed through a pointer. Common causes include "
     "assigning to a constant, to the result of an expression, or to a cast, and applying "
     "'++', '--' or '&' to one of them."},
    {1102, "cannot assign to 'const' modified object",
     "The object being assigned to, incremented or decremented was declared with the "
     "'const' qualifier. Remove the assignment, or remove the 'const' qualifier from the "
     "declaration."},
    {1103, "unknown escape sequence '%s'",
     "The escape sequence shown is not one that C defines. The valid escape sequences are "
     "\\', \\\", \\?, \\\\, \\a, \\b, \\f, \\n, \\r, \\t, \\v, octal and hexadecimal "
     "escapes."},
    {1104, "division by zero in constant expression",
     "A constant expression divides by zero, or takes the remainder of a division by zero."
     " Correct the divisor."},
    {1105, "symbol '%s' has not been defined",
     "The identifier is used but has not been declared in any visible scope. Common causes"
     " include a misspelled name, a missing declaration or #include, and use of a variable"
     " outside the block that declares it."},
    {1106, "'%s' is not a function",
     "The name given in an interrupt pragma must be the name of a function. Declare the "
     "interrupt handler as a function before naming it in the pragma."},
    {1107, "interrupt functions must not take parameters",
     "A function named in an interrupt pragma is called by the hardware, which passes no "
     "arguments. Declare the interrupt function with a 'void' parameter list."},
    {1108, "interrupt functions must not return a value",
     "A function named in an interrupt pragma is called by the hardware, which takes no "
     "result. Declare the interrupt function with the return type 'void'."},
    {1109, "type mismatch in redeclaration of '%s'",
     "A name was declared again with a type that does not agree with its earlier "
     "declaration. Make all declarations of the name agree; a missing prototype or a "
     "header out of step with its source file is a common cause."},
    {1111, "undefined label '%s' in '%s'",
     "A goto statement in the function shown refers to a label that the function does not "
     "define. Labels are local to a function; check the spelling of the label."},
    {1112, "integer type expected in switch control expression",
     "The controlling expression of a switch statement must have an integer type. "
     "Floating-point, pointer, structure and union values cannot be switched on."},
    {1113, "integer constant expected for case label value",
     "The value of a case label must be an integer constant expression. Variables and "
     "floating-point constants cannot be used as case values."},
    {1114, "case label outside switch statement detected",
     "A case label may only appear inside the body of a switch statement. Check for a "
     "misplaced closing brace that ends the switch statement early."},
    {1159, "default label outside switch statement detected",
     "A default label may only appear inside the body of a switch statement. Check for a "
     "misplaced closing brace that ends the switch statement early."},
    {1115, "multiple default labels in switch statement",
     "A switch statement may contain only one default label. Remove or merge the extra "
     "default labels."},
    {1116, "type mismatch in return statement",
     "The value of the return statement cannot be converted to the return type of the "
     "function. Return a value of a compatible type, or use an explicit cast."},
    {1117, "scalar type expected in 'if' statement",
     "The condition of an 'if' statement must have a scalar type: an arithmetic type or a "
     "pointer. Structures and unions cannot be tested directly; test one of their members "
     "instead."},
    {1118, "scalar type expected in 'while' statement",
     "The condition of a 'while' statement must have a scalar type: an arithmetic type or "
     "a pointer. Structures and unions cannot be tested directly; test one of their "
     "members instead."},
    {1119, "scalar type expected in 'do..while' statement",
     "The condition of a 'do..while' statement must have a scalar type: an arithmetic type"
     " or a pointer. Structures and unions cannot be tested directly; test one of their "
     "members instead."},
    {1120, "scalar type expected in 'for' statement",
     "The condition of a 'for' statement must have a scalar type: an arithmetic type or a "
     "pointer. Structures and unions cannot be tested directly; test one of their members "
     "instead."},
    {1121, "scalar type expected in '?:' expression",
     "The first operand of the conditional operator '?:' must have a scalar type: an "
     "arithmetic type or a pointer. Structures and unions cannot be tested directly."},
    {1122, "scalar operand expected for '!' operator",
     "The operand of the logical NOT operator '!' must have a scalar type: an arithmetic "
     "type or a pointer."},
    {1123, "scalar operands expected for '||' operator",
     "Both operands of the logical OR operator '||' must have a scalar type: an arithmetic"
     " type or a pointer."},
    {1124, "scalar operands expected for '&&' operator",
     "Both operands of the logical AND operator '&&' must have a scalar type: an "
     "arithmetic type or a pointer."},
    {1125, "'break' must appear in a loop or switch statement",
     "A 'break' statement ends the innermost loop or switch statement, so it may only "
     "appear inside one. Check for a misplaced closing brace."},
    {1126, "'continue' must appear in a loop statement",
     "A 'continue' statement starts the next iteration of the innermost loop, so it may "
     "only appear inside a for, while or do statement. Check for a misplaced closing "
     "brace."},
    {1127, "operand type mismatch in '?:' operator",
     "The second and third operands of the conditional operator '?:' must have compatible "
     "types: both arithmetic, compatible structures or unions, both void, or compatible "
     "pointers (a pointer and a null pointer constant also agree). Cast one operand to the"
     " type of the other."},
    {1128, "compatible scalar operands required for comparison",
     "The operands of a comparison must both be arithmetic, or both be pointers to "
     "compatible types, or a pointer and a null pointer constant. Cast one operand to the "
     "type of the other."},
    {1129, "[] operator requires a pointer and an integer as operands",
     "The subscript operator '[]' needs one operand that is a pointer or an array and one "
     "that has an integer type. Check that the subscripted object is an array or a "
     "pointer."},
    {1130, "pointer operand required for '*' operator",
     "The indirection operator '*' may only be applied to a pointer. Check the declaration"
     " of the operand, or remove the '*'."},
    {1131, "type mismatch in assignment",
     "The value being assigned cannot be converted to the type of the object assigned to. "
     "Assign a value of a compatible type, or use an explicit cast."},
    {1132, "integer type expected for right hand operand of '-=' operator",
     "When the left operand of '-=' is a pointer, the right operand must have an integer type."},
    {1133, "type mismatch in '-=' operator",
     "The operands of the '-=' operator do not have compatible types. The left operand "
     "must be arithmetic with an arithmetic right operand, or a pointer with an integer "
     "right operand."},
    {1134, "arithmetic operands required for multiplication operator",
     "Both operands of the multiplication operator '*' must have arithmetic types. "
     "Pointers, structures and unions cannot be multiplied."},
    {1135, "integer operands required for modulus operator",
     "Both operands of the modulus operator '%' must have integer types. Floating-point "
     "values and pointers cannot be used with '%'."},
    {1136, "integer operands required for shift operator",
     "Both operands of a shift operator must have integer types. Floating-point values and"
     " pointers cannot be shifted."},
    {1137, "integer types required for bitwise AND operator",
     "Both operands of the bitwise AND operator '&' must have integer types. "
     "Floating-point values and pointers cannot be used with '&'."},
    {1138, "integer types required for bitwise OR operator",
     "Both operands of the bitwise OR operator '|' must have integer types. Floating-point"
     " values and pointers cannot be used with '|'."},
    {1139, "integer types required for bitwise XOR operator",
     "Both operands of the bitwise XOR operator '^' must have integer types. "
     "Floating-point values and pointers cannot be used with '^'."},
    {1140, "integer type required for bitwise NOT operator",
     "The operand of the bitwise NOT operator '~' must have an integer type. "
     "Floating-point values and pointers cannot be complemented."},
    {1141, "integer type expected for pointer addition",
     "A value added to a pointer must have an integer type. Two pointers cannot be added."},
    {1142, "type mismatch in '+' operator",
     "The operands of the '+' operator must both be arithmetic, or one must be a pointer "
     "and the other an integer."},
    {1143, "pointer difference requires pointers to compatible types",
     "The difference of two pointers is defined only when both point to compatible types. "
     "Cast one pointer to the type of the other."},
    {1144, "integer type required for pointer subtraction",
     "A value subtracted from a pointer must have an integer type or be a pointer to a "
     "compatible type."},
    {1145, "arithmetic type expected for subtraction operator",
     "The operands of the subtraction operator '-' must both be arithmetic, or the left "
     "one must be a pointer. Structures and unions cannot be subtracted."},
    {1146, "type mismatch in argument %d",
     "The argument at the position shown cannot be converted to the type of the "
     "corresponding parameter in the function's prototype. Pass a value of a compatible "
     "type, or use an explicit cast."},
    {1147, "scalar type expected for increment operator",
     "The operand of the increment operator '++' must have an arithmetic or pointer type."},
    {1148, "scalar type expected for decrement operator",
     "The operand of the decrement operator '--' must have an arithmetic or pointer type."},
    {1149, "arithmetic type expected for unary plus",
     "The operand of the unary plus operator must have an arithmetic type."},
    {1150, "arithmetic type expected for unary minus",
     "The operand of the unary minus operator must have an arithmetic type."},
    {1151, "struct or union object designator expected",
     "The '.' operator needs a structure or union on its left, and the '->' operator a "
     "pointer to a structure or union. Check the declaration of the left operand."},
    {1152, "scalar or void type expected for cast",
     "A cast may only convert to a scalar type (an arithmetic type or a pointer) or to "
     "void. Structures, unions and arrays cannot be cast to."},
    {1153, "cannot assign array type objects",
     "Arrays cannot be assigned as a whole. Copy the elements one by one, or wrap the "
     "array in a structure and assign the structure."},
    {1154, "parameter %d in '%s' must have a name",
     "Every parameter of a function definition must have a name, so that the function body"
     " can refer to it. Add a name to the parameter at the position shown."},
    {1155, "'overlay' symbol '%s' not in function scope",
     "The 'overlay' storage class may only be used for variables declared inside a "
     "function. The variable is made 'static' instead."},
    {1156, "member '%s' declared as having function type",
     "A member of a structure or union cannot have a function type. Declare the member as "
     "a pointer to a function instead."},
    {1157, "function 'main' should be declared as 'void main (void)'",
     "Omnel Quenta programs have no caller to receive a result from 'main' or to pass it "
     "arguments, so 'main' must take no parameters and return nothing. Declare it as 'void"
     " main (void)'."},
    {1158, "arithmetic operands required for division operator",
     "Both operands of the division operator '/' must have arithmetic types. Pointers, "
     "structures and unions cannot be divided."},
    {1160, "conflicting storage classes specified",
     "More than one storage class (such as extern, static, auto, register or overlay) was "
     "given in one declaration. Keep only one; the last one given is used."},
    {1161, "conflicting base types specified",
     "More than one base type (such as char, int, float or a structure) was given in one "
     "declaration. Keep only one base type."},
    {1162, "both 'signed' and 'unsigned' specified",
     "A type may be either 'signed' or 'unsigned', not both. Remove one of the two words."},
    {1163, "function must be located in program memory",
     "Functions always reside in program memory, so the 'ram' qualifier cannot be applied "
     "to a function. Remove 'ram' from the function's declaration."},
    {1165, "reference to incomplete tag '%s'",
     "A structure or union tag was used in a way that needs its complete definition, for "
     "example to declare an object or take its size, before its members were defined. "
     "Define the tag first or use a pointer to it."},
    {1166, "invalid type specification",
     "The declaration combines type derivations in a way that C does not allow, such as a "
     "function returning an array or a function, or an array of functions. Use a pointer "
     "in the derivation instead."},
    {1168, "reference to undefined enumeration tag '%s'",
     "An enumeration tag was referred to without having been defined. Define the "
     "enumeration with its list of constants before using the tag; 'int' is used in its "
     "place."},
    {1169, "anonymous members allowed in unions only",
     "Only a union may contain members without a name. Give the member of the structure a "
     "name."},
    {1170, "non-integral type bitfield detected",
     "A bitfield must have an integer type, such as unsigned char or int. Declare the "
     "bitfield with an integer type, or make it an ordinary member."},
    {1171, "bitfield width greater than 8 detected",
     "A bitfield must fit within a single storage unit, which for Omnel Quenta is a byte. "
     "Thus, a bitfield must contain 8 or fewer bits."},
    {1172, "enumeration value of '%s' does not match previous",
     "An enumeration constant was declared again with a value different from the one it "
     "already has. Give each enumeration constant one value, or use another name."},
    {1173, "cannot locate a parameter in program memory, '%s'",
     "Parameters are passed in data memory and cannot be located in program memory. Remove"
     " the 'rom' qualifier from the parameter; a pointer to 'rom' data can be passed "
     "instead."},
    {1174, "local '%s' in program memory can not be 'auto'",
     "An object in program memory exists for the whole run of the program, so it cannot "
     "have automatic storage. Declare the local as 'static', or remove the 'rom' "
     "qualifier."},
    {1175, "static parameter detected in function pointer '%s'",
     "A function pointer cannot use static parameters, because the function called through"
     " it is not known when the program is compiled. Declare the parameters of the "
     "function pointer with the 'auto' storage class."},
    {1200, "cannot reference the address of a bitfield",
     "A bitfield does not occupy an addressable storage unit of its own, so its address "
     "cannot be taken. Copy the bitfield into a variable and take the address of that."},
    {1201, "cannot dereference a pointer to 'void' type",
     "A pointer to 'void' has no type for the object it points to, so it cannot be "
     "dereferenced. Cast the pointer to a pointer of the intended type first."},
    {1202, "call of non-function",
     "The expression before the parentheses of a call is neither a function nor a pointer "
     "to a function. Check the declaration of the name being called."},
    {1203, "too few arguments in function call",
     "The call passes fewer arguments than the prototype of the function declares "
     "parameters. Supply an argument for every parameter."},
    {1204, "too many arguments in function call",
     "The call passes more arguments than the prototype of the function declares "
     "parameters. Remove the extra arguments, or correct the prototype."},
    {1205, "unknown member '%s' in '%s'",
     "The structure or union shown has no member with the name shown. Check the spelling "
     "of the member and the type of the left operand."},
    {1206, "unknown member '%s'",
     "The structure or union has no member with the name shown. Check the spelling of the "
     "member and the type of the left operand."},
    {1207, "tag '%s' is incomplete",
     "The structure or union tag shown was declared but its members were never defined, so"
     " its members cannot be accessed and its size is unknown. Define the tag before this "
     "use."},
    {1208, "\"#pragma interrupt\" detected inside function body",
     "Interrupt pragmas must appear at file scope, outside of any function. Move the "
     "pragma before or after the function definition."},
    {1210, "unknown symbol '%s' in interrupt save list",
     "A name in the save= list of an interrupt pragma is not a declared symbol. Declare "
     "the symbol before the pragma, or check the spelling of its name."},
    {1211, "missing definition for interrupt function '%s'",
     "A function was named in an interrupt pragma but never defined in this source file. "
     "Define the interrupt function in the same file as the pragma."},
    {1212, "static function '%s' referenced but not defined",
     "A function declared 'static' is called or has its address taken, but it is not "
     "defined in this source file. Define the function, or remove the 'static' storage "
     "class if it is defined in another file."},
    {1213, "initializer list expected",
     "An object of array, structure or union type must be initialized with a list of "
     "values in braces. Enclose the initializer in braces."},
    {1214, "constant expression expected in initializer",
     "An object with static storage duration must be initialized with constant expressions"
     " or addresses of static objects. Move the computation into code that runs at "
     "start-up, or use a constant."},
    {1216, "string initializer used for non-character array object",
     "A string literal can only initialize an array of characters. Use a brace-enclosed "
     "list of values to initialize an array of another element type."},
    {1218, "extraneous initializer values",
     "The initializer has more values than the object has elements or members. Remove the "
     "extra values, or enlarge the array."},
    {1219, "integer constant expected",
     "An integer constant expression is required here, for example as the size of an "
     "array. Variables and floating-point values cannot be used."},
    {1220, "initializer detected in typedef declaration of '%s'",
     "A typedef declares a name for a type, not an object, so it cannot have an "
     "initializer. Remove the initializer, or remove 'typedef' to declare an object."},
    {1221, "empty initializer list detected",
     "A brace-enclosed initializer list must contain at least one value. Add the values, "
     "or remove the braces."},
    {1222, "\"#pragma config\" detected inside function body",
     "The #pragma config directive must appear at file scope, outside of any function. "
     "Move the pragma before or after the function definition."},
    {1223, "configuration setting '%s' has already been specified",
     "The configuration setting shown was given a value more than once, either in one "
     "#pragma config line or in several. Give each configuration setting a value only "
     "once."},
    {1224, "configuration setting '%s' not recognized",
     "The configuration setting shown does not exist for the selected processor. Check the"
     " spelling; the settings of a processor are listed with --help-config."},
    {1225, "configuration value '%s' not recognized for configuration setting '%s'",
     "The value shown is not one of the values of the configuration setting shown for the "
     "selected processor. Check the spelling; the values of each setting are listed with "
     "--help-config."},
    {1226, "cannot specify both #pragma config and _CONFIG_DECL macro",
     "The configuration bits may be set either with #pragma config or with the "
     "_CONFIG_DECL macro, not both. Replace the _CONFIG_DECL macro with #pragma config "
     "directives."},
    {1227, "cannot specify #pragma config directive when compiling for generic device",
     "Configuration settings depend on the processor, so #pragma config cannot be used "
     "while compiling for the generic device. Name the processor with the -p command-line "
     "option."},
    {1250, "'%s' operand %s must be a literal",
     "The operand of the in-line assembly instruction shown must be a literal value, not a"
     " symbol or an expression that refers to memory. Replace the operand with a constant."},
    {1251, "'%s' operand count mismatch",
     "The number of operands found for the specified opcode does not match the number of "
     "operands expected. Unlike the Veldforge assembler, the Omnel Quentix in-line "
     "assembler expects all operands to be explicitly specified. There are no default "
     "values for operands such as the access bit or destination bit."},
    {1252, "invalid opcode '%s' detected for processor '%s'",
     "The opcode specified is not valid for the target processor. Common causes include "
     "porting in-line assembly code from a processor with a different instruction set "
     "(e.g., ZeltZELTVESK to ZeltZELTCORE) and typographical errors in the spelling of the"
     " opcode."},
    {1253, "constant operand expected",
     "An operand of an in-line assembly instruction must be a constant here. Replace the "
     "operand with an integer constant."},
    {1300, "stack frame too large",
     "The parameters and local variables of a function, together with its frame pointer, "
     "exceed the 96 bytes that stack-relative addressing can reach. Reduce the size of the"
     " locals, for example by making large arrays static."},
    {1301, "parameter frame too large",
     "The parameters of a function exceed the size that can be passed on the software "
     "stack. Pass large objects by pointer instead of by value."},
    {1302, "old style function declarations not supported",
     "Omnel Quenta accepts only prototype-style function definitions, in which the types "
     "of the parameters are given in the parameter list. Rewrite the old-style definition,"
     " for example 'int f(a) int a; { }' as 'int f(int a) { }'."},
    {1303, "'near' symbol defined in non-access qualified section",
     "A variable qualified 'near' must be located in access memory, but the section it is "
     "placed in was not declared with the access attribute. Place the variable in an "
     "access section, or remove the 'near' qualifier."},
    {1304, "illegal use of obsolete 'overlay' storage class for symbol '%s'",
     "The 'overlay' storage class is obsolete and cannot be used for an object at file "
     "scope. Use 'static' instead."},
    {1500, "unable to open file '%s'",
     "The compiler could not open the file shown. Check that the file exists, that its "
     "name is spelled correctly, and that it may be read or written."},
    {1504, "redefinition of '%s'",
     "The name shown was defined twice, for example an object initialized twice at file "
     "scope or a function with two bodies. Remove one of the definitions."},
    {1505, "redeclaration of '%s'",
     "The name shown was declared twice in the same scope in a way that is not allowed, "
     "for example two declarations without linkage. Remove one of the declarations, or "
     "rename one of the objects."},
    {1506, "function '%s' cannot have 'overlay' storage class specifier",
     "The 'overlay' storage class applies only to variables. Remove 'overlay' from the "
     "function's declaration."},
    {1507, "variable '%s' of 'overlay' storage class cannot have 'near' qualifier",
     "An 'overlay' variable is placed in the activation record of its function, which need"
     " not lie in access memory. Remove the 'near' qualifier or the 'overlay' storage "
     "class."},
    {1508, "inconsistent linkage for %s",
     "The name shown was declared with external linkage and with internal ('static') "
     "linkage. Make all declarations of the name agree, usually by adding 'static' to each"
     " of them or to none."},
    {1509, "%s cannot have 'extern' storage class",
     "The storage class 'extern' cannot be used here, for example for a parameter. Remove "
     "the 'extern' storage class."},
    {1510, "%s cannot have 'extern' storage class, block scope, and an initializer",
     "A declaration with 'extern' inside a block refers to an object defined elsewhere and"
     " cannot define it, so it cannot have an initializer. Remove the initializer, or move"
     " the definition to file scope."},
    {1511, "ran out of internal memory for temps",
     "The code generator needs more temporary storage than the compiler's internal table "
     "can hold. Simplify the expression, for example by splitting it into several "
     "statements."},
    {1512, "redefinition of label '%s'",
     "A label was defined twice in the same function. Labels must be unique within a "
     "function; rename one of them."},
    {1513, "redefinition of member '%s'",
     "A structure or union declares two members with the same name. Rename one of the members."},
    {1514, "cast of a pointer to floating point is undefined",
     "A pointer cannot be converted to a floating-point type. Cast the pointer to an "
     "integer type first, if its numeric value is really wanted."},
    {1515, "redefinition of case value %ld",
     "Two case labels of the same switch statement have the same value, shown in the "
     "message, after conversion to the type of the controlling expression. Remove or "
     "correct one of the case labels."},
    {1516, "array size must be greater than zero",
     "The size of an array must be a constant greater than zero. Correct the size expression."},
    {1517, "source nested too deeply (the parser holds %d levels)",
     "Declarations, statements or expressions are nested deeper than the parser's stack "
     "can hold, or a block holds more statements than the translator's stack can hold. "
     "Split the nesting, for example by moving inner parts into functions or variables of "
     "their own."},
    {1518, "expression too complex (code generation holds %d nested operands)",
     "An expression nests more operands within one another than code generation can hold. "
     "Split the expression into several statements."},
    {1520, "'%s' is larger than the %ld bytes an object file can hold for one data object",
     "The object file records the size of a variable in 16 bits, so a variable of static "
     "duration (initialised, uninitialised or in program memory) may take at most 65535 "
     "bytes. Split the variable into several smaller ones."},
    {1521, "section '%s' cannot take '%s': it would pass the %ld bytes an object file's section can hold",
     "The object file records the addresses and the size of a section in 32 bits, and the "
     "variables placed in the section shown would take more. Place some of them in "
     "sections of their own."},
    {1522, "array or structure too large (the compiler holds sizes of at most %ld bytes)",
     "An array's size, the product of its dimensions and its element's size, or a "
     "structure's size passes the largest size the compiler holds for a type. The "
     "dimension or member that passes it is taken as one element or no bytes. Make the "
     "array or structure smaller."},
    {1523, "structure of %ld bytes is too large to copy (the compiler copies at most %ld bytes)",
     "A structure or union is assigned, passed or returned by value, and it is larger than "
     "the compiler copies at once. Copy it through a pointer to its parts, or make it "
     "smaller."},
    {1526, "#if expression nested too deeply (prelvash holds %d levels)",
     "The expression of an #if or #elif directive nests parentheses or the middle "
     "operands of '?:' deeper than the preprocessor holds. The directive's condition is "
     "taken as false. Split the expression, for example with macros tested in #if "
     "directives of their own."},
    {1527, "#include nested too deeply (prelvash holds %d levels)",
     "An include file is opened within as many others as the preprocessor holds, most "
     "often because a file includes itself without a guard. Preprocessing ends. Guard "
     "the header with #ifndef, or include it fewer levels deep."},
    {2001, "non-near symbol '%s' declared in access section '%s'",
     "A variable placed in an access section should be qualified 'near', so that the "
     "compiler may use access-bank addressing for it. Add the 'near' qualifier, or place "
     "the variable in a section without the access attribute."},
    {2002, "unknown pragma '%s'",
     "The compiler has encountered a pragma directive which is not recognized. As per "
     "ANSI/ISO requirements, the pragma is ignored. Common causes include misspelled "
     "pragma names."},
    {2003, "_CONFIG_DECL macro has been deprecated; please utilize #pragma config",
     "The _CONFIG_DECL macro is considered obsolescent and is in the process of being "
     "phased out. It is being replaced with the #pragma config directive."},
    {2025, "default overlay locals is unsupported in Extended mode, -sco ignored",
     "Overlay locals are not supported in Extended mode, where locals live on the software"
     " stack, so the -sco option has no effect. Remove -sco, or compile in non-extended "
     "mode."},
    {2026, "default static locals is unsupported in Extended mode, -scs ignored",
     "Static locals by default are not supported in Extended mode, where locals live on "
     "the software stack, so the -scs option has no effect. Remove -scs, or compile in "
     "non-extended mode."},
    {2027, "default auto locals is redundant in Extended mode, -sca ignored",
     "In Extended mode locals are always auto, so the -sca option has no effect. Remove "
     "-sca from the command line."},
    {2028, "default static locals is unsupported in Extended mode, -Ol ignored",
     "Static locals by default are not supported in Extended mode, where locals live on "
     "the software stack, so the -Ol option has no effect. Remove -Ol, or compile in "
     "non-extended mode."},
    {2029, "default access RAM is unsupported in Extended mode, -Oa ignored",
     "Placing data in access RAM by default is not supported in Extended mode, where the "
     "access bank is used for stack-relative addressing, so the -Oa option has no effect. "
     "Remove -Oa, or compile in non-extended mode."},
    {2052, "unexpected return value",
     "A function declared to return 'void' returns a value. Remove the value from the "
     "return statement, or change the return type of the function."},
    {2053, "return value expected",
     "A function declared to return a value has a return statement without one, so the "
     "caller receives an undefined value. Return a value of the function's type, or "
     "declare the function 'void'."},
    {2054, "suspicious pointer conversion",
     "A pointer is converted to or from a type that it is not compatible with, for example"
     " to a pointer to another type or to an integer, without an explicit cast. Check the "
     "conversion and add a cast if it is intended."},
    {2055, "expression is always false",
     "The condition is a constant that is always zero, so the code it guards is never "
     "executed. Check the condition; the cause is often an assignment or a comparison that"
     " can never hold."},
    {2056, "expression is always true",
     "The condition is a constant that is never zero, so the code it guards is always "
     "executed. Check the condition; write the loop as for(;;) if an endless loop is "
     "intended."},
    {2058, "call of function without prototype",
     "A function is called without a prototype in scope, so its arguments cannot be "
     "checked or converted to the parameter types. Declare the function with a prototype "
     "before the call, for example by including its header."},
    {2059, "unary minus of unsigned value",
     "The unary minus operator is applied to an unsigned value, so the result is unsigned "
     "and never negative. Cast the operand to a signed type if a negative value is wanted."},
    {2060, "shift expression has no effect",
     "The shift count is zero, so the shift leaves its operand unchanged. Check the shift "
     "count."},
    {2062, "'->' operator expected, not '.'",
     "The left operand of '.' is a pointer to a structure or union; the member is reached "
     "with '->'. The compiler proceeds as if '->' had been written."},
    {2063, "'.' operator expected, not '->'",
     "The left operand of '->' is a structure or union, not a pointer to one; the member "
     "is reached with '.'. The compiler proceeds as if '.' had been written."},
    {2064, "static function '%s' not defined",
     "A function was declared 'static' but is neither defined nor used in this source "
     "file. Remove the declaration, or define the function."},
    {2065, "static function '%s' never referenced",
     "A function declared 'static' is defined but never called or otherwise referenced in "
     "this source file, so it cannot be used at all. Remove the function, or remove "
     "'static' if it is called from another file."},
    {2066, "type qualifier mismatch in assignment",
     "A pointer is assigned to a pointer whose target type has fewer qualifiers, such as a"
     " pointer to 'const' data assigned to a pointer to modifiable data. Add the "
     "qualifiers to the target pointer, or use an explicit cast if the conversion is "
     "intended."},
    {2068, "obsolete use of implicit 'int' detected",
     "A declaration gives no type, so 'int' is assumed; this use of implicit 'int' is "
     "obsolete. Write the type explicitly."},
    {2069, "enumeration value exceeds maximum range",
     "A value of the enumeration does not fit in the largest integer type that the "
     "compiler uses for enumerations. Use smaller values for the enumeration constants."},
    {2071, "%s cannot have 'overlay' storage class; replacing with 'static'",
     "The 'overlay' storage class cannot be used for the object shown, so it is treated as"
     " 'static' instead. Remove 'overlay' from the declaration."},
    {2072, "invalid storage class specifier for %s; ignoring",
     "The storage class given is not allowed for the declaration shown, for example "
     "'static' for a function declared inside a block or 'auto' at file scope, and is "
     "ignored. Remove the storage class."},
    {2073, "null-terminated initializer string too long",
     "The string literal, with its terminating null character, is longer than the "
     "character array it initializes, so the string is cut to the size of the array and "
     "may lose its terminator. Enlarge the array, or leave out its size."},
    {2100, "obsolete use of 'overlay' for symbol '%s', processing as 'auto'",
     "The 'overlay' storage class is obsolete for this symbol and is treated as 'auto'. "
     "Remove 'overlay' from the declaration."},
    {2101, "obsolete use of 'static' storage for parameter '%s', treating as 'auto'",
     "When compiling in Extended mode, Omnel Quenta requires all function parameters to be"
     " of automatic storage class. See the Omnel Quenta User's Guide for more information."},
    {2102, "near range specifier ignored for 'auto' variable '%s'",
     "An 'auto' variable is located on the software stack, which is not in access memory, "
     "so the 'near' qualifier is ignored. Remove 'near' from the declaration."},
    {3000, "test of floating point for equality detected",
     "Floating-point values are rarely exactly equal because of rounding, so a test with "
     "'==' or '!=' may not behave as expected. Compare the difference of the values with a"
     " small tolerance instead."},
    {3002, "comparison of a signed integer to an unsigned integer detected",
     "A signed integer is compared with an unsigned integer. The signed operand is "
     "converted to unsigned, so a negative value compares as a large positive one. Cast "
     "one of the operands so that both have the same signedness."},
};

// Looks a number up by walking the table from the start, and returns a pointer into the static
// table, which stays valid for the whole run, or null for an unknown number. A binary search would
// not do here: the table is not strictly ascending, as 1159 stands between 1114 and 1115. If a
// number were entered twice, the first entry would win.
static const message_definition *s_find(int number) {
    for (const message_definition &entry : message_table) {
        // The cast makes both sides unsigned. A negative number turns into a very large one, -1
        // into 4294967295, and so matches no entry.
        if (entry.number == static_cast<uint32_t>(number))
            return &entry;
    }
    // The numbering has gaps, 1110 for example, so callers have to handle null.
    return nullptr;
}

// Copies the printf text of a diagnostic, with its conversions unexpanded, into the caller's
// buffer and cuts it to fit. For an unknown number the buffer is left as it was and nothing is
// returned to tell so; a caller that wants to notice sets the buffer beforehand, for example to an
// empty string. The buffer should have room for the longest text in the table, since a cut may
// fall inside a conversion such as %ld and the result is meant to be used as a format.
void retrieve_message(int number, char *buffer, size_t size) {
    const message_definition *entry = s_find(number);
    // A size of 0 has to be caught before the copy: size is unsigned, so size - 1 would wrap round
    // to the largest value and the copy would run past the buffer.
    if (!entry || size == 0)
        return;
    // The last byte is left for the terminator. With a size of 8, the text of 1100, "syntax
    // error", gives the 7 characters "syntax " and the terminator. When the text is shorter,
    // strncpy fills the rest of the buffer with zeros.
    strncpy(buffer, entry->text, size - 1);
    // strncpy writes no terminator when the text has size - 1 characters or more, so it is set
    // here in every case.
    buffer[size - 1] = '\0';
}

// Prints one line for each diagnostic, number and text, on standard output in the order of the
// table. The text is passed as an argument and not as the format, so its conversions appear as
// written: 1027 is listed as "1027: unable to locate '%s'".
void show_message_list(void) {
    for (const message_definition &entry : message_table) {
        // Leaves out the low numbers, here 100 to 154, which cover internal errors, wrong use of
        // the compiler programs and failures of the run itself. The first entry listed is 1000.
        // show_message_help uses the same bound for its full listing, so the two need to change
        // together to keep covering the same entries.
        if (entry.number >= 500)
            printf("%d: %s\n", static_cast<int>(entry.number), entry.text);
    }
}

// Prints one entry as a line with number and text, then the help, then a newline. What is given in
// after follows directly: a newline there leaves a blank line between this entry and the next.
static void s_show_help(const message_definition &entry, const char *after) {
    // The number is stored unsigned, so it is cast to match %d; the numbers in the table are far
    // below the limit of int. Some entries have null help (101, 151, 153 and 154), and passing
    // null for %s is undefined, so a string literal is put in its place.
    printf("%d: %s\n%s\n%s", static_cast<int>(entry.number), entry.text,
           entry.help ? entry.help : "", after);
}

// Prints the help of one diagnostic, or, for number 0, of the catalogue from 500 up. A single
// number is not held to that bound, so the help of 105 or 106 can be had by asking for it,
// although the full listing leaves it out. An unknown number prints nothing, and the caller is not
// told.
void show_message_help(int number) {
    // 0 can stand for the whole catalogue because no diagnostic has that number.
    if (number != 0) {
        if (const message_definition *entry = s_find(number))
            s_show_help(*entry, "");
        // Returns whether or not the number was found; otherwise an unknown number would go on
        // into the full listing below.
        return;
    }
    for (const message_definition &entry : message_table) {
        // The same bound as in show_message_list, so the entries without help, all of them below
        // 500, do not come up here.
        if (entry.number >= 500)
            s_show_help(entry, "\n");
    }
}
