"""The replay page: one HTML file with its style, script and the reduced
game inline, so that it opens from the file system without a network."""

import array
import base64
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def _packed(values):
    """A numeric array as base64 of its little-endian bytes (what the
    page's typed arrays read)."""
    if sys.byteorder == "big":
        values = array.array(values.typecode, values)
        values.byteswap()
    return base64.b64encode(values.tobytes()).decode("ascii")


def page_data(reduction, drawings=None):
    poses, flags = array.array("h"), bytearray()
    for slot_poses, slot_flags in zip(reduction.poses, reduction.flags):
        poses.extend(slot_poses)
        flags.extend(slot_flags)
    return {
        "samples": len(reduction),
        "teams": reduction.teams,
        "field": reduction.field,
        "playModes": reduction.play_modes,
        "robots": [{"side": side, "unum": unum} for side, unum in reduction.robots],
        "goals": reduction.goals,
        "falls": reduction.falls,
        "times": _packed(reduction.times),
        "modes": _packed(reduction.modes),
        "scores": _packed(reduction.scores),
        "ball": _packed(reduction.ball),
        "poses": _packed(poses),
        "flags": base64.b64encode(bytes(flags)).decode("ascii"),
        "drawings": drawings,
    }


def _inline(name):
    with open(os.path.join(HERE, name)) as part:
        return part.read()


def render(reduction, drawings=None, title="Game"):
    """The page's HTML text."""
    # "</" inside the data would end its script element early
    data = json.dumps(page_data(reduction, drawings), separators=(",", ":")).replace("</", "<\\/")
    html = _inline("page.html")
    # the data goes in last: nothing is looked for in it
    for mark, text in (("/*TITLE*/", title.replace("&", "&amp;").replace("<", "&lt;")),
                       ("/*STYLE*/", _inline("page.css")), ("/*SCRIPT*/", _inline("page.js")), ("/*DATA*/", data)):
        html = html.replace(mark, text, 1)
    return html
