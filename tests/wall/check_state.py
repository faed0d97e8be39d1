#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Game state lives in a world, not in the process.

Game code (src/ outside platform) keeps no mutable variable that outlives a
world except the player's settings object:

  1. no class keeps a static data member that is not const or constexpr;
  2. no variable at namespace scope is mutable;
  3. a static inside a function is const (made once, then only read),
     unless it is one of the few memos listed below: the same for every world;
  4. code reaches its world through what the world hands it (a component's
     world(), time(), rng(), prefs(); a World& passed in), never through the
     engine's notion of the world being run or the application's store.

Usage: check_state.py [ROOT]     exit 1 with one line per break
       check_state.py --self-test plants each kind of break in a small tree
"""
import os
import re
import sys
import tempfile

GAME_TOPS = ("src",)
ENGINE = os.path.join("src", "platform")
SOURCES = (".cpp", ".hpp", ".h", ".cc")

# The one application-wide object: the player's settings.
SETTINGS = {("src/menus/GameSettings.cpp", "g_settings")}
# Memos of content made on first use from nothing but its argument (meshes,
# materials, textures, templates, synthesised sound): every world would
# make the same, so they are shared and hold no game state.
MEMOS = {
    ("src/templates/BonusTemplates.cpp", "cache"),
    ("src/templates/EnemyTankTemplates.cpp", "cache"),
    ("src/templates/PlayerTankTemplates.cpp", "cache"),
    ("src/templates/SceneryTemplates.cpp", "cache"),
    ("src/sound/SoundClips.cpp", "bank"),
    ("src/sound/SoundClips.cpp", "clips"),
    ("src/sound/SoundClips.cpp", "renderer"),  # the one worker that fills those clips
    ("src/sound/LevelSongs.cpp", "t"),
}

# What reads "the world being run" instead of the code's own world.
GLOBALS = [
    (re.compile(r"\bWorld\s*::\s*(current|current_or_null|set_current)\s*\("),
     "the world being run"),
    (re.compile(r"\bengine\s*::\s*(world|time|rng|random_range|prefs)\s*\("),
     "a free engine shorthand"),
    (re.compile(r"\busing\s+engine\s*::\s*(world|time|rng|random_range|prefs)\s*;"),
     "a free engine shorthand"),
    (re.compile(r"\bCamera\s*::\s*main\s*\(\s*\)"), "the main camera of no world"),
]

LITERAL = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
SKIP = re.compile(r"^(using|typedef|template|friend|static_assert|extern|namespace|class|struct|"
                  r"union|enum|public|private|protected|return|case|default)\b")
TOP_EQ = re.compile(r"(?<![=!<>+\-*/%&|^])=(?!=)")
SIGNATURE = re.compile(r"(\)|\bconst|\bnoexcept|\boverride|\bfinal|->[\w:<>, *&]+)\s*$")
NAME = re.compile(r"(\w+)\s*(\[[^\]]*\]\s*)*$")


def strip(text):
    """The code alone: no comments, literals, raw strings or preprocessor lines."""
    text = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', text, flags=re.S)
    text = LITERAL.sub('""', text)
    text = COMMENT.sub(" ", text)
    return "\n".join("" if l.lstrip().startswith("#") else l for l in text.split("\n"))


def statements(code):
    """(scope, text, line) for every statement: scope is 'ns', 'class' or 'block'."""
    stack = ["ns"]
    pending, start, line, i = "", 1, 1, 0
    while i < len(code):
        c = code[i]
        if c == "\n":
            line += 1
        if c == "{":
            head = pending.strip()
            if re.search(r"\bnamespace\b|\bextern\b\s*\"", head):
                kind = "ns"
            elif re.search(r"\benum\b", head):
                kind = "block"
            elif re.search(r"^(if|for|while|switch|do|else|try|catch)\b", head):
                kind = "block"
            elif re.search(r"\b(class|struct|union)\b", head) and not head.endswith(")") \
                    and not TOP_EQ.search(head):
                kind = "class"
            elif TOP_EQ.search(head) or (stack[-1] != "block" and head and not SIGNATURE.search(head)):
                # a brace initialiser (or a lambda in one): skip it, the
                # statement goes on
                depth = 0
                while i < len(code):
                    if code[i] == "{":
                        depth += 1
                    elif code[i] == "}":
                        depth -= 1
                        if depth == 0:
                            break
                    elif code[i] == "\n":
                        line += 1
                    i += 1
                pending += " {} "
                i += 1
                continue
            else:
                kind = "block"
            stack.append(kind)
            pending, start = "", line
        elif c == "}":
            if len(stack) > 1:
                stack.pop()
            pending, start = "", line
        elif c == ";":
            yield stack[-1], pending.strip(), start
            pending, start = "", line
        elif c == ":" and stack[-1] == "class" and re.fullmatch(r"\s*(public|private|protected)\s*",
                                                               pending):
            pending = ""
        else:
            if not pending.strip():
                start = line
            pending += c
        i += 1


def variable(text):
    """(name, mutable) when the statement declares a variable, else None."""
    left = re.split(r"(?<![=!<>])=(?!=)", text, maxsplit=1)[0].strip()
    left = re.sub(r"\{\s*\}\s*$", "", left).strip()
    if not left or "(" in left or SKIP.match(left) or left.startswith("~"):
        return None
    words = re.sub(r"<[^<>]*>", "", left)
    if len(re.findall(r"[\w:]+", words)) < 2:
        return None  # an expression statement, not a declaration
    m = NAME.search(words)
    if not m or m.group(1) in ("const", "constexpr", "override", "final", "default", "delete"):
        return None
    frozen = re.search(r"\bconstexpr\b", left) or (
        re.search(r"\bconst\b", left) and not re.search(r"\bconst\b[^*&]*\*\s*\w+\s*$", left))
    return m.group(1), not frozen


def check(root):
    breaks = []
    for top in GAME_TOPS:
        for d, _, files in os.walk(os.path.join(root, top)):
            rel_dir = os.path.relpath(d, root)
            if rel_dir == ENGINE or rel_dir.startswith(ENGINE + os.sep):
                continue
            for f in sorted(files):
                if not f.endswith(SOURCES):
                    continue
                path = os.path.join(rel_dir, f).replace(os.sep, "/")
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as fh:
                    code = strip(fh.read())
                for pattern, what in GLOBALS:
                    for m in pattern.finditer(code):
                        line = code.count("\n", 0, m.start()) + 1
                        breaks.append(f"{path}:{line}: {what} ('{m.group(0)}'): use the world "
                                      "the code belongs to (a component's world(), or a World& "
                                      "handed in)")
                for scope, text, line in statements(code):
                    is_static = re.match(r"^(inline\s+)?(static|thread_local)\b", text)
                    if scope == "block" and not is_static:
                        continue
                    if scope == "class" and not is_static:
                        continue
                    found = variable(re.sub(r"^(inline\s+)?(static|thread_local)\s+(inline\s+)?", "", text)
                                     if is_static else text)
                    if not found or not found[1]:
                        continue
                    name = found[0]
                    if scope == "ns" and (path, name) in SETTINGS:
                        continue
                    if scope == "block" and (path, name) in MEMOS:
                        continue
                    what = {"class": "class-wide variable", "ns": "variable at namespace scope",
                            "block": "mutable static in a function"}[scope]
                    breaks.append(f"{path}:{line}: {what} '{name}': keep it in the world's state "
                                  "(or the player's settings)")
    return breaks


def self_test():
    """Each kind of break, planted in a tree that is otherwise clean, must be caught."""
    clean = (
        "namespace treadfire {\n"
        "namespace { constexpr int kMax = 3; const char* const kName = \"a;b\"; }\n"
        "struct Ok { static constexpr int n = 2; static const int m; int field = 0;\n"
        "  static int& count(int n); std::vector<int> v{1, 2}; };\n"
        "int f(int a) { static const int once = a; int local = 1; return once + local; }\n"
        "int k(int a) { if (auto* p = find(a)) { static const Ptr q = make([] { return 1; }); }\n"
        "  for (int i = 0; i < a; ++i) { a += i; } return a; }\n"
        "GameSettings g_settings;\n"
        "float t(Component& c) { return c.time().delta_time + c.world().time().time; }\n"
        "bool m(const World& w) { return engine::Camera::main(w) && c_prefs(w.prefs()); }\n"
        "int Ok::get() const { return field; }\n"
        "}\n")
    planted = {
        "class-wide variable": "struct Bad { static int alive; };\n",
        "class-wide variable in a brace": "struct Bad {\n public:\n  inline static std::string next{};\n};\n",
        "variable at namespace scope": "namespace { int g_visits = 0; }\n",
        "pointer to const at namespace scope": "const char* g_text = nullptr;\n",
        "brace-initialised array at namespace scope": "std::array<int, 2> g_pair{1, 2};\n",
        "mutable static in a function": "int g() { static int calls = 0; return ++calls; }\n",
        "mutable static made by a lambda": "int h() { static Ptr p = make([](int x) { return x; });\n"
                                           "  return p->n; }\n",
        "the world being run": "void a() { engine::World::current().frame(0); }\n",
        "the world being run, or none": "bool b() { return World::current_or_null(); }\n",
        "a free engine shorthand": "float c() { return engine::time().delta_time; }\n",
        "the application's store": "int d() { return engine::prefs().get_int(\"k\", 0); }\n",
        "a using of a shorthand": "using engine::random_range;\n",
        "the main camera of no world": "bool e() { return engine::Camera::main() != nullptr; }\n",
    }

    def tree(extra):
        d = tempfile.mkdtemp(prefix="state-")
        os.makedirs(os.path.join(d, "src", "menus"))
        os.makedirs(os.path.join(d, "src", "platform", "core"))
        with open(os.path.join(d, "src", "menus", "GameSettings.cpp"), "w") as fh:
            fh.write(clean + extra)
        with open(os.path.join(d, "src", "platform", "core", "World.cpp"), "w") as fh:
            fh.write("World* g_current = nullptr;\n")  # the engine is not held to it
        return d

    failures = []
    if check(tree("")):
        failures.append("clean tree reported: " + "; ".join(check(tree(""))))
    for what, code in planted.items():
        if not check(tree(code)):
            failures.append("not caught: " + what)
    for f in failures:
        print(f)
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    breaks = check(root)
    for b in breaks:
        print(b)
    return 1 if breaks else 0


if __name__ == "__main__":
    sys.exit(main())
