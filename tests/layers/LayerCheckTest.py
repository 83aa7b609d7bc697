"""The layer check on two small trees: one that keeps the order and one that breaks it in each way."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, '..', '..', 'cmake', 'check_layers.py')


def run_check(tree):
    return subprocess.run([sys.executable, CHECK, '--root', os.path.join(HERE, tree), '--layers',
                           os.path.join(HERE, 'layers.txt')], capture_output=True, text=True)


class LayerCheckTest(unittest.TestCase):
    def test_tree_in_order_passes(self):
        result = run_check('good')
        self.assertEqual((result.returncode, result.stdout), (0, ''))

    def test_each_use_against_the_order_is_named_with_its_file_and_line(self):
        result = run_check('upward')
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(), [
            'base/Base.cpp:3: includes "left/Left.h": left is a higher layer than base',
            'base/Base.cpp:4: includes "tests/Helper.h": tests is not in the layer list',
            'base/CMakeLists.txt:3: DEPS names game_left: left is a higher layer than base',
            'tests/base/BaseTest.cpp:2: includes "left/Left.h": left is a higher layer than base',
            'tests/base/BaseTest.cpp:3: includes "tests/right/RightFixture.h": right is a higher layer than base',
            'left/Left.cpp:1: includes "right/Right.h": right is a sibling layer of left',
            'left/SharedImpl.cpp:3: defines a member of Shared, declared in base: left is a higher layer than base',
            'left/SharedImpl.cpp:5: defines a member of Shared, declared in base: left is a higher layer than base',
            'tests/left/CMakeLists.txt:1: links game_right: right is a sibling layer of left',
        ])


if __name__ == '__main__':
    unittest.main()
