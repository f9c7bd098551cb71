"""Texts of the committed strings file, so that pictures with words (buttons, titles)
show exactly the texts the game's files use.

Only what the generator needs of the configuration format: sections, key=value lines,
comments after "#" and whole-line comments starting with "#" or ";".
"""
import os

DATA_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
STRINGS_FILE = os.path.join(DATA_DIR, "cfg", "strings.cfg")


def data_path(rel):
    """A committed file of the data set (for example "cfg/map.cfg")."""
    return os.path.join(DATA_DIR, *rel.split("/"))


def data_config(rel):
    """A committed configuration file of the data set, as {section: {key: value}}."""
    return read_config(data_path(rel))


def read_config(path, key_only=False):
    """{section: {key: value}} of a configuration file, values as written. With
    key_only, a line without "=" is a key whose value is the line (the searches files)."""
    sections = {}
    current = ""
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            if not line or line[0] in "#;":
                continue
            line = line.split("#", 1)[0]
            if line.startswith("["):
                end = line.find("]")
                current = line[1:end] if end >= 0 else line[1:]
                sections.setdefault(current, {})
                continue
            if "=" in line:
                key, value = line.split("=", 1)
                sections.setdefault(current, {})[key] = value
            elif key_only and line.strip():
                sections.setdefault(current, {})[line] = line
    return sections


class Strings:
    def __init__(self, path=STRINGS_FILE):
        self.path = path
        self._text = read_config(path).get("text", {})

    def __getitem__(self, key):
        if key not in self._text:
            raise KeyError("cfg/strings.cfg has no [text] " + key)
        return self._text[key]
