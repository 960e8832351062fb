"""What --ours and --theirs name: a configuration file, or a profile of the
shipped configuration ("Tuned", the file as it stands, or a name under its
Profiles); --opponent-cmd a command that starts another team. A lineup is
plain data, sent whole to wherever the game is played: the text of a
configuration file travels with it."""

import os
import xml.etree.ElementTree as ElementTree

from realserver.player import CONFIGURATION

SHIPPED = "Tuned"
PROFILE_KEY = "/Vorant/Profile"


def profiles(configuration=CONFIGURATION):
    """The profile names the configuration offers."""
    found = ElementTree.parse(configuration).getroot().find("Profiles")
    return [SHIPPED] + ([child.tag for child in found] if found is not None else [])


def from_argument(argument):
    """(lineup, None) or (None, why): {"label", "configuration" (text or
    None for the shipped file), "settings"} of a file path or profile name
    (None: the shipped configuration as it stands)."""
    if argument is None:
        argument = SHIPPED
    if os.path.isfile(argument):
        with open(argument) as f:
            text = f.read()
        try:
            ElementTree.fromstring(text)
        except ElementTree.ParseError as error:
            return None, "%s is no configuration file: %s" % (argument, error)
        return {"label": os.path.basename(argument), "configuration": text, "settings": {}}, None
    known = profiles()
    if argument not in known:
        return None, "%s is neither a file nor a profile (profiles: %s)" % (argument, ", ".join(known))
    return {"label": argument, "configuration": None, "settings": {PROFILE_KEY: argument}}, None


def from_command(command):
    return {"label": "command", "command": command}
