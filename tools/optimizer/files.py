"""Files an optimizer writes whole: replaced at once, so that a search
stopped mid-write leaves the old file, never half a new one."""

import os


def replace(path, text):
    with open(path + ".tmp", "w") as out:
        out.write(text)
    os.replace(path + ".tmp", path)


def write_set(path, text, comment=None):
    """A set's configuration text, under an XML comment when given."""
    replace(path, ("<!-- %s -->\n" % comment.replace("--", "-") if comment else "") + text)
