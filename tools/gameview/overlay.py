"""The players' drawings of a game (the .drawings.jsonl beside a game log)
reduced for the replay page: per drawing set the frames it completed, the
last one of each game time, numbers rounded to the centimetre; a frame
repeated unchanged only extends the time its first showing lasts."""

import json


def _rounded(value):
    if isinstance(value, float):
        return round(value, 2)
    if isinstance(value, list):
        return [_rounded(v) for v in value]
    if isinstance(value, dict):
        return {k: _rounded(v) for k, v in value.items()}
    return value


def read_drawings(path):
    """{"sets": [set name, ...], "frames": [[set index, first ms, last ms, shapes], ...]}
    ordered by time; lines that cannot be read are skipped."""
    indexes, frames, last = {}, [], {}
    with open(path) as lines:
        for line in lines:
            try:
                frame = json.loads(line)
                name, shapes, millis = frame["set"], frame["shapes"], int(round(float(frame["time"]) * 1000.0))
            except (ValueError, KeyError, TypeError):
                continue
            index = indexes.setdefault(name, len(indexes))
            shapes = _rounded(shapes)
            previous = last.get(index)
            if previous is not None and previous[3] == shapes:
                previous[2] = millis
            elif previous is not None and previous[1] == millis:
                previous[3] = shapes
            else:
                last[index] = [index, millis, millis, shapes]
                frames.append(last[index])
    frames.sort(key=lambda f: f[1])
    return {"sets": sorted(indexes, key=indexes.get), "frames": frames}
