#!/usr/bin/env python3
"""Runs the layer check on small trees made for each rule, so that a check that stopped
seeing a crossing or an OS call fails here instead of passing everything."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'check_layers.py')

TABLE = '''
layer base      uses - | links - | owns -
layer platform  uses base | links - | owns -
layer model     uses platform | links - | owns -
layer db        uses model | links - | owns sqlite3.h
layer view      uses model | links - | owns Q*
folder Base      base
folder Platform  platform
folder Model     model
folder Model/Db  db
folder View      view
'''


class LayerCheckTest(unittest.TestCase):
    def run_check(self, files):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, 'cmake'))
            with open(os.path.join(root, 'cmake', 'Layers.txt'), 'w') as f:
                f.write(TABLE)
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), 'w') as f:
                    f.write(textwrap.dedent(text))
            result = subprocess.run([sys.executable, CHECK, '--root', root], capture_output=True, text=True)
            return result.returncode, result.stdout

    def assert_refused(self, files, expected):
        code, out = self.run_check(files)
        self.assertEqual(code, 1, out)
        self.assertIn(expected, out)

    def assert_accepted(self, files):
        code, out = self.run_check(files)
        self.assertEqual(code, 0, out)

    def test_includes_follow_the_table(self):
        base = {'Base/Text.h': '#pragma once\n', 'Model/Thing.h': '#pragma once\n'}
        cases = [
            ('downward include', {'Model/Thing.cpp': '#include "Base/Text.h"\n'}, None),
            ('through a layer beneath', {'Model/Db/Store.cpp': '#include "Base/Text.h"\n'}, None),
            ('upward include', {'Base/Text.cpp': '#include "Model/Thing.h"\n'}, 'layer base may not include'),
            ('sideways include', {'View/Sheet.cpp': '#include "Model/Db/Store.h"\n', 'Model/Db/Store.h': ''},
             'layer view may not include'),
            ('relative include', {'Model/Other.cpp': '#include "Thing.h"\n'}, 'from the repository root'),
            ('folder without a row', {'Tools/Tool.cpp': '#include "Base/Text.h"\n'}, 'has no row'),
            ('include of no file', {'Model/Other.cpp': '#include "Model/Missing.h"\n'}, 'not a file of the tree'),
            ('tests reach everything', {'Base/tests/TextTest.cpp': '#include "View/Sheet.h"\n'}, None),
            ('commented include', {'Base/Text.cpp': '// #include "Model/Thing.h"\n'}, None),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                tree = dict(base, **files)
                if expected is None:
                    self.assert_accepted(tree)
                else:
                    self.assert_refused(tree, expected)

    def test_third_party_headers_stay_with_their_owners(self):
        self.assert_accepted({'Model/Db/Store.cpp': '#include <sqlite3.h>\n', 'View/Sheet.cpp': '#include <QWidget>\n'})
        self.assert_refused({'Model/Thing.cpp': '#include <sqlite3.h>\n'}, '<sqlite3.h> belongs to layer db')
        self.assert_refused({'Model/Thing.cpp': '#include <QString>\n'}, 'belongs to layer view')

    def test_os_calls_only_in_the_platform_layer(self):
        calls = [
            ('plain call', 'void f() { close(3); }', True),
            ('global call', 'void f() { ::rename("a", "b"); }', True),
            ('std call', 'void f() { std::remove("a"); }', True),
            ('returned call', 'int f() { return open("a", 0); }', True),
            ('argument', 'void f() { g(1, stat("a", nullptr)); }', True),
            ('member call', 'void f(File& x) { x.close(); }', False),
            ('pointer member call', 'void f(File* x) { x->read(); }', False),
            ('qualified member', 'bool Writer::write(int x) { return x; }', False),
            ('declaration', 'std::vector<int> read(const char* path);', False),
            ('reference declaration', 'Table& remove(int item);', False),
            ('own function of that name', 'static void close(int);\nvoid f() { close(1); }', False),
            ('filesystem call', 'void f() { std::filesystem::remove("a"); }', False),
            ('in a comment', 'void f() { /* close(3); */ }', False),
            ('in a string', 'const char* s = "close(3)";', False),
        ]
        for name, code, refused in calls:
            with self.subTest(name):
                if refused:
                    self.assert_refused({'Model/Thing.cpp': code + '\n'}, 'raw OS call')
                else:
                    self.assert_accepted({'Model/Thing.cpp': code + '\n'})
        self.assert_accepted({'Platform/File.cpp': '#include <unistd.h>\nvoid f() { close(3); }\n'})
        self.assert_refused({'Model/Thing.cpp': '#include <unistd.h>\n'}, 'declares OS calls')


if __name__ == '__main__':
    unittest.main()
