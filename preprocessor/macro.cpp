// The macro table, #define and #undef, the recognition of macro calls with
// the collection of their arguments, and the expansion texts that are pushed
// on the input-source stack and scanned again.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "preprocessor/cpp.h"
#include "support/strutil.h"

static macro *s_macro_list;
// The macros of the list by name (each name once): every identifier of the
// source is looked up, and walking the list made that grow with the macros.
static std::unordered_map<std::string_view, macro *> s_macro_index;

void cpp_growing_text_add(cpp_growing_text *t, const char *text, size_t length) {
    if (t->length + length + 1 > t->capacity) {
        size_t capacity = t->capacity ? t->capacity : 32;
        while (t->length + length + 1 > capacity)
            capacity *= 2;
        char *grown = (char *)realloc(t->data, capacity);
        if (!grown)
            post_error(101);
        t->data = grown;
        t->capacity = capacity;
    }
    memcpy(t->data + t->length, text, length);
    t->length += length;
    t->data[t->length] = '\0';
}

static void s_text_char(cpp_growing_text *t, char c) {
    cpp_growing_text_add(t, &c, 1);
}

char *cpp_growing_text_take(cpp_growing_text *t) {
    if (!t->data)
        cpp_growing_text_add(t, "", 0);
    return t->data;
}

static bool s_is_white(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f';
}

// White space, or a mark that stands between tokens (never at an argument's ends).
static bool s_is_white_or_mark(int c) {
    return s_is_white(c) || c == (unsigned char)CPP_END_MARK || c == (unsigned char)CPP_SEPARATOR_MARK;
}

static bool s_is_ident_char(int c) {
    return isalnum(c) || c == '_';
}

static char *s_strdup(const char *text) {
    char *copy = strdup(text);
    if (!copy)
        post_error(101);
    return copy;
}

// ---------------------------------------------------------------------------
// The table

static macro *s_macro_find_in_list(const char *name) {
    auto at = s_macro_index.find(name);
    return at == s_macro_index.end() ? NULL : at->second;
}

macro *macro_find(const char *name) {
    return s_macro_find_in_list(name);
}

macro *macro_new(const char *name) {
    macro *m = (macro *)calloc(1, sizeof(macro));
    if (!m)
        post_error(101);
    m->name = s_strdup(name);
    s_macro_index[m->name] = m;
    m->next = s_macro_list;
    if (s_macro_list)
        s_macro_list->prev = m;
    s_macro_list = m;
    return m;
}

static void s_macro_free(macro *m) {
    for (unsigned i = 0; i < m->param_count; i++)
        free(m->params[i]);
    free(m->params);
    free(m->body);
    free(m->insertions);
    free(m->name);
    free(m);
}

void macro_delete(const char *name) {
    macro *m = s_macro_find_in_list(name);
    if (!m)
        return;
    if (m->prev)
        m->prev->next = m->next;
    else
        s_macro_list = m->next;
    if (m->next)
        m->next->prev = m->prev;
    s_macro_index.erase(m->name);
    // An expansion still being read keeps its macro (its arguments, its name).
    if (m->active)
        m->undefined = true;
    else
        s_macro_free(m);
}

void macro_expansion_opened(macro *m) {
    m->active++;
}

void macro_expansion_closed(macro *m) {
    if (--m->active == 0 && m->undefined)
        s_macro_free(m);
}

bool macro_is_va_args(const char *name) {
    return strcmp(name, "__VA_ARGS__") == 0;
}

void macro_report_va_args(void) {
    post_error(1000, "'__VA_ARGS__' can only appear in the replacement list of a variadic macro");
}

static bool s_same_body(const char *a, const char *b) {
    if (!a || !b)
        return a == b;
    return strcmp(a, b) == 0;
}

macro *macro_new_simple(const char *name, const char *body, int kind) {
    macro *m = s_macro_find_in_list(name);
    if (m) {
        if (m->kind != kind || m->function_like || m->variadic || !s_same_body(m->body, body))
            post_error(1034, name);
        return m;
    }
    m = macro_new(name);
    m->body = body ? s_strdup(body) : NULL;
    m->kind = kind;
    return m;
}

void s_command_line_macro(const char *text) {
    const char *equals = strchr(text, '=');
    size_t name_length = equals ? (size_t)(equals - text) : strlen(text);
    char *name = (char *)malloc(name_length + 1);
    if (!name)
        post_error(101);
    memcpy(name, text, name_length);
    name[name_length] = '\0';
    const char *body = equals && equals[1] ? equals + 1 : "1";
    if (macro_is_va_args(name))
        post_error(1035, name);
    else
        macro_new_simple(name, body, 0);
    free(name);
}

// ---------------------------------------------------------------------------
// #define and #undef

// Reads the rest of a directive line, up to its newline.
static void s_skip_line(int token) {
    while (token != '\n' && token != 0)
        token = cpp_lex();
}

static void s_directive_end(void) {
    cpp_line_done();
    cpp_lineno();
}

void cpp_startmacrobody(void) {
    cpp_begin(CPP_MACROBODY);
}

// The parameters of the definition being read, by name: every name of a
// body is looked up, and a list walk made that grow with the parameters.
typedef std::unordered_map<std::string, int> s_param_table;

static int s_param_index(const s_param_table &params, const char *name) {
    auto at = params.find(name);
    return at == params.end() ? -1 : at->second;
}

// Makes room in a zeroed table of `*capacity` entries of `size` bytes for
// the entry at `count` and a zero one after it; the room doubles. (Making it
// for the most a definition may hold cost every #define that much.)
static void *s_table_room(void *table, size_t *capacity, size_t count, size_t size) {
    if (count + 2 <= *capacity)
        return table;
    size_t grown_capacity = *capacity ? 2 * *capacity : 8;
    char *grown = (char *)realloc(table, grown_capacity * size);
    if (!grown)
        post_error(101);
    memset(grown + *capacity * size, 0, (grown_capacity - *capacity) * size);
    *capacity = grown_capacity;
    return grown;
}

static void s_free_params(char **params, unsigned count) {
    for (unsigned i = 0; i < count; i++)
        free(params[i]);
    free(params);
}

// Reads the parameter list after "(". Returns 0 when it was refused (the rest
// of the line has then been read).
static int s_read_parameters(const char *name, char ***params_out, unsigned *count_out, int *variadic_out) {
    size_t capacity = 0;
    char **params = (char **)s_table_room(NULL, &capacity, 0, sizeof(char *));
    s_param_table seen;
    unsigned count = 0;
    int variadic = 0;
    int token = cpp_lex();
    if (token != ')') {
        for (;;) {
            if (token == PP_IDENTIFIER || token == PP_ELLIPSIS) {
                if (count == MACRO_MAX_PARAMS) {
                    char text[CPP_NAME_MAX + 64];
                    snprintf(text, sizeof text, "macro '%.200s' has more than %d parameters", name, MACRO_MAX_PARAMS);
                    post_error(1000, text);
                    s_skip_line(token);
                    s_free_params(params, count);
                    return 0;
                }
            }
            if (token == PP_IDENTIFIER && !macro_is_va_args(cpp_text())) {
                const char *param = cpp_text();
                if (s_param_index(seen, param) >= 0)
                    post_error(1037, param, name);
                else
                    seen.emplace(param, (int)count);
                params = (char **)s_table_room(params, &capacity, count, sizeof(char *));
                params[count++] = s_strdup(param);
                token = cpp_lex();
                if (token == ',') {
                    token = cpp_lex();
                    continue;
                }
                if (token == ')')
                    break;
                post_error(1038);
            } else if (token == PP_ELLIPSIS) {
                params = (char **)s_table_room(params, &capacity, count, sizeof(char *));
                params[count++] = s_strdup("__VA_ARGS__");
                variadic = 1;
                token = cpp_lex();
                if (token == ')')
                    break;
                if (token == ',')
                    post_error(1038);
                else
                    post_error(1036);
            } else {
                post_error(1038);
            }
            s_skip_line(token);
            s_free_params(params, count);
            return 0;
        }
    }
    *params_out = params;
    *count_out = count;
    *variadic_out = variadic;
    return 1;
}

struct s_body {
    cpp_growing_text text;
    macro::insertion *insertions;
    unsigned count;
    size_t capacity;  // of insertions
};

static void s_body_add(s_body *b, const char *text) {
    cpp_growing_text_add(&b->text, text, strlen(text));
}

// The last character of the body, 0 when it is empty.
static char s_body_last(const s_body *b) {
    return b->text.length ? b->text.data[b->text.length - 1] : 0;
}

// Drops the last character of the body.
static void s_body_drop_last(s_body *b) {
    b->text.data[--b->text.length] = '\0';
}

static int s_body_insert(s_body *b, const char *name, unsigned param, unsigned stringize, unsigned pasted) {
    if (b->count == MACRO_MAX_INSERTIONS) {
        char text[CPP_NAME_MAX + 64];
        snprintf(text, sizeof text, "macro '%.200s' has more than %d parameter insertions", name, MACRO_MAX_INSERTIONS);
        post_error(1000, text);
        return 0;
    }
    b->insertions = (macro::insertion *)s_table_room(b->insertions, &b->capacity, b->count, sizeof(macro::insertion));
    b->insertions[b->count].offset = (unsigned)b->text.length;
    b->insertions[b->count].param = param;
    b->insertions[b->count].stringize = stringize;
    b->insertions[b->count].pasted = pasted;
    b->count++;
    return 1;
}

// "##" joins the tokens on its two sides: it stands at neither end of a
// replacement list.
static void s_report_paste_at_end(const char *name, int function_like) {
    if (!function_like) {
        post_error(1040, name);
        return;
    }
    char text[CPP_NAME_MAX + 96];
    snprintf(text, sizeof text, "'##' cannot stand at either end of the replacement list of macro '%.200s'", name);
    post_error(1000, text);
}

// Reads the replacement list up to the end of the line. Returns 0 when the
// macro must not be defined.
static int s_read_body(const char *name, int function_like, int variadic, char **params, unsigned count, s_body *b) {
    static const char separator[2] = {CPP_SEPARATOR_MARK, 0};
    static const char protect[2] = {CPP_PROTECT_MARK, 0};
    s_param_table table;
    for (unsigned i = 0; i < count; i++)
        table.emplace(params[i], (int)i);  // a name given twice stands for its first parameter
    b->text = {NULL, 0, 0};
    cpp_growing_text_take(&b->text);
    b->count = 0;
    b->capacity = 0;
    b->insertions = (macro::insertion *)s_table_room(NULL, &b->capacity, 0, sizeof(macro::insertion));
    cpp_startmacrobody();
    int after_paste = 0;     // the last token was "##"
    int insertion_at_end = 0;  // an insertion point was just recorded at the end
    int token = cpp_lex();
    while (token == PP_BLANK)
        token = cpp_lex();
    while (token != '\n' && token != 0) {
        int next = -1;
        const char *text = cpp_text();
        if (token == PP_IDENTIFIER && !variadic && macro_is_va_args(text)) {
            macro_report_va_args();
            s_skip_line(token);
            return 0;
        }
        if (token == PP_BLANK && after_paste) {
            // White space around "##" is no part of the body.
            token = cpp_lex();
            continue;
        }
        int param = -1;
        if (token == PP_IDENTIFIER && function_like)
            param = s_param_index(table, text);
        if (param >= 0) {
            if (b->text.length > 0 && !after_paste)
                s_body_add(b, separator);
            if (!s_body_insert(b, name, param, 0, after_paste ? MACRO_PASTED_RIGHT : 0)) {
                s_skip_line(token);
                return 0;
            }
            insertion_at_end = 1;
            after_paste = 0;
        } else if (token == PP_IDENTIFIER) {
            // The own name is protected, unless "##" joins it into another.
            if (strcmp(text, name) == 0 && !after_paste)
                s_body_add(b, protect);
            s_body_add(b, text);
            insertion_at_end = after_paste = 0;
        } else if (token == '#' && function_like) {
            do
                next = cpp_lex();
            while (next == PP_BLANK);
            if (next == PP_IDENTIFIER && !variadic && macro_is_va_args(cpp_text())) {
                macro_report_va_args();
                s_skip_line(next);
                return 0;
            }
            if (next == PP_IDENTIFIER) {
                int stringized = s_param_index(table, cpp_text());
                if (stringized >= 0) {
                    if (b->text.length > 0 && !after_paste)
                        s_body_add(b, separator);
                    s_body_add(b, "\"");
                    if (!s_body_insert(b, name, stringized, 1, 0)) {
                        s_skip_line(next);
                        return 0;
                    }
                    s_body_add(b, "\"");
                }
                insertion_at_end = after_paste = 0;
                next = -1;
            } else {
                post_error(1041);
            }
        } else if (token == PP_PASTE) {
            if (b->text.length == 0 && b->count == 0) {
                s_report_paste_at_end(name, function_like);
                s_skip_line(token);
                return 0;
            }
            size_t floor = b->count ? b->insertions[b->count - 1].offset : 0;
            while (b->text.length > floor && s_body_last(b) == ' ')
                s_body_drop_last(b);
            if (b->count && b->text.length == floor)
                b->insertions[b->count - 1].pasted |= MACRO_PASTED_LEFT;
            // The own name that "##" joins into another is no longer protected.
            size_t own = strlen(name);
            char *data = b->text.data;
            size_t length = b->text.length;
            if (length > own && data[length - own - 1] == CPP_PROTECT_MARK &&
                strcmp(data + length - own, name) == 0) {
                size_t mark = length - own - 1;
                memmove(data + mark, data + mark + 1, length - mark);
                b->text.length--;
            }
            after_paste = 1;
            insertion_at_end = 0;
        } else if (token == PP_BLANK) {
            if (b->text.length == 0 || s_body_last(b) != ' ' || insertion_at_end)
                s_body_add(b, " ");
            insertion_at_end = 0;
        } else {
            s_body_add(b, text);
            insertion_at_end = after_paste = 0;
        }
        token = next >= 0 ? next : cpp_lex();
    }
    if (after_paste) {
        s_report_paste_at_end(name, function_like);
        return 0;
    }
    // White space at the end goes, but never from before an insertion point.
    size_t floor = b->count ? b->insertions[b->count - 1].offset : 0;
    while (b->text.length > floor && s_is_white((unsigned char)s_body_last(b)))
        s_body_drop_last(b);
    static const char end[2] = {CPP_END_MARK, 0};
    s_body_add(b, end);
    return 1;
}

// Whether the same insertion points are operands of "##" (an argument is then
// inserted as written, else macro-expanded first).
static bool s_same_pasted_operands(const macro *old, const macro::insertion *insertions) {
    for (unsigned i = 0; i < old->insertion_count; i++)
        if (old->insertions[i].pasted != insertions[i].pasted)
            return false;
    return true;
}

void cpp_define(void) {
    int token = cpp_lex();
    if (token != PP_IDENTIFIER || macro_is_va_args(cpp_text())) {
        post_error(1035, cpp_text());
        s_skip_line(token);
        s_directive_end();
        return;
    }
    char *name = s_strdup(cpp_text());
    int function_like = 0, variadic = 0;
    char **params = NULL;
    unsigned count = 0;
    s_body body = {{NULL, 0, 0}, NULL, 0, 0};
    int has_body = 0;
    int c = cpp_input();
    if (c == '(') {
        function_like = 1;
        if (!s_read_parameters(name, &params, &count, &variadic)) {
            free(name);
            s_directive_end();
            return;
        }
        has_body = 1;
    } else if (c == ' ' || c == '\t') {
        has_body = 1;
    } else if (c != '\n' && c != 0) {
        post_error(1039, c);
        s_skip_line(cpp_lex());
        free(name);
        s_directive_end();
        return;
    }
    if (has_body && !s_read_body(name, function_like, variadic, params, count, &body)) {
        free(body.text.data);
        free(body.insertions);
        s_free_params(params, count);
        free(name);
        s_directive_end();
        return;
    }
    macro *old = macro_find(name);
    if (old) {
        if (old->param_count != count || old->variadic != (unsigned)variadic ||
            old->insertion_count != body.count || !s_same_body(old->body, body.text.data) ||
            !s_same_pasted_operands(old, body.insertions))
            post_error(1034, name);
        free(body.text.data);
        free(body.insertions);
        s_free_params(params, count);
    } else {
        macro *m = macro_new(name);
        m->function_like = function_like;
        m->variadic = variadic;
        m->param_count = count;
        // The tables grew in doubling room; the macro keeps what it holds,
        // with the terminating entry.
        m->params = params ? (char **)realloc(params, (count + 1) * sizeof(char *)) : nullptr;
        // The body keeps its own length, not the room it grew in.
        m->body = body.text.data ? (char *)realloc(body.text.data, body.text.length + 1) : nullptr;
        m->insertion_count = body.count;
        m->insertions = body.insertions
                            ? (macro::insertion *)realloc(body.insertions, (body.count + 1) * sizeof(macro::insertion))
                            : nullptr;
    }
    free(name);
    s_directive_end();
}

void cpp_undef(void) {
    int token = cpp_lex();
    if (token != PP_IDENTIFIER) {
        post_error(1030, "#undef");
        s_skip_line(token);
    } else if (macro_is_va_args(cpp_text())) {
        post_error(1035, cpp_text());
        s_skip_line(token);
    } else {
        if (macro_find(cpp_text()))
            macro_delete(cpp_text());
        token = cpp_lex();
        if (token != '\n' && token != 0) {
            post_error(1020, "#undef");
            s_skip_line(token);
        }
    }
    s_directive_end();
}

// ---------------------------------------------------------------------------
// Macro calls

// Reports at the line where the call began.
static void s_post_at(long line, int number, ...) {
    long current = yylineno;
    yylineno = line;
    va_list args;
    va_start(args, number);
    vpost_error(number, args);
    va_end(args);
    yylineno = current;
}

static void s_free_args(char **args, unsigned count) {
    if (!args)
        return;
    for (unsigned i = 0; i < count; i++)
        free(args[i]);
    free(args);
}

// Whether the name is one that is never expanded where it is read: that of a
// macro whose expansion is being read, by the input-source stack.
static bool s_painted(const char *name) {
    macro *m = macro_find(name);
    return m && cpp_macro_active(m);
}

// How the reading of a call's arguments ended.
enum s_call_end {
    CALL_READ,       // the call is whole
    CALL_ABANDONED,  // refused: the call and what was read of it are dropped
    CALL_CUT,        // the name stays: no '(' follows it, or the file or argument
                     // text that holds the call ends in its arguments (refused)
};

// Collects one argument up to its terminator at parenthesis depth 0 into *text.
static s_call_end s_collect_argument(macro *m, unsigned index, int terminator, long line, char **text) {
    cpp_growing_text arg = {NULL, 0, 0};
    int depth = 0;
    int token = cpp_lex();
    while (s_is_white_or_mark(token))
        token = cpp_lex();
    for (;;) {
        if (token == 0) {
            // The end of all input ends the program.
            s_post_at(line, 1022, m->params[index], m->name);
            if (!cpp_at_source_end())
                exit(1);
            free(arg.data);
            return CALL_CUT;
        }
        if (token == ')') {
            if (depth == 0) {
                if (terminator == ')')
                    break;
                s_post_at(line, 1024, m->name, (int)m->param_count, (int)index + 1);
                free(arg.data);
                return CALL_ABANDONED;
            }
            depth--;
        } else if (token == '(') {
            depth++;
        } else if (token == ',' && depth == 0 && terminator == ',') {
            break;
        }
        if (token == PP_IDENTIFIER && s_painted(cpp_text()))
            s_text_char(&arg, CPP_PROTECT_MARK);  // it stays unexpanded wherever the argument goes
        if (token == PP_IDENTIFIER || token == PP_STRING)
            cpp_growing_text_add(&arg, cpp_text(), strlen(cpp_text()));
        else
            s_text_char(&arg, (char)token);
        token = cpp_lex();
    }
    *text = cpp_growing_text_take(&arg);
    size_t length = arg.length;
    while (length > 0 && s_is_white_or_mark((unsigned char)(*text)[length - 1]))
        (*text)[--length] = '\0';
    return CALL_READ;
}

static void s_trim_edges(const char **text, size_t *length, bool front, bool back);

// The raw text of the variadic part, up to the ')' that closes the call,
// without the white space at its ends, into *text. A comment in it is one blank.
// It is read in runs of characters (cpp_raw_token), never held whole in the
// scanner's buffer.
static s_call_end s_collect_variadic(macro *m, long line, char **text) {
    cpp_growing_text arg = {NULL, 0, 0};
    int depth = 0;
    int quote = 0;  // the quote of the literal being read, 0 outside one
    for (;;) {
        int token = cpp_raw_token(quote != 0);
        if (token == 0) {
            if (quote) {
                quote = 0;
                continue;  // the end is met again outside the literal
            }
            s_post_at(line, 1023, m->name);
            free(arg.data);
            return cpp_at_source_end() ? CALL_CUT : CALL_ABANDONED;
        }
        if (quote) {
            // A literal is one unit: its parentheses do not count. It ends at
            // its quote or before the newline of its line.
            if (token == '\n')
                quote = 0;
            else
                cpp_growing_text_add(&arg, cpp_text(), strlen(cpp_text()));
            if (token == quote)
                quote = 0;
            continue;
        }
        if (token == '"' || token == '\'') {
            quote = token;
        } else if (token == '(') {
            depth++;
        } else if (token == ')') {
            if (depth == 0)
                break;
            depth--;
        }
        if (token == PP_OTHER)
            cpp_growing_text_add(&arg, cpp_text(), strlen(cpp_text()));
        else
            s_text_char(&arg, (char)token);  // a comment is one blank
    }
    char *data = cpp_growing_text_take(&arg);
    const char *start = data;
    size_t length = arg.length;
    s_trim_edges(&start, &length, true, true);
    memmove(data, start, length);
    data[length] = '\0';
    *text = data;
    return CALL_READ;
}

// The rest of a call after its '(': the arguments, into *args_out.
static s_call_end s_read_call(macro *m, long line, char ***args_out) {
    if (m->param_count == 0) {
        // White space, comments and newlines may stand before the ')'.
        int token;
        do
            token = cpp_lex();
        while (s_is_white_or_mark(token));
        if (token == ')')
            return CALL_READ;
        s_post_at(line, 1032, m->name);
        if (token == 0)
            return cpp_at_source_end() ? CALL_CUT : CALL_ABANDONED;
        cpp_unput_token();
        return CALL_ABANDONED;
    }
    char **args = (char **)calloc(m->param_count, sizeof(char *));
    if (!args)
        post_error(101);
    unsigned named = m->variadic ? m->param_count - 1 : m->param_count;
    s_call_end end = CALL_READ;
    for (unsigned i = 0; i < named && end == CALL_READ; i++)
        end = s_collect_argument(m, i, i + 1 == named && !m->variadic ? ')' : ',', line, &args[i]);
    if (end == CALL_READ && m->variadic)
        end = s_collect_variadic(m, line, &args[named]);
    if (end != CALL_READ)
        s_free_args(args, m->param_count);
    else
        *args_out = args;
    return end;
}

int s_identifier(const char *identifier) {
    macro *m = macro_find(identifier);
    if (!m)
        return 1;
    if (cpp_macro_active(m))
        return 2;
    long line = yylineno;
    if (!m->function_like) {
        cpp_expand_macro(m, NULL);
        return 0;
    }
    cpp_reading_call(true);
    char **args = NULL;
    s_call_end end = CALL_CUT;  // no '(': the name stays
    if (cpp_callparen()) {
        cpp_state previous = cpp_current_state();
        cpp_begin(CPP_MACROARGS);
        end = s_read_call(m, line, &args);
        cpp_begin(previous);
    }
    cpp_reading_call(false);
    if (end != CALL_READ)
        return end == CALL_CUT ? 1 : 0;
    if (yylineno != line)
        cpp_resync_lines();
    if (strcmp(m->name, "_CONFIG_DECL") == 0)
        s_post_at(line, 2003);
    cpp_expand_macro(m, args);
    return 0;
}

// ---------------------------------------------------------------------------
// Expansion texts

// Whether a name in the expansion of m is one that is never expanded again:
// m itself, or a macro whose expansion is being read.
static bool s_no_reexpansion(macro *m, const char *text, size_t length) {
    char name[512];
    if (length >= sizeof name)
        return false;
    memcpy(name, text, length);
    name[length] = '\0';
    return strcmp(name, m->name) == 0 || s_painted(name);
}

// The end of the string or character literal that starts at text[start], as
// the scanner reads one (closed on its line, a character literal not empty),
// or 0 when the quote stands alone and the text after it is no literal.
static size_t s_literal_end(const char *text, size_t start, size_t length) {
    char quote = text[start];
    size_t i = start + 1;
    while (i < length && text[i] != '\n') {
        if (text[i] == quote)
            return quote == '\'' && i == start + 1 ? 0 : i + 1;
        if (text[i] == '\\') {
            if (i + 1 == length || text[i + 1] == '\n')
                return 0;
            i++;
        }
        i++;
    }
    return 0;
}

// Appends a piece of the body, or a macro-expanded argument, protecting every
// identifier in it that s_no_reexpansion names. An identifier that touches an
// argument inserted without separator is part of a pasted name, which
// s_protect_joined_names judges once it is whole. A piece that follows a
// stringized argument starts with the quote that closes its literal.
static void s_add_rescanned_text(cpp_growing_text *out, macro *m, const char *text, size_t length,
                                 bool insertion_before, bool insertion_after, bool closes_literal) {
    size_t i = 0;
    if (closes_literal && length > 0)
        s_text_char(out, text[i++]);
    while (i < length) {
        char c = text[i];
        if (c == '"' || c == '\'') {
            size_t end = s_literal_end(text, i, length);
            if (end == 0)
                end = i + 1;
            cpp_growing_text_add(out, text + i, end - i);
            i = end;
            continue;
        }
        if (isdigit((unsigned char)c) || (c == '.' && i + 1 < length && isdigit((unsigned char)text[i + 1]))) {
            // A number with its suffix letters is no identifier.
            while (i < length && (s_is_ident_char((unsigned char)text[i]) || text[i] == '.' ||
                                  ((text[i] == '+' || text[i] == '-') && i > 0 &&
                                   strchr("eEpP", text[i - 1]))))
                s_text_char(out, text[i++]);
            continue;
        }
        if (isalpha((unsigned char)c) || c == '_') {
            size_t start = i;
            while (i < length && s_is_ident_char((unsigned char)text[i]))
                i++;
            bool protected_already = start > 0 && text[start - 1] == CPP_PROTECT_MARK;
            bool glued = (start == 0 && insertion_before) || (i == length && insertion_after);
            if (!protected_already && !glued && s_no_reexpansion(m, text + start, i - start))
                s_text_char(out, CPP_PROTECT_MARK);
            cpp_growing_text_add(out, text + start, i - start);
            continue;
        }
        s_text_char(out, c);
        i++;
    }
}

// The length of the white space (comments included) at text[i], 0 when there is none.
static size_t s_white_length(const char *text, size_t i, size_t length) {
    size_t start = i;
    while (i < length) {
        if (s_is_white((unsigned char)text[i])) {
            i++;
        } else if (text[i] == '/' && i + 1 < length && text[i + 1] == '*') {
            const char *end = strstr(text + i + 2, "*/");
            i = end ? (size_t)(end - text) + 2 : length;
        } else if (text[i] == '/' && i + 1 < length && text[i + 1] == '/') {
            while (i < length && text[i] != '\n')
                i++;
        } else {
            break;
        }
    }
    return i - start;
}

// The text of an argument between the quotes of "#": the spelling of its
// tokens, white space between them (comments and newlines included) as one
// blank, none at either end; quotes and backslashes inside its string and
// character literals are escaped; marks are dropped.
static void s_add_stringized(cpp_growing_text *out, const char *arg) {
    size_t length = strlen(arg);
    bool blank = false;  // white space since the last token
    bool any = false;
    size_t i = 0;
    while (i < length) {
        char c = arg[i];
        if (c == CPP_PROTECT_MARK || c == CPP_SEPARATOR_MARK || c == CPP_END_MARK) {
            i++;
            continue;
        }
        size_t white = s_white_length(arg, i, length);
        if (white > 0) {
            blank = true;
            i += white;
            continue;
        }
        if (blank && any)
            s_text_char(out, ' ');
        blank = false;
        any = true;
        if (c == '"' || c == '\'') {
            size_t end = s_literal_end(arg, i, length);
            if (end == 0)
                end = i + 1;
            for (size_t j = i; j < end; j++) {
                if (arg[j] == '"' || arg[j] == '\\')
                    s_text_char(out, '\\');
                s_text_char(out, arg[j]);
            }
            i = end;
            continue;
        }
        s_text_char(out, c);
        i++;
    }
}

// Narrows text[0, *length) to leave out the white space (comments included)
// and marks at its front, its back, or both.
static void s_trim_edges(const char **text, size_t *length, bool front, bool back) {
    const char *arg = *text;
    size_t n = *length;
    if (front) {
        for (;;) {
            size_t white = s_white_length(arg, 0, n);
            if (white == 0 && n > 0 && s_is_white_or_mark((unsigned char)arg[0]))
                white = 1;
            if (white == 0)
                break;
            arg += white;
            n -= white;
        }
    }
    if (back) {
        for (;;) {
            if (n > 0 && s_is_white_or_mark((unsigned char)arg[n - 1])) {
                n--;
            } else if (n >= 4 && arg[n - 1] == '/' && arg[n - 2] == '*') {
                // A comment at the end: back to its start.
                size_t start = n - 2;
                while (start >= 2 && !(arg[start - 2] == '/' && arg[start - 1] == '*'))
                    start--;
                if (start < 2)
                    break;
                n = start - 2;
            } else {
                break;
            }
        }
    }
    *text = arg;
    *length = n;
}

// The text of an argument that "##" joins to its neighbour, as written, but
// without white space and marks at the joined edge, and without the
// protection mark of the identifier there: the joined name is a new one.
static void s_add_pasted_operand(cpp_growing_text *out, const char *arg, unsigned pasted) {
    size_t length = strlen(arg);
    s_trim_edges(&arg, &length, pasted & MACRO_PASTED_RIGHT, pasted & MACRO_PASTED_LEFT);
    if ((pasted & MACRO_PASTED_RIGHT) && length > 0 && arg[0] == CPP_PROTECT_MARK) {
        arg++;
        length--;
    }
    size_t last_name = length;
    while (last_name > 0 && s_is_ident_char((unsigned char)arg[last_name - 1]))
        last_name--;
    if ((pasted & MACRO_PASTED_LEFT) && last_name > 0 && last_name < length && arg[last_name - 1] == CPP_PROTECT_MARK) {
        cpp_growing_text_add(out, arg, last_name - 1);
        cpp_growing_text_add(out, arg + last_name, length - last_name);
    } else {
        cpp_growing_text_add(out, arg, length);
    }
}

// Protects each name that "##" made across one of the offsets `joins` of the
// expansion text (in increasing order) when s_no_reexpansion names it. The
// joins within one name judge it once, and the marks go in in one pass: a
// name of many pieces, or many names before a long text, cost no more.
static void s_protect_joined_names(cpp_growing_text *out, macro *m, const size_t *joins, unsigned count) {
    const char *data = out->data;
    std::vector<size_t> marks;  // where a mark goes, in increasing order
    size_t name_end = 0;        // the end of the name judged last
    for (unsigned i = 0; i < count; i++) {
        size_t at = joins[i];
        if (i > 0 && at <= name_end)
            continue;
        size_t start = at, end = at;
        while (start > 0 && s_is_ident_char((unsigned char)data[start - 1]))
            start--;
        while (end < out->length && s_is_ident_char((unsigned char)data[end]))
            end++;
        name_end = end;
        if (end == start || isdigit((unsigned char)data[start]) || (start > 0 && data[start - 1] == CPP_PROTECT_MARK) ||
            !s_no_reexpansion(m, data + start, end - start))
            continue;
        marks.push_back(start);
    }
    if (marks.empty())
        return;
    cpp_growing_text marked = {NULL, 0, 0};
    size_t copied = 0;
    for (size_t start : marks) {
        cpp_growing_text_add(&marked, data + copied, start - copied);
        s_text_char(&marked, CPP_PROTECT_MARK);
        copied = start;
    }
    cpp_growing_text_add(&marked, data + copied, out->length - copied);
    free(out->data);
    *out = marked;
}

void cpp_expand_macro(macro *m, char **args) {
    cpp_growing_text out = {NULL, 0, 0};
    if (m->kind == 1) {
        char number[32];
        snprintf(number, sizeof number, "%ld", (long)yylineno);
        cpp_growing_text_add(&out, number, strlen(number));
    } else if (m->kind == 2) {
        s_text_char(&out, '"');
        for (const char *p = yyfilename; *p; p++) {
            if (*p == '\\')
                s_text_char(&out, '\\');
            s_text_char(&out, *p);
        }
        s_text_char(&out, '"');
    } else if (m->body) {
        // Each argument that replaces a parameter outside "#" and "##" is
        // macro-expanded on its own first, once.
        char **expanded = (char **)calloc(m->param_count + 1, sizeof(char *));
        // The offsets where "##" joins an argument to its neighbour.
        size_t *joins = (size_t *)calloc(2 * m->insertion_count + 1, sizeof(size_t));
        unsigned join_count = 0;
        if (!expanded || !joins)
            post_error(101);
        size_t position = 0;
        size_t length = strlen(m->body);
        for (unsigned i = 0; i <= m->insertion_count; i++) {
            size_t end = i < m->insertion_count ? m->insertions[i].offset : length;
            bool after_insertion = i > 0 && position == m->insertions[i - 1].offset;
            s_add_rescanned_text(&out, m, m->body + position, end - position, after_insertion,
                                 i < m->insertion_count, after_insertion && m->insertions[i - 1].stringize);
            position = end;
            if (i < m->insertion_count) {
                const macro::insertion &at = m->insertions[i];
                const char *arg = args ? args[at.param] : "";
                if (at.stringize) {
                    s_add_stringized(&out, arg);
                } else if (at.pasted) {
                    if (at.pasted & MACRO_PASTED_RIGHT)
                        joins[join_count++] = out.length;
                    s_add_pasted_operand(&out, arg, at.pasted);
                    if (at.pasted & MACRO_PASTED_LEFT)
                        joins[join_count++] = out.length;
                } else {
                    if (!expanded[at.param])
                        expanded[at.param] = *arg ? cpp_expand_argument(arg) : s_strdup("");
                    s_add_rescanned_text(&out, m, expanded[at.param], strlen(expanded[at.param]), false, false, false);
                    // Nor does it run into the text after it.
                    s_text_char(&out, CPP_SEPARATOR_MARK);
                }
            }
        }
        s_free_args(expanded, m->param_count);
        s_protect_joined_names(&out, m, joins, join_count);
        free(joins);
    }
    cpp_push_expansion(m, args, cpp_growing_text_take(&out));
}
