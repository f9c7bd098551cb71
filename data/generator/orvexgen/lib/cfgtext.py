"""Configuration files written by the generator (the scene files, animation scripts).

A file is built section by section and checked as it is written, so that the game reads
back exactly what was meant: no blanks around "=", no "#" (it starts a comment), no "<",
">>" or "[" in a value (they start substitutions), no "(" opening a value by accident
(it names a text of the strings file), one value per key.
"""


class CfgFile:
    def __init__(self, header=None):
        self.lines = []
        self.sections = {}
        self._current = None
        if header:
            for line in header.strip("\n").split("\n"):
                self.lines.append(("# " + line) if line else "#")

    def section(self, name, comment=None):
        if name in self.sections:
            raise ValueError("section [%s] written twice" % name)
        if "]" in name:
            raise ValueError("bad section name %r" % name)
        self.sections[name] = {}
        self._current = name
        if self.lines:
            self.lines.append("")
        if comment:
            for line in comment.strip("\n").split("\n"):
                self.lines.append("# " + line)
        self.lines.append("[%s]" % name)
        return self

    def key(self, key, value=None):
        """key=value; with value None a key-only line (the searches files list item names)."""
        sec = self.sections[self._current]
        if key in sec:
            raise ValueError("key %s written twice in [%s]" % (key, self._current))
        if not key or key != key.strip() or "=" in key or "#" in key or key[0] in "[;":
            raise ValueError("bad key %r in [%s]" % (key, self._current))
        if value is None:
            sec[key] = key
            self.lines.append(key)
            return self
        value = fmt(value)
        if value != value.strip() or "\n" in value or "#" in value:
            raise ValueError("bad value %r for %s in [%s]" % (value, key, self._current))
        for marker in ("<", ">>", "["):
            if marker in value:
                raise ValueError("%r in the value of %s in [%s] starts a substitution" % (marker, key, self._current))
        if "(" in value and not (value.startswith("(") and value.endswith(")")):
            raise ValueError("'(' in the value of %s in [%s] would start a text reference" % (key, self._current))
        sec[key] = value
        self.lines.append("%s=%s" % (key, value))
        return self

    def keys(self, pairs):
        for k, v in pairs:
            self.key(k, v)
        return self

    def comment(self, text):
        for line in text.strip("\n").split("\n"):
            self.lines.append("# " + line)
        return self

    def text(self):
        return "\n".join(self.lines) + "\n"

    def bytes(self):
        return self.text().encode("utf-8")


def fmt(value):
    """Numbers, points (tuples) and texts as the configuration files write them."""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, float):
        s = ("%.3f" % value).rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    if isinstance(value, (tuple, list)):
        return ",".join(fmt(v) for v in value)
    return str(value)
