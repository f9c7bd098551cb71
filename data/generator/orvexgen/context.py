"""What every area module receives: where to write, the texts, and shared results."""
from .lib.output import Output
from .lib.strings import Strings


class Context:
    def __init__(self, out_dir):
        self.out = Output(out_dir)
        self.strings = Strings()
        self.shared = {}  # results one area hands to a later one (for example a background)

    def text(self, key):
        return self.strings[key]
