#!/usr/bin/env python3
"""Holds the layers of ORV: reads every #include of the source tree and fails on a
crossing that cmake/Layers.txt does not allow, on a third-party header outside the
layers that own it, and on raw OS calls outside Platform/.

Usage: check_layers.py [--root DIR] [--counts]
  --counts  prints how often each layer includes each other layer, and exits 0.
"""
import argparse
import collections
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')
# Folders whose code is not part of any deliverable: tests stand beside the code they test
# and may reach any layer; the others are tools.
EXEMPT_FOLDER_NAMES = {'tests', 'testlib'}
EXEMPT_TOP_FOLDERS = {'build', 'benchmarks', 'fuzz', 'testsupport', 'docs', 'scripts', 'cmake', '.git', '.ci'}
# Only the platform layer talks to the operating system directly; everything above goes
# through its wrappers, so each OS call has one place where its errors and quirks are handled.
# The system headers that declare those calls are the platform's alone...
OS_CALL_FOLDER = 'Platform'
OS_HEADERS = (
    'unistd.h fcntl.h dirent.h dlfcn.h spawn.h poll.h ifaddrs.h pwd.h grp.h link.h termios.h pty.h '
    'libusb-1.0/* sys/stat.h sys/file.h sys/wait.h sys/socket.h sys/un.h sys/statvfs.h sys/vfs.h '
    'sys/eventfd.h sys/timerfd.h sys/inotify.h sys/epoll.h sys/select.h sys/mman.h sys/syscall.h '
    'sys/utsname.h sys/resource.h sys/sysinfo.h sys/ioctl.h sys/uio.h sys/xattr.h linux/*'
).split()
# ...and these calls, which the C library headers (<cstdio>, <cstdlib>, <csignal>) declare
# as well, are refused by name wherever they are called.
OS_CALLS = (
    'open openat creat close read write rename renameat remove unlink fsync stat lstat fstat '
    'mkstemp mkostemp mkstemps mkdtemp tmpfile tmpnam fopen fdopen freopen popen pclose system '
    'realpath kill'
).split()
OS_CALL_RE = re.compile(r'(?<![\w.>])((?:std)?\s*::\s*)?\b(' + '|'.join(OS_CALLS) + r')\s*\(')
# What may stand before a name for "name(" to be a call rather than the declaration of a
# function of that name or a call of a member function of the same name.
CALL_CONTEXT_WORDS = {'return', 'throw', 'else', 'case', 'co_return', 'co_await', 'do'}
CALL_CONTEXT_CHARS = set('(,=!{};?:|+-[')
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def strip_comments_and_strings(text):
    """Blanks comments, string and character literals, keeping line breaks and #include lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            k = text.find('(', i)
            delim = ')' + text[i + 2:k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append('""' + '\n' * text.count('\n', i, j))
            i = j
        elif c in '"\'':
            line_start = text.rfind('\n', 0, i) + 1
            if re.match(r'\s*#\s*include', text[line_start:i]):
                j = text.find('"', i + 1) + 1
                out.append(text[i:j])
                i = j
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


class Layers:
    def __init__(self, path):
        self.uses = {}
        self.owns = {}
        self.order = []
        self.folders = {}
        for number, raw in enumerate(open(path, encoding='utf-8'), 1):
            line = raw.split('#', 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == 'layer':
                fields = [f.split() for f in ' '.join(words[2:]).split('|')]
                values = {f[0]: [w for w in f[1:] if w != '-'] for f in fields if f}
                name = words[1]
                self.order.append(name)
                self.uses[name] = values.get('uses', [])
                self.owns[name] = values.get('owns', [])
            elif words[0] == 'folder' and len(words) == 3:
                self.folders[words[1].rstrip('/')] = words[2]
            else:
                sys.exit(f'{path}:{number}: cannot read "{raw.rstrip()}"')
        for name, below in self.uses.items():
            for b in below:
                if b not in self.uses:
                    sys.exit(f'{path}: layer {name} uses unknown layer {b}')
        for folder, name in self.folders.items():
            if name not in self.uses:
                sys.exit(f'{path}: folder {folder} names unknown layer {name}')
        self.reach = {name: self._closure(name) for name in self.uses}

    def _closure(self, name):
        seen, todo = {name}, [name]
        while todo:
            for b in self.uses[todo.pop()]:
                if b not in seen:
                    seen.add(b)
                    todo.append(b)
        return seen

    def layer_of(self, relpath):
        folder = os.path.dirname(relpath)
        while folder:
            if folder in self.folders:
                return self.folders[folder]
            folder = os.path.dirname(folder)
        return None

    def owners_of(self, header):
        """The layers that may include a third-party header; empty when any layer may."""
        return {name for name, patterns in self.owns.items() if matches_any(header, patterns)}


def matches_any(header, patterns):
    return any(header.startswith(p[:-1]) if p.endswith('*') else header == p for p in patterns)


def source_files(root):
    for top in sorted(os.listdir(root)):
        if top in EXEMPT_TOP_FOLDERS or top.startswith('.') or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d not in EXEMPT_FOLDER_NAMES)
            for f in sorted(files):
                if f.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, f), root)


def os_calls(code, declarations):
    for m in OS_CALL_RE.finditer(code):
        if m.group(1) is None:
            before = code[:m.start()].rstrip()
            word = re.search(r'(\w+)$', before)
            if word and word.group(1) not in CALL_CONTEXT_WORDS:
                continue  # "Type name(": a declaration of a function of that name
            if not word and before and before[-1] not in CALL_CONTEXT_CHARS:
                continue  # "Type& name(", "std::vector<T> name(": a declaration too
            if before.endswith('::'):
                continue  # "Class::name(": a member of that class
            if _declared_here(declarations, code, m.start()):
                continue
        yield code.count('\n', 0, m.start()) + 1, m.group(2)


def _declared_here(declarations, code, position):
    """Whether a bare "name(" at the position calls a function of that name that the file or
    its header declares (a member or a helper of ours), which the C library's is not then."""
    name = re.match(r'\w+', code[position:]).group(0)
    pattern = re.compile(r'(\w+|[&*>])\s+' + name + r'\s*\([^;{]*\)\s*(const)?\s*(override)?\s*(noexcept)?\s*[;{]')
    return any(m.group(1) not in CALL_CONTEXT_WORDS for d in declarations for m in pattern.finditer(d))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--counts', action='store_true')
    args = parser.parse_args()
    layers = Layers(os.path.join(args.root, 'cmake', 'Layers.txt'))
    errors = []
    counts = collections.Counter()
    for rel in source_files(args.root):
        layer = layers.layer_of(rel)
        if layer is None:
            errors.append(f'{rel}: its folder has no row in cmake/Layers.txt')
            continue
        text = open(os.path.join(args.root, rel), encoding='utf-8', errors='replace').read()
        code = strip_comments_and_strings(text)
        for m in INCLUDE_RE.finditer(code):
            line = code.count('\n', 0, m.start()) + 1
            kind, header = m.group(1), m.group(2)
            if kind == '"':
                if '/' not in header:
                    errors.append(f'{rel}:{line}: write the include from the repository root: "{header}"')
                    continue
                if not os.path.isfile(os.path.join(args.root, header)):
                    errors.append(f'{rel}:{line}: "{header}" is not a file of the tree')
                    continue
                target = layers.layer_of(header)
                if target is None:
                    errors.append(f'{rel}:{line}: "{header}" lies in a folder without a row in cmake/Layers.txt')
                    continue
                counts[(layer, target)] += 1
                if target not in layers.reach[layer]:
                    errors.append(f'{rel}:{line}: layer {layer} may not include "{header}" of layer {target}')
            else:
                owners = layers.owners_of(header)
                if owners and layer not in owners:
                    errors.append(f'{rel}:{line}: <{header}> belongs to layer {" and ".join(sorted(owners))}, not to {layer}')
                if not rel.startswith(OS_CALL_FOLDER + '/') and matches_any(header, OS_HEADERS):
                    errors.append(f'{rel}:{line}: <{header}> declares OS calls: go through a wrapper in Platform/')
        if not rel.startswith(OS_CALL_FOLDER + '/'):
            declarations = [code]
            header = os.path.join(args.root, os.path.splitext(rel)[0] + '.h')
            if rel.endswith('.cpp') and os.path.exists(header):
                declarations.append(strip_comments_and_strings(open(header, encoding='utf-8', errors='replace').read()))
            for line, name in os_calls(code, declarations):
                errors.append(f'{rel}:{line}: raw OS call {name}(): go through a wrapper in Platform/')
    if args.counts:
        for name in layers.order:
            row = [f'{t}:{counts[(name, t)]}' for t in layers.order if t != name and counts[(name, t)]]
            print(f'{name:12} ' + ' '.join(row))
        return 0
    for e in errors:
        print(e)
    print(f'check_layers: {len(errors)} problem(s)' if errors else 'check_layers: every include and OS call is where the layers allow it')
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
