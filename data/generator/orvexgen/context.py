"""What every area module receives: where to write, the texts, and shared results."""
from .lib.output import Output
from .lib.strings import Strings


class Context:
    def __init__(self, out_dir, side_dir):
        self.out = Output(out_dir)    # the program folder: what the game reads
        self.side = Output(side_dir)  # the build folder: movie pages, previews, the play-through's answers
        self.strings = Strings()
        self.shared = {}  # results one area hands to a later one (for example a background)

    def text(self, key):
        return self.strings[key]
